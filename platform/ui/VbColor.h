#pragma once

#include <QColor>
#include <QPalette>

// Colours stay the program's 32-bit values &H00BBGGRR (red in the low byte). Values &H800000xx name a system
// colour by its index xx; they are shown with the matching role of the application's palette.
using OleColor = quint32;

namespace VbSystemColor {
constexpr OleColor ScrollBars = 0x80000000;
constexpr OleColor Desktop = 0x80000001;
constexpr OleColor ActiveTitleBar = 0x80000002;
constexpr OleColor InactiveTitleBar = 0x80000003;
constexpr OleColor MenuBar = 0x80000004;
constexpr OleColor WindowBackground = 0x80000005;
constexpr OleColor WindowFrame = 0x80000006;
constexpr OleColor MenuText = 0x80000007;
constexpr OleColor WindowText = 0x80000008;
constexpr OleColor TitleBarText = 0x80000009;
constexpr OleColor ActiveBorder = 0x8000000A;
constexpr OleColor InactiveBorder = 0x8000000B;
constexpr OleColor ApplicationWorkspace = 0x8000000C;
constexpr OleColor Highlight = 0x8000000D;
constexpr OleColor HighlightText = 0x8000000E;
constexpr OleColor ButtonFace = 0x8000000F;
constexpr OleColor ButtonShadow = 0x80000010;
constexpr OleColor GrayText = 0x80000011;
constexpr OleColor ButtonText = 0x80000012;
constexpr OleColor InactiveCaptionText = 0x80000013;
constexpr OleColor ButtonHighlight = 0x80000014;
constexpr OleColor ButtonDarkShadow = 0x80000015;
constexpr OleColor ButtonLight = 0x80000016;
constexpr OleColor InfoText = 0x80000017;
constexpr OleColor InfoBackground = 0x80000018;
} // namespace VbSystemColor

// VB's RGB(): red, green and blue (0 to 255) as one colour value.
constexpr OleColor vbRgb(int red, int green, int blue) {
    return OleColor(red & 0xFF) | (OleColor(green & 0xFF) << 8) | (OleColor(blue & 0xFF) << 16);
}

bool isVbSystemColor(OleColor color);
// The palette role that shows a system colour (QPalette::Window for an index without one).
QPalette::ColorRole vbSystemColorRole(OleColor color);
// The colour to paint: a plain colour as it is, a system colour from the palette (the application's when
// none is given).
QColor vbColorToQColor(OleColor color);
QColor vbColorToQColor(OleColor color, const QPalette& palette);
// A painted colour back as a plain value (its alpha dropped).
OleColor qColorToVbColor(const QColor& color);
