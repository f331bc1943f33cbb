/*
 * Turns a key string into posted key press and release events for whatever widget holds the focus.
 * SendKeys walks the string by 1-based position, holds modifiers for parenthesised groups and
 * parses braced names with counts. It hands each key to KeyPress, which resolves a name or
 * character to a virtual key and plays it down and up through post. post keeps one process-wide
 * set of held modifiers, so every event carries the modifiers pressed so far by any instance. On
 * an error SendKeys releases every modifier it still holds, then raises the VbError again with its
 * own source.
 */
#include "controls/cSendKeys.h"

#include "platform/ui/VirtualKey.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QtMath>

namespace {
// VB's run-time error numbers that the player raises.
constexpr long ErrOverflow = 6;
constexpr long ErrSubscript = 9;

// Modifiers the player holds down, shared by every instance as the keyboard's state is.
Qt::KeyboardModifiers& heldModifiers() {
    // Static, so a modifier pressed through one instance is still held when another instance posts
    // keys.
    static Qt::KeyboardModifiers held;
    return held;
}

Qt::KeyboardModifier modifierOf(int vk) {
    switch (vk) {
    case VirtualKey::Shift:
        return Qt::ShiftModifier;
    case VirtualKey::Control:
        return Qt::ControlModifier;
    case VirtualKey::Alt:
        return Qt::AltModifier;
    default:
        // Any other key leaves the held set unchanged.
        return Qt::NoModifier;
    }
}

int modifierKey(QChar c) {
    switch (c.unicode()) {
    case '+':
        return VirtualKey::Shift;
    case '~':
        return VirtualKey::Control;
    case '%':
        return VirtualKey::Alt;
    default:
        // 0 marks a character that is not a modifier prefix, which SendKeys tests as false.
        return 0;
    }
}

// A repeat count that reads as a number, rounded as VB's CLng rounds.
bool readCount(const QString& text, int* count) {
    bool ok = false;
    // The system locale is tried first, then the C locale, so a count written with either decimal
    // separator can be read.
    double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return false;
    const double floor = std::floor(value);
    const double diff = value - floor;
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2 because
    // fmod(-3, 2) is -1.
    double rounded = diff > 0.5 ? floor + 1 : diff < 0.5 ? floor : (std::fmod(floor, 2.0) == 0 ? floor : floor + 1);
    *count = int(qBound(-2147483648.0, rounded, 2147483647.0));
    return true;
}
} // namespace

cSendKeys::cSendKeys() {
    const QList<QPair<QString, int>> names = {
        {"BACKSPACE", 8}, {"BS", 8},     {"BKSP", 8},         {"BREAK", 19}, {"CAPSLOCK", 20},
        {"DELETE", 46},   {"DEL", 46},   {"DOWN", 40},        {"END", 35},   {"ENTER", 13},
        {"~", 13},        {"ESC", 27},   {"HELP", 47},        {"HOME", 36},  {"INS", 45},
        {"INSERT", 45},   {"LEFT", 37},  {"NUMLOCK", 144},    {"PGDN", 34},  {"PGUP", 33},
        {"PRTSC", 42},    {"RIGHT", 39}, {"SCROLLLOCK", 145}, {"TAB", 9},    {"UP", 38},
    };
    m_keyNames = names;
    // F1 to F16 follow the table with consecutive codes, F1 as 112 and F16 as 127.
    for (int i = 1; i <= 16; ++i)
        m_keyNames.append({QStringLiteral("F%1").arg(i), 111 + i});
}

QString cSendKeys::errorSource() {
    return QStringLiteral("ZirbControls.cSendKeys");
}

int cSendKeys::namedKey(const QString& name) const {
    // A linear, case-insensitive search: the first matching name wins, and 0 means no such name.
    for (const auto& entry : m_keyNames)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    return 0;
}

QString cSendKeys::NextChar(const QString& keys, int position, int length) {
    // A length of 0 stands for the whole string.
    if (length == 0)
        length = int(keys.size());
    if (position + 1 > length)
        return QString();
    // position is 1-based and mid is 0-based, so this is the character after the one at position:
    // for "+(a)" and position 1 it gives "(".
    return keys.mid(position, 1); // the character at 1-based position + 1
}

void cSendKeys::post(int vk, bool down) {
    // Codes outside one byte raise Overflow before any state changes.
    if (vk < 0 || vk > 255)
        throw VbError(ErrOverflow, QStringLiteral("Overflow"));
    Qt::KeyboardModifiers& held = heldModifiers();
    const Qt::KeyboardModifier modifier = modifierOf(vk);
    // The held set is updated before the event is built, so a modifier's own press already carries
    // its flag and its release no longer does.
    if (down)
        held |= modifier;
    else
        held &= ~Qt::KeyboardModifiers(modifier);
    QObject* target = QGuiApplication::focusObject();
    if (!target)
        return; // nothing has the keyboard focus, so the key goes nowhere
    // Only keys that are not modifiers carry text, made from the current modifier state.
    const QString text = modifier == Qt::NoModifier ? VirtualKey::textOf(vk, held) : QString();
    QCoreApplication::postEvent(target, new QKeyEvent(down ? QEvent::KeyPress : QEvent::KeyRelease,
                                                      VirtualKey::toQtKey(vk), held, 0, quint32(vk), 0, text));
}

void cSendKeys::KeyDown(int vk) {
    post(vk, true);
}

void cSendKeys::KeyUp(int vk) {
    post(vk, false);
}

int cSendKeys::KeyCode(const QString& text) const {
    if (text.isEmpty())
        throw VbError(ErrSubscript, QStringLiteral("Subscript out of range"));
    return VirtualKey::fromCharacter(text.at(0));
}

void cSendKeys::KeyPress(const QString& name, int count) {
    int code = namedKey(name);
    // Names are looked up before characters, so "~" plays the table's entry, and an unknown name
    // of several characters falls back to the key of its first one.
    if (code == 0)
        code = name.isEmpty() ? 0 : KeyCode(name);
    if (code == 0)
        throw VbError(ErrSubscript, QStringLiteral("Key %1 could not be interpreted.").arg(name));
    // A count below 1 runs no loop, so nothing is played.
    for (int i = 0; i < count; ++i) {
        KeyDown(code);
        KeyUp(code);
    }
}

void cSendKeys::SendKeys(const QString& keys, bool /*wait*/) {
    QList<int> held; // modifiers whose group is still open, newest last
    const int length = int(keys.size());
    auto syntaxError = [](const QString& message) { return VbError(SyntaxErrorNumber, message, errorSource()); };
    try {
        int i = 1; // 1-based position of the character in hand
        while (i <= length) {
            const QChar c = keys.at(i - 1);
            if (const int modifier = modifierKey(c)) {
                // With "(" next, the modifier stays down and both characters are used up: "+(ab)"
                // presses Shift, plays a and b, and the ")" releases Shift.
                if (NextChar(keys, i, length) == QLatin1String("(")) {
                    held.append(modifier);
                    KeyDown(modifier);
                    i += 2;
                } else {
                    KeyDown(modifier);
                    KeyUp(modifier);
                    ++i;
                }
            } else if (c == QLatin1Char(')')) {
                // A ")" with no open group is a syntax error; otherwise it releases the newest
                // held modifier, so nested groups close innermost first.
                if (held.isEmpty())
                    throw syntaxError(QStringLiteral("Invalid sendkeys command: unmatched ) at position %1").arg(i));
                KeyUp(held.takeLast());
                ++i;
            } else if (c == QLatin1Char('{')) {
                // Fewer than two characters after "{" can hold neither content nor a closing
                // brace.
                if (length - i < 2)
                    throw syntaxError(
                        QStringLiteral(
                            "Invalid sendkeys command; opening { without content or closing } at position %1")
                            .arg(i));
                // The character right after "{" is never the closing brace, so "{}}" names "}".
                const int close = int(keys.indexOf(QLatin1Char('}'), i + 1)) + 1;
                if (close == 0)
                    throw syntaxError(
                        QStringLiteral("Invalid sendkeys command; opening { without closing } at position %1").arg(i));
                // content is the text between the braces: for "{LEFT 3}" at position 1, close is 8
                // and content is "LEFT 3".
                const QString content = keys.mid(i, close - i - 1);
                i = close + 1;
                const qsizetype blank = content.indexOf(QLatin1Char(' '));
                QString name = content;
                int count = 1;
                // Only the first blank splits name from count; everything after it is the count
                // text.
                if (blank >= 0) {
                    name = content.left(blank);
                    const QString countText = content.mid(blank + 1);
                    if (!readCount(countText, &count))
                        throw syntaxError(QStringLiteral("Invalid sendkeys command; key repetitions '%1' is invalid "
                                                         "near position %2")
                                              .arg(countText)
                                              .arg(i));
                }
                KeyPress(name, count);
            } else {
                // Any other character, "(" outside a group included, is played as its own key.
                KeyPress(QString(c), 1);
                ++i;
            }
        }
        // Groups still open at the end are an error, and the handler below releases their
        // modifiers.
        if (!held.isEmpty())
            throw syntaxError(QStringLiteral("Invalid sendkeys command: more open brackets than close brackets."));
    } catch (const VbError& e) {
        // Every held modifier is released, newest first, even when one release fails, so none
        // stays down in the shared state after an error.
        while (!held.isEmpty()) {
            try {
                KeyUp(held.takeLast());
            } catch (const VbError&) {
            }
        }
        // The error keeps its number and description but takes this class's source.
        throw VbError(e.number(), e.description(), errorSource());
    }
}
