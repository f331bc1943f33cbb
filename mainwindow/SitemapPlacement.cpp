/*
 * Works out where the program map opens, in twips. besideMainWindow picks the map's width and
 * narrows the main window when both would pass the screen's right edge. against then places the
 * map at the main window's actual right edge, after it has narrowed.
 */
#include "mainwindow/SitemapPlacement.h"

#include <QtGlobal>

SitemapPlacement SitemapPlacement::besideMainWindow(const QRect& mainWindow, int screenWidth, int mapWidthNeeded) {
    SitemapPlacement placement;
    // The wanted width is capped at half the screen, but never below 2700. With a 20000-wide
    // screen and 3000 needed, the width is 3000; with 0 needed, it is 2700.
    const int width = qMax(kMapWidth, qMin(mapWidthNeeded, screenWidth / 2));
    placement.mainWidth = mainWindow.width();
    if (mainWindow.x() + mainWindow.width() + width > screenWidth)
        placement.mainWidth -= width;
    placement.map = QRect(mainWindow.x() + placement.mainWidth, mainWindow.y(), width, mainWindow.height());
    return placement;
}

QRect SitemapPlacement::against(const QRect& mainWindow, const QRect& map, int screenWidth) {
    QRect placed = map;
    placed.moveLeft(mainWindow.x() + mainWindow.width());
    if (screenWidth > 0 && placed.x() + placed.width() > screenWidth)
        placed.setWidth(qMax(1, screenWidth - placed.x()));
    return placed;
}
