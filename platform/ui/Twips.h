#pragma once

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
