#include "textbox/ZirbText.h"

#include "platform/ui/VirtualKey.h"
#include "platform/vb/ProgramText.h"
#include "platform/vb/VbFormat.h"
#include "platform/vb/VbText.h"
#include "textbox/frmDate.h"
#include "textbox/mdlFuncties.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace ZirbTextbox {

namespace {
constexpr int KeyBackspace = 8;
constexpr int NumberLength = 10;
const QString Dash = QStringLiteral("-");

TypedTextRules::Kind ruleKind(Kind kind) {
    switch (kind) {
    case Numbers:
        return TypedTextRules::Kind::Numeric;
    case Date:
        return TypedTextRules::Kind::Date;
    case Currency:
        return TypedTextRules::Kind::Currency;
    case Standard:
        break;
    }
    return TypedTextRules::Kind::Free;
}

// The text a date box is left with: day and month of two figures and the year, joined by dashes, each part
// read on its own; a text whose parts do not read so is written as the date it reads as.
QString normalisedDate(const QString& text) {
    const QStringList parts = (text + Dash).split(Dash);
    if (parts.size() >= 3) {
        const QDateTime day = Vb::CDate(QStringLiteral("2005/1/") + parts.at(0));
        const QDateTime month = Vb::CDate(QStringLiteral("2005/") + parts.at(1) + QStringLiteral("/27"));
        const QDateTime year = Vb::CDate(QStringLiteral("1/1/") + parts.at(2));
        if (day.isValid() && month.isValid() && year.isValid())
            return Vb::Format(day, QStringLiteral("dd")) + Dash + Vb::Format(month, QStringLiteral("mm")) + Dash +
                   QString::number(year.date().year());
    }
    return Vb::Format(ProgramText::toDate(text), QStringLiteral("dd-mm-yyyy"));
}
} // namespace

bool ZirbText::eventFilter(QObject* watched, QEvent* e) {
    if (watched != TXT() && watched != m_valuta)
        return false;
    switch (e->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return focusEvent(watched, e);
    default:
        break;
    }
    if (watched != TXT())
        return false;
    switch (e->type()) {
    case QEvent::KeyPress:
        return txtKeyPress(static_cast<QKeyEvent*>(e));
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(e);
        int keyCode = VirtualKey::fromQtKey(key->key());
        int shift = VirtualKey::shiftState(key->modifiers());
        emit KeyUp(keyCode, shift);
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        raiseMouseEvent(e->type(), static_cast<QMouseEvent*>(e));
        return false;
    case QEvent::MouseButtonDblClick:
        m_afterDblClick = true;
        // After the pop-up the box does not also select the word under the pointer.
        return TXT_DblClick();
    default:
        return false;
    }
}

// --- keys -------------------------------------------------------------------------------------------------

bool ZirbText::txtKeyPress(QKeyEvent* e) {
    int keyCode = VirtualKey::fromQtKey(e->key());
    int shift = VirtualKey::shiftState(e->modifiers());
    TXT_KeyDown(keyCode, shift);
    const int typed = VirtualKey::keyAscii(e);
    if (typed == 0)
        return keyCode == 0;
    int keyAscii = typed;
    TXT_KeyPress(keyAscii);
    if (keyAscii == typed)
        return false;  // the box takes the key as usual
    if (keyAscii == 0) // a box types nothing for Enter and Escape, so they go on to the window's buttons
        return typed != VirtualKey::Enter && typed != VirtualKey::Escape;
    if (keyAscii == KeyBackspace)
        TXT()->backspace();
    else if (keyAscii >= 32)
        m_txt.replaceSelection(QString(QChar(keyAscii)));
    return true;
}

void ZirbText::TXT_KeyDown(int& KeyCode, int& Shift) {
    guarded([&] {
        emit KeyDown(KeyCode, Shift);
        // A locked box keeps its text: Delete changes nothing there.
        if (kind() == Date && KeyCode == VirtualKey::Delete && !locked() && m_txt.dateDelete())
            KeyCode = 0;
    });
}

void ZirbText::TXT_KeyPress(int& KeyAscii) {
    guarded([&] {
        emit KeyPress(KeyAscii);
        if (locked()) {
            KeyAscii = 0;
            return;
        }
        const TypedTextRules::Outcome outcome = m_txt.characterKey(ruleKind(kind()), KeyAscii);
        if (outcome == TypedTextRules::Outcome::Eat || TypedTextRules::isRefusal(outcome))
            KeyAscii = 0;
        // The box keeps the text typed so far, to be corrected.
        m_txt.tellRefused(outcome, ruleKind(kind()));
    });
}

// --- focus ------------------------------------------------------------------------------------------------

bool ZirbText::focusEvent(QObject* watched, QEvent* e) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
    if (e->type() == QEvent::FocusOut) {
        // The control is left when the focus goes to another control of its window; a window that loses
        // the activation keeps its focus control.
        const QWidget* now = QApplication::focusWidget();
        if (m_hasFocus && now && now != TXT() && now != m_valuta && now->window() == window()) {
            m_hasFocus = false;
            UserControl_ExitFocus();
        }
        return false;
    }
    const bool entering = !m_hasFocus;
    if (entering) {
        m_hasFocus = true;
        UserControl_EnterFocus();
    }
    if (watched == m_valuta) {
        TXT()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!entering && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason))
        return false;
    // The box settles its own focus first; like a VB text box it keeps its caret rather than selecting all.
    const int start = m_txt.selStart();
    const int length = m_txt.selLength();
    static_cast<QObject*>(TXT())->event(e);
    m_txt.setSelStart(start);
    m_txt.setSelLength(length);
    TXT_GotFocus();
    return true;
}

void ZirbText::UserControl_EnterFocus() {
    if (kind() == Date && ProgramText::toDate(text()).isValid())
        mdlFuncties::g_dDate = ProgramText::toDate(text()).date();
}

void ZirbText::TXT_GotFocus() {
    if (kind() == Date && text().isEmpty())
        m_txt.setText(DateTemplate);
    if (kind() == Numbers || kind() == Currency)
        m_txt.setMaxLength(NumberLength);
}

void ZirbText::UserControl_ExitFocus() {
    if (kind() != Date)
        return;
    // A text that reads as no date stays as typed, to be corrected: emptied, it would lose the date it replaced.
    // Only what is left of the template goes.
    if (TypedTextRules::nothingTyped(text()))
        m_txt.setText(QString());
    else if (ProgramText::toDate(text()).isValid())
        m_txt.setText(normalisedDate(text()));
}

// --- mouse and the date pop-up ----------------------------------------------------------------------------

void ZirbText::raiseMouseEvent(QEvent::Type type, QMouseEvent* e) {
    int button = VirtualKey::mouseButtons(type == QEvent::MouseMove ? e->buttons() : Qt::MouseButtons(e->button()));
    int shift = VirtualKey::shiftState(e->modifiers());
    float x = float(m_scale.fromPixelsX(e->position().x()));
    float y = float(m_scale.fromPixelsY(e->position().y()));
    if (type == QEvent::MouseButtonPress) {
        m_afterDblClick = false;
        emit MouseDown(button, shift, x, y);
    } else if (type == QEvent::MouseMove) {
        emit MouseMove(button, shift, x, y);
    } else {
        emit MouseUp(button, shift, x, y);
        // The release that ends a double-click is no click.
        if (e->button() == Qt::LeftButton && !m_afterDblClick)
            TXT_Click();
        m_afterDblClick = false;
    }
}

bool ZirbText::TXT_DblClick() {
    emit DblClick();
    if (kind() != Date || locked())
        return false;
    const QPointer<ZirbText> self(this);
    frmDate* form = frmDate::load(window());
    QDate value = QDate::currentDate();
    if (const QDateTime typed = ProgramText::toDate(text()); typed.isValid())
        value = qMax(typed.date(), form->DatePK1()->minimumDate());
    form->DatePK1()->setSelectedDate(value);
    form->resize(form->DatePK1()->size());
    form->move(mapToGlobal(QPoint(0, 0)));
    form->Timer1()->start();
    form->exec();
    frmDate::unload();
    if (!self || mdlFuncties::g_bCancel)
        return true;
    m_txt.setText(Vb::Format(QDateTime(mdlFuncties::g_dDate, QTime(0, 0)), QStringLiteral("dd-mm-yyyy")));
    emit DatePicked();
    return true;
}

} // namespace ZirbTextbox
