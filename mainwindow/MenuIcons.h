#pragma once

#include <QIcon>

class ImageList;

// The program's own pictures: the menu icons by their index in the menu-bar window's image list, the program icon
// that every window shows, and the pictures of the address list's image buttons.
namespace MenuIcons {
void fill(ImageList& list);
QIcon programIcon();

enum class ListButton { Refresh, Spreadsheet, NoSort, AddRule };
QPixmap listButton(ListButton which);
} // namespace MenuIcons
