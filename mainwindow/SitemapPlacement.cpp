#include "mainwindow/SitemapPlacement.h"

SitemapPlacement SitemapPlacement::besideMainWindow(const QRect& mainWindow, int screenWidth) {
    SitemapPlacement placement;
    placement.mainWidth = mainWindow.width();
    if (mainWindow.x() + mainWindow.width() + kMapWidth > screenWidth)
        placement.mainWidth -= kMapWidth;
    placement.map = QRect(mainWindow.x() + placement.mainWidth, mainWindow.y(), kMapWidth, mainWindow.height());
    return placement;
}
