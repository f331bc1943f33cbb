#include "platform/ui/VbColor.h"

#include <QGuiApplication>

bool isVbSystemColor(OleColor color) {
    return (color & 0xFF000000u) == 0x80000000u;
}

QPalette::ColorRole vbSystemColorRole(OleColor color) {
    switch (color & 0xFFu) {
    case 0x01: // desktop
    case 0x04: // menu bar
    case 0x0F: // button face
        return QPalette::Button;
    case 0x02: // active title bar
    case 0x0D: // highlight
        return QPalette::Highlight;
    case 0x09: // title bar text
    case 0x0E: // highlight text
        return QPalette::HighlightedText;
    case 0x03: // inactive title bar
    case 0x0A: // active border
    case 0x0B: // inactive border
    case 0x0C: // application workspace
    case 0x10: // button shadow
        return QPalette::Mid;
    case 0x05: // window background
        return QPalette::Base;
    case 0x06: // window frame
    case 0x15: // button dark shadow
        return QPalette::Shadow;
    case 0x07: // menu text
    case 0x12: // button text
        return QPalette::ButtonText;
    case 0x08: // window text
        return QPalette::Text;
    case 0x11: // gray text
    case 0x13: // inactive caption text
        return QPalette::PlaceholderText;
    case 0x14: // button highlight
        return QPalette::Light;
    case 0x16: // button light
        return QPalette::Midlight;
    case 0x17:
        return QPalette::ToolTipText;
    case 0x18:
        return QPalette::ToolTipBase;
    default:
        return QPalette::Window;
    }
}

QColor vbColorToQColor(OleColor color) {
    return vbColorToQColor(color, QGuiApplication::palette());
}

QColor vbColorToQColor(OleColor color, const QPalette& palette) {
    if (isVbSystemColor(color))
        return palette.color(QPalette::Active, vbSystemColorRole(color));
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

OleColor qColorToVbColor(const QColor& color) {
    return vbRgb(color.red(), color.green(), color.blue());
}
