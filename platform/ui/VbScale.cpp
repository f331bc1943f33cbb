/*
 * Converts lengths between a widget's pixels and VB scale units. Modes 1 to 7 derive the factor
 * from twips per pixel and twips per unit. The user scale (mode 0) keeps its own corner and size,
 * so its units per pixel follow the widget's current size. Setting the corner or size first
 * freezes the current values into a user scale.
 */
#include "platform/ui/VbScale.h"

#include "platform/ui/Twips.h"
#include "platform/vb/VbError.h"

#include <QWidget>

namespace {
constexpr long ErrInvalidPropertyValue = 380;

// Twips per unit of a mode from 2 to 7 (pixels are the screen's own).
double twipsPerUnit(int mode, bool horizontal) {
    switch (mode) {
    case 2:
        return 20.0;
    case 3:
        return horizontal ? twipsPerPixelX() : twipsPerPixelY();
    case 4:
        return horizontal ? 120.0 : 240.0;
    case 5:
        return 1440.0;
    case 6:
        return 1440.0 / 25.4;
    case 7:
        return 1440.0 / 2.54;
    // Mode 1 falls here: a twip is its own unit. Mode 6 gives 1440/25.4, about 56.7 twips a
    // millimetre.
    default:
        return 1.0;
    }
}

[[noreturn]] void invalidValue() {
    throw VbError(ErrInvalidPropertyValue, QStringLiteral("Invalid property value"));
}
} // namespace

void VbScale::setMode(int mode) {
    if (mode < 0 || mode > 7)
        invalidValue();
    // Mode 0 turns the present corner and size into the user scale; nothing is reset.
    if (mode == 0) {
        becomeUserScale();
        return;
    }
    m_mode = mode;
}

double VbScale::left() const {
    return m_mode == 0 ? m_left : 0.0;
}

void VbScale::setLeft(double left) {
    becomeUserScale();
    m_left = left;
}

double VbScale::top() const {
    return m_mode == 0 ? m_top : 0.0;
}

void VbScale::setTop(double top) {
    becomeUserScale();
    m_top = top;
}

double VbScale::width() const {
    // For example, a 300-pixel-wide widget at 15 twips a pixel in mode 5 is 300*15/1440 = 3.125
    // inches.
    return m_mode == 0 ? m_width : m_owner->width() * twipsPerPixelX() / twipsPerUnit(m_mode, true);
}

void VbScale::setWidth(double width) {
    // A zero width would give zero units a pixel, and toPixelsX divides by that.
    if (width == 0)
        invalidValue();
    becomeUserScale();
    m_width = width;
}

double VbScale::height() const {
    return m_mode == 0 ? m_height : m_owner->height() * twipsPerPixelY() / twipsPerUnit(m_mode, false);
}

void VbScale::setHeight(double height) {
    if (height == 0)
        invalidValue();
    becomeUserScale();
    m_height = height;
}

void VbScale::becomeUserScale() {
    if (m_mode == 0)
        return;
    // The values are read while m_mode still names the old mode, so they hold that mode's corner
    // (0,0) and measured size. Clearing m_mode first would read the stale user fields.
    m_left = left();
    m_top = top();
    m_width = width();
    m_height = height();
    m_mode = 0;
    // A widget without a size yet has no unit to keep; one unit a pixel until it has one.
    if (m_width == 0)
        m_width = 1;
    if (m_height == 0)
        m_height = 1;
}

double VbScale::unitsPerPixelX() const {
    if (m_mode != 0)
        return twipsPerPixelX() / twipsPerUnit(m_mode, true);
    // Stored width over current pixel width: 100 units over 200 pixels gives 0.5, so toPixelsX(10)
    // is 20. A resize changes the factor and the unit stretches.
    return m_owner->width() > 0 ? m_width / m_owner->width() : 1.0;
}

double VbScale::unitsPerPixelY() const {
    if (m_mode != 0)
        return twipsPerPixelY() / twipsPerUnit(m_mode, false);
    return m_owner->height() > 0 ? m_height / m_owner->height() : 1.0;
}
