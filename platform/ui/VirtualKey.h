#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;

// The Windows virtual-key codes that the program's key codes use (KeyCode arguments, the key-string player),
// mapped to Qt's keys and back. The character translation follows the US keyboard layout.
namespace VirtualKey {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Up = 38;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int NoKey = 255;

// The virtual key of a Qt key (0 when it has none).
int fromQtKey(int qtKey);
// The Qt key of a virtual key (Qt::Key_unknown when it has none).
Qt::Key toQtKey(int vk);
// The key that types `c`, without its shift state (NoKey for a character without a key).
int fromCharacter(QChar c);
// The text a key types with the given modifiers (empty for keys that type nothing).
QString textOf(int vk, Qt::KeyboardModifiers modifiers);
// The Shift argument of key and mouse events: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);
// The Button argument of mouse events: 1 left, 2 right, 4 middle.
int mouseButtons(Qt::MouseButtons buttons);
// The character code (KeyAscii) a key types into a text box: Backspace 8, Enter 13, Escape 27, Ctrl+letter its
// control code (Ctrl+C 3, Ctrl+V 22); 0 for keys that type none.
int keyAscii(const QKeyEvent* e);
} // namespace VirtualKey
