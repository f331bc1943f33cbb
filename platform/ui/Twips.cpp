/*
 * Each conversion asks the primary screen for its logical dpi anew, so the factor follows the
 * screen at the moment of the call. Twips per pixel is 1440 divided by the dpi: 96 dpi gives 15
 * and 120 dpi gives 12. Pixels come from dividing by that factor and twips from multiplying, each
 * rounded.
 */
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>
#include <cmath>

namespace {
constexpr double TwipsPerInch = 1440.0;
constexpr double DefaultTwipsPerPixel = 15.0;
constexpr double LargestCoordinate = 32767.0;

double factor(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return DefaultTwipsPerPixel;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    // A dpi that is not positive falls back to 15, the same as having no screen.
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
QRect twipsRectToPixels(double left, double top, double width, double height) {
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

int pixelsToTwipsX(double pixels) {
    return qRound(pixels * twipsPerPixelX());
}
int pixelsToTwipsY(double pixels) {
    return qRound(pixels * twipsPerPixelY());
}

std::optional<QRect> placementInPixels(double left, double top, double width, double height) {
    // Kept unrounded at first, so an infinite, NaN or huge value is caught before qRound turns it
    // into an int.
    const double values[] = {left / twipsPerPixelX(), top / twipsPerPixelY(), width / twipsPerPixelX(),
                             height / twipsPerPixelY()};
    for (const double value : values)
        if (!std::isfinite(value) || std::abs(value) > LargestCoordinate)
            return std::nullopt;
    QRect rect(qRound(values[0]), qRound(values[1]), qRound(values[2]), qRound(values[3]));
    // Left and top may be negative; only the size must be positive. A width of 7 twips at 15 per
    // pixel rounds to 0 and is refused.
    if (rect.width() <= 0 || rect.height() <= 0)
        return std::nullopt;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize desktop = screen->virtualSize();
        // expandedTo keeps the bound at least 1 by 1, so an empty virtual size never makes the
        // rect empty; the position is left as it is.
        rect.setSize(rect.size().boundedTo(desktop.expandedTo(QSize(1, 1))));
    }
    return rect;
}
