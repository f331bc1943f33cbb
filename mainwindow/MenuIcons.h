#pragma once

#include <QIcon>

class ImageList;

// The program's own pictures: the menu icons by their index in the menu-bar window's image list, and the
// program icon that every window shows.
namespace MenuIcons {
void fill(ImageList& list);
QIcon programIcon();
} // namespace MenuIcons
