#pragma once

#include <QString>
#include <Qt>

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
} // namespace VirtualKey
