#pragma once

#include <QRect>

// Where the program map opens when it has no stored place: beside the main window's right edge, 2700 twips
// wide and as high as the main window. When the two would pass the screen's right edge, the main window first
// becomes 2700 twips narrower. All values in twips.
struct SitemapPlacement {
    static constexpr int kMapWidth = 2700;

    int mainWidth = 0;
    QRect map;

    static SitemapPlacement besideMainWindow(const QRect& mainWindow, int screenWidth);
};
