#include "records/clsInputTime.h"

#include "controls/ZirbText.h"
#include "platform/ui/TypedTextRules.h"
#include "platform/ui/ValidateWatch.h"
#include "platform/ui/VirtualKey.h"
#include "platform/vb/VbText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
const QString kUntyped = QStringLiteral("__:__");
constexpr int kColon = 2;
constexpr int kEnd = 5;
} // namespace

clsInputTime::clsInputTime(QObject* parent) : QObject(parent) {}

clsInputTime::~clsInputTime() = default;

void clsInputTime::SetZirbText(ZirbText* ctlZirbText) {
    if (m_ZirbText) {
        disconnect(m_ZirbText, nullptr, this, nullptr);
        m_ZirbText->txtInput()->removeEventFilter(this);
    }
    m_validate.reset();
    m_ZirbText = ctlZirbText;
    if (!m_ZirbText)
        return;
    m_ZirbText->setMaxLength(kEnd);
    m_ZirbText->txtInput()->installEventFilter(this);
    connect(m_ZirbText, &ZirbText::KeyDown, this, &clsInputTime::m_ZirbText_KeyDown);
    connect(m_ZirbText, &ZirbText::KeyPress, this, &clsInputTime::m_ZirbText_KeyPress);
    m_validate = std::make_unique<ValidateWatch>(m_ZirbText);
    connect(m_validate.get(), &ValidateWatch::Validate, this, &clsInputTime::m_ZirbText_Validate);
}

bool clsInputTime::isTime(const QString& text) {
    // A fixed day before the text, as a moment must have one; "24:00" and "12:60" are then no moment.
    return Vb::IsDate(QStringLiteral("2005-1-1 ") + text + QStringLiteral(":00"));
}

bool clsInputTime::eventFilter(QObject* watched, QEvent* event) {
    if (!m_ZirbText || watched != m_ZirbText->txtInput())
        return false;
    if (event->type() == QEvent::FocusIn)
        m_ZirbText_GotFocus();
    // A click into a time not yet typed stands before its first figure, wherever it lands on "__:__": past the end
    // the figures typed would be dropped.
    if (event->type() == QEvent::MouseButtonPress && m_ZirbText->text() == kUntyped) {
        static_cast<QObject*>(m_ZirbText->txtInput())->event(event);
        m_ZirbText->setSelStart(0);
        return true;
    }
    return false;
}

void clsInputTime::m_ZirbText_GotFocus() {
    if (m_ZirbText->text().isEmpty())
        m_ZirbText->setText(kUntyped);
}

void clsInputTime::overwrite(int position, const QString& character) {
    m_ZirbText->setSelStart(position);
    m_ZirbText->setSelLength(1);
    m_ZirbText->setSelText(character);
}

void clsInputTime::m_ZirbText_KeyDown(int& KeyCode, int& Shift) {
    Q_UNUSED(Shift)
    if (KeyCode != VirtualKey::Delete)
        return;
    // Delete is a Backspace one place further on, played through the box's own keys before this returns.
    m_ZirbText->setSelStart(m_ZirbText->selStart() + 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QCoreApplication::sendEvent(m_ZirbText->txtInput(), &press);
    QCoreApplication::sendEvent(m_ZirbText->txtInput(), &release);
    KeyCode = 0;
}

void clsInputTime::m_ZirbText_KeyPress(int& KeyAscii) {
    const int p = m_ZirbText->selStart();
    const int key = KeyAscii;
    // The box never inserts a key itself: the field keeps its five places.
    KeyAscii = 0;
    if (key >= '0' && key <= '9') {
        const QString figure = QString(QChar(key));
        if (p == kColon) {
            overwrite(kColon, QStringLiteral(":"));
            overwrite(kColon + 1, figure);
        } else if (p < kEnd) {
            overwrite(p, figure);
        } else {
            TypedTextRules::tellRefused(RefusalMessages::tooManyCharacters(kEnd));
        }
        return;
    }
    if (key != VirtualKey::Backspace) {
        // A colon typed on the colon is that colon; any other character, and a figure past the minutes, is refused
        // with the reason, never dropped unseen.
        if (key == ':' && p == kColon)
            m_ZirbText->setSelStart(kColon + 1);
        else if (key >= ' ')
            TypedTextRules::tellRefused(RefusalMessages::invalidCharacters(RefusalMessages::Rule::Time));
        return;
    }
    if (p == kColon + 1) {
        m_ZirbText->setSelStart(kColon);
    } else if (p == kColon || p == 4 || p == kEnd) {
        overwrite(p - 1, QStringLiteral("_"));
        m_ZirbText->setSelStart(p - 1);
    } else {
        overwrite(0, QStringLiteral("_"));
        m_ZirbText->setSelStart(0);
    }
}

void clsInputTime::m_ZirbText_Validate() {
    // Untouched, the field holds no time. A time typed wrong stays, to be corrected: emptied, it would lose the
    // time it replaced; the save refuses it with the reason.
    if (TypedTextRules::nothingTyped(m_ZirbText->text()))
        m_ZirbText->setText(QString());
}

#include "moc_clsInputTime.cpp"
