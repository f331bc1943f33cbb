/*
 * Builds the host window that the text-box tests drive. addBox places numbered boxes down the
 * window and records every event they raise into events, which eventsNamed filters by first word.
 * enter and leave move the focus as Tab does, and typeKeys sends key strings with a few escapes.
 */
#include "textbox/support/TextboxHost.h"

#include "shared/ActiveWindow.h"

#include <QTest>

using ZirbTextbox::ZirbText;

TextboxHost::TextboxHost() : m_other(new QLineEdit(this)) {
    m_other->setObjectName("txtAnder");
    m_other->setGeometry(10, 200, 120, 24);
    resize(420, 320);
}

ZirbText* TextboxHost::addBox(int kind, const QString& text, const QString& sign) {
    auto* box = new ZirbText(this);
    box->setObjectName(QStringLiteral("ZirbText%1").arg(m_boxes.size() + 1));
    // The nth box added, counted from 0, goes to y 10 + 30n, so the third is at 70.
    box->move(10, 10 + 30 * int(m_boxes.size()));
    box->setLValidation(kind);
    // A null sign leaves the box's own sign; an empty but non-null one is set.
    if (!sign.isNull())
        box->setValutaSign(sign);
    box->setText(text);
    box->UserControl_Resize();
    m_boxes.append(box);
    // The box is the connections' context, so they end when it is destroyed; a typed "7" is
    // recorded as "KeyPress 55".
    QObject::connect(box, &ZirbText::KeyPress, box, [this](int& k) { events << QStringLiteral("KeyPress %1").arg(k); });
    QObject::connect(box, &ZirbText::KeyDown, box,
                     [this](int& k, int&) { events << QStringLiteral("KeyDown %1").arg(k); });
    QObject::connect(box, &ZirbText::DatePicked, box, [this] { events << QStringLiteral("DatePicked"); });
    QObject::connect(box, &ZirbText::Click, box, [this] { events << QStringLiteral("Click"); });
    QObject::connect(box, &ZirbText::DblClick, box, [this] { events << QStringLiteral("DblClick"); });
    return box;
}

QStringList TextboxHost::eventsNamed(const QString& name) const {
    QStringList out;
    for (const QString& e : events)
        if (e.section(QLatin1Char(' '), 0, 0) == name)
            out << e;
    return out;
}

bool TextboxHost::showActive() {
    // Qualified so that it calls the free function from ActiveWindow.h rather than this member.
    return ::showActive(this);
}

void TextboxHost::enter(ZirbText* box) {
    box->TXT()->setFocus(Qt::TabFocusReason);
}

void TextboxHost::leave() {
    m_other->setFocus(Qt::TabFocusReason);
}

void typeKeys(QWidget* target, const QString& keys) {
    for (int i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        if (c == QLatin1Char('\b'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else if (c == QChar(0x7f))
            QTest::keyClick(target, Qt::Key_Delete);
        else if (c == QLatin1Char('^') && i + 1 < keys.size())
            QTest::keyClick(target, Qt::Key(Qt::Key_A + (keys.at(++i).unicode() - 'A')), Qt::ControlModifier);
        else
            QTest::keyClick(target, c.toLatin1());
    }
}
