#pragma once

#include <QPixmap>

// The pictures of the address card's small image buttons.
namespace CardIcons {
enum class Picture { Mail, Web, Copy, Undo, Spreadsheet };
QPixmap picture(Picture which);
} // namespace CardIcons
