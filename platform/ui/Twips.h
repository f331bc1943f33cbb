#pragma once

#include <QRect>
#include <optional>

// Positions and sizes of controls and windows are kept in twips, 1440 to the logical inch: 15 twips per
// pixel at 96 dpi, fewer on a screen with a larger logical dpi. These convert them with the primary screen's
// factors (15 when there is no screen yet).
double twipsPerPixelX();
double twipsPerPixelY();

// Pixels to twips and back, rounded to the nearest whole number.
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
int pixelsToTwipsX(double pixels);
int pixelsToTwipsY(double pixels);
// A control's place given in twips (left, top, width, height), in pixels.
QRect twipsRectToPixels(double left, double top, double width, double height);

// A window placement kept in twips (from the settings), in pixels. Empty when a value is not a finite number, a
// size is not positive, or a value lies beyond the coordinates a window system can address (32767 pixels); a
// size larger than all screens together is cut to them.
std::optional<QRect> placementInPixels(double left, double top, double width, double height);
