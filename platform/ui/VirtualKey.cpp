/*
 * Translates between Qt key codes, characters and the program's numeric key codes, and derives the
 * shift, mouse-button and KeyAscii values of events. Letters, figures and function keys map by
 * offset. Other keys go through the Named table, and punctuation through the US-layout Punctuation
 * table. textOf also uses Punctuation to give the character a code types with the given modifiers.
 * fromQtKey falls back on fromCharacter for unnamed ASCII keys.
 */
#include "platform/ui/VirtualKey.h"

#include <QKeyEvent>

namespace {
struct KeyPair {
    int vk;
    Qt::Key key;
};

// Both directions take the first matching entry, so Key_Print gives 42, and both 42 and 44 give
// back Key_Print.
constexpr KeyPair Named[] = {
    {8, Qt::Key_Backspace},      {9, Qt::Key_Tab},          {13, Qt::Key_Return},         {16, Qt::Key_Shift},
    {17, Qt::Key_Control},       {18, Qt::Key_Alt},         {19, Qt::Key_Pause},          {20, Qt::Key_CapsLock},
    {27, Qt::Key_Escape},        {32, Qt::Key_Space},       {33, Qt::Key_PageUp},         {34, Qt::Key_PageDown},
    {35, Qt::Key_End},           {36, Qt::Key_Home},        {37, Qt::Key_Left},           {38, Qt::Key_Up},
    {39, Qt::Key_Right},         {40, Qt::Key_Down},        {42, Qt::Key_Print},          {44, Qt::Key_Print},
    {45, Qt::Key_Insert},        {46, Qt::Key_Delete},      {47, Qt::Key_Help},           {144, Qt::Key_NumLock},
    {145, Qt::Key_ScrollLock},   {0xBA, Qt::Key_Semicolon}, {0xBB, Qt::Key_Equal},        {0xBC, Qt::Key_Comma},
    {0xBD, Qt::Key_Minus},       {0xBE, Qt::Key_Period},    {0xBF, Qt::Key_Slash},        {0xC0, Qt::Key_QuoteLeft},
    {0xDB, Qt::Key_BracketLeft}, {0xDC, Qt::Key_Backslash}, {0xDD, Qt::Key_BracketRight}, {0xDE, Qt::Key_Apostrophe},
};

// The punctuation keys of the US layout: the unshifted and the shifted character of each.
struct CharKey {
    int vk;
    char plain;
    char shifted;
};
constexpr CharKey Punctuation[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'},  {0xBD, '-', '_'}, {0xBE, '.', '>'},  {0xBF, '/', '?'},
    {0xC0, '`', '~'}, {0xDB, '[', '{'}, {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};
constexpr char ShiftedDigits[] = ")!@#$%^&*("; // the shifted character of 0 to 9
} // namespace

namespace VirtualKey {
int fromQtKey(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // The keypad's Enter shares the Return code, and Backtab (Shift+Tab) reports the Tab key.
    if (qtKey == Qt::Key_Enter)
        return Enter;
    if (qtKey == Qt::Key_Backtab)
        return Tab;
    if (qtKey == Qt::Key_Meta)
        return 91;
    for (const KeyPair& p : Named)
        if (p.key == qtKey)
            return p.vk;
    // The shifted punctuation keys report their character's key in Qt.
    if (qtKey > 0 && qtKey < 0x80)
        return fromCharacter(QChar(qtKey)) == NoKey ? 0 : fromCharacter(QChar(qtKey));
    return 0;
}

Qt::Key toQtKey(int vk) {
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key(Qt::Key_A + (vk - 'A'));
    if (vk >= '0' && vk <= '9')
        return Qt::Key(Qt::Key_0 + (vk - '0'));
    // Codes 112 to 135 are F1 to F24, the inverse of the offset in fromQtKey.
    if (vk >= 112 && vk <= 135)
        return Qt::Key(Qt::Key_F1 + (vk - 112));
    for (const KeyPair& p : Named)
        if (p.vk == vk)
            return p.key;
    // Codes not listed here, such as the one fromQtKey gives for Meta, come back as Key_unknown.
    return Qt::Key_unknown;
}

int fromCharacter(QChar c) {
    const char16_t u = c.unicode();
    // Letters map to their capital's code whatever their case, so 'a' and 'A' both give 65.
    if (u >= 'a' && u <= 'z')
        return 'A' + (u - 'a');
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
        return u;
    switch (u) {
    case ' ':
        return Space;
    case '\b':
        return Backspace;
    case '\t':
        return Tab;
    case '\r':
    case '\n':
        return Enter;
    case 0x1B:
        return Escape;
    default:
        break;
    }
    // Shifted figures and punctuation give the key that types them on the US layout: '@' gives '2'
    // and ':' gives 0xBA.
    for (int i = 0; i < 10; ++i)
        if (u == char16_t(ShiftedDigits[i]))
            return '0' + i;
    for (const CharKey& k : Punctuation)
        if (u == char16_t(k.plain) || u == char16_t(k.shifted))
            return k.vk;
    return NoKey;
}

QString textOf(int vk, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives the control character 1 to 26 (Ctrl+C gives 3); otherwise Shift
        // picks the capital or small letter.
        if (modifiers & Qt::ControlModifier)
            return QString(QChar(vk - 'A' + 1));
        return QString(QChar(shift ? vk : vk - 'A' + 'a'));
    }
    if (vk >= '0' && vk <= '9')
        return QString(QChar(shift ? ShiftedDigits[vk - '0'] : vk));
    for (const CharKey& k : Punctuation)
        if (k.vk == vk)
            return QString(QChar(shift ? k.shifted : k.plain));
    // Keys without a printed character give their control character; any other code gives an empty
    // string.
    switch (vk) {
    case Backspace:
        return QStringLiteral("\b");
    case Tab:
        return QStringLiteral("\t");
    case Enter:
        return QStringLiteral("\r");
    case Escape:
        return QString(QChar(0x1B));
    case Space:
        return QStringLiteral(" ");
    default:
        return QString();
    }
}

int shiftState(Qt::KeyboardModifiers modifiers) {
    // Bits 1 Shift, 2 Ctrl, 4 Alt: Ctrl+Shift gives 3.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

int mouseButtons(Qt::MouseButtons buttons) {
    // Bits 1 left, 2 right, 4 middle; other buttons are dropped.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int keyAscii(const QKeyEvent* e) {
    // A key held with Alt types no character, so it gives 0.
    if (e->modifiers() & Qt::AltModifier)
        return 0;
    // Backspace, Enter and Escape are checked before the Ctrl rule, so they keep their codes while
    // Ctrl is held.
    switch (e->key()) {
    case Qt::Key_Backspace:
        return Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Enter;
    case Qt::Key_Escape:
        return Escape;
    default:
        break;
    }
    if (e->modifiers() & Qt::ControlModifier)
        return e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z ? e->key() - Qt::Key_A + 1 : 0;
    const QString text = e->text();
    // Other control characters and Delete (127) type nothing; any other key gives the first UTF-16
    // unit of its text.
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return 0;
    return text.at(0).unicode();
}
} // namespace VirtualKey
