#pragma once

#include <QRect>

// Where the program map opens when it has no stored place: beside the main window's right edge, as high as the
// main window and 2700 twips wide, or as wide as its longest caption needs, up to half the screen. When the two
// would pass the screen's right edge, the main window first becomes as much narrower. All values in twips.
struct SitemapPlacement {
    static constexpr int kMapWidth = 2700;

    int mainWidth = 0;
    QRect map;

    static SitemapPlacement besideMainWindow(const QRect& mainWindow, int screenWidth, int mapWidthNeeded = 0);
    // The map against the main window as it stands once asked to narrow (a window never narrower than its buttons
    // need may have kept more): at its right edge, and no wider than the screen leaves.
    static QRect against(const QRect& mainWindow, const QRect& map, int screenWidth);
};
