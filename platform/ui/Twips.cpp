#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

namespace {
constexpr double TwipsPerInch = 1440.0;
constexpr double DefaultTwipsPerPixel = 15.0;

double factor(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return DefaultTwipsPerPixel;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? TwipsPerInch / dpi : DefaultTwipsPerPixel;
}
} // namespace

double twipsPerPixelX() {
    return factor(true);
}
double twipsPerPixelY() {
    return factor(false);
}

int twipsToPixelsX(double twips) {
    return qRound(twips / twipsPerPixelX());
}
int twipsToPixelsY(double twips) {
    return qRound(twips / twipsPerPixelY());
}
int pixelsToTwipsX(double pixels) {
    return qRound(pixels * twipsPerPixelX());
}
int pixelsToTwipsY(double pixels) {
    return qRound(pixels * twipsPerPixelY());
}
