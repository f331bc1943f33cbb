/*
 * Scales a window's controls to its current inner size, from a layout recorded once. SaveSizes
 * walks the controls in order and keeps each one's place and size in twips (a line by its end
 * points) with the inner area's size. ResizeControls turns the ratio of the inner sizes into a
 * factor per axis and hands each recorded control still in the window to apply, which uses the
 * pure helpers scaled or scaledLine and converts back to pixels. SaveSizes must run first, because
 * ResizeControls does nothing while no layout is recorded.
 */
#include "framework/clsResize.h"

#include "platform/ui/ControlCollection.h"
#include "platform/ui/Line.h"
#include "platform/ui/RedrawLock.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <cmath>
#include <limits>

namespace {
enum class SizeRule { Kept, Both, Width, WidthAndMultiLineHeight };

SizeRule sizeRule(ControlKind kind) {
    switch (kind) {
    case ControlKind::CommandButton:
    case ControlKind::MonthView:
        return SizeRule::Kept;
    case ControlKind::MSHFlexGrid:
    case ControlKind::RichTextBox:
    case ControlKind::Frame:
    case ControlKind::PictureBox:
    case ControlKind::VScrollBar:
    case ControlKind::ListView:
    case ControlKind::ListBox:
    case ControlKind::ZirbFlexPager:
    case ControlKind::ZirbPrintPreview:
        return SizeRule::Both;
    case ControlKind::TextBox:
    case ControlKind::ZirbText:
        return SizeRule::WidthAndMultiLineHeight;
    default:
        return SizeRule::Width;
    }
}

// A size as the window stores it: rounded half to even, and only when it fits.
std::optional<qint16> storedSize(float value) {
    // Under the default rounding mode nearbyint rounds half to even, so 2.5 becomes 2 and 3.5
    // becomes 4. The negated test also refuses NaN, and a value such as 40000 does not fit, so the
    // control keeps that size.
    const float rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<qint16>::min() && rounded <= std::numeric_limits<qint16>::max()))
        return std::nullopt;
    return qint16(rounded);
}

std::optional<float> times(const std::optional<float>& factor, float value) {
    if (!factor)
        return std::nullopt;
    return *factor * value;
}

// The inner area of the window, in which the controls are placed.
QWidget* clientArea(QWidget* form) {
    // For a main window with a central widget, that widget is used, so menus and bars are not
    // counted in the scale.
    if (auto* main = qobject_cast<QMainWindow*>(form); main && main->centralWidget())
        return main->centralWidget();
    return form;
}

float twipsX(double pixels) {
    return float(pixels * twipsPerPixelX());
}
float twipsY(double pixels) {
    return float(pixels * twipsPerPixelY());
}
} // namespace

// For example, an inner width of 12000 twips now against 6000 recorded gives x = 2. A recorded
// size of 0 leaves that axis without a factor.
clsResize::Factors clsResize::factors(float scaleWidth, float scaleHeight, float savedScaleWidth,
                                      float savedScaleHeight) {
    Factors f;
    if (savedScaleWidth != 0)
        f.x = scaleWidth / savedScaleWidth;
    if (savedScaleHeight != 0)
        f.y = scaleHeight / savedScaleHeight;
    return f;
}

// A position is scaled on every axis that has a factor, even for controls whose size is kept. For
// example, a single-line text box 1500 wide at x = 1.5 becomes 2250 wide, and its height stays.
clsResize::Placement clsResize::scaled(const ControlSize& saved, ControlKind kind, bool multiLine,
                                       const Factors& factors) {
    Placement p;
    p.top = times(factors.y, saved.Top);
    p.left = times(factors.x, saved.Left);
    const SizeRule rule = sizeRule(kind);
    if (rule == SizeRule::Kept)
        return p;
    if (factors.x)
        p.width = storedSize(*factors.x * saved.Width);
    const bool height = rule == SizeRule::Both || (rule == SizeRule::WidthAndMultiLineHeight && multiLine);
    if (height && factors.y)
        p.height = storedSize(*factors.y * saved.Height);
    return p;
}

// Each end is the scaled start plus the scaled extent, kept as a float without the 16-bit check
// used for sizes.
clsResize::LineEnds clsResize::scaledLine(const ControlSize& saved, const Factors& factors) {
    LineEnds ends;
    ends.x1 = times(factors.x, saved.Left);
    ends.y1 = times(factors.y, saved.Top);
    if (ends.x1)
        ends.x2 = *ends.x1 + *factors.x * saved.Width;
    if (ends.y1)
        ends.y2 = *ends.y1 + *factors.y * saved.Height;
    return ends;
}

void clsResize::SaveSizes(QWidget* fForm) {
    const QList<QWidget*> controls = controlsInOrder(fForm);
    // A window without controls leaves any earlier recording in place.
    if (controls.isEmpty())
        return;
    m_sizes.clear();
    for (QWidget* control : controls) {
        ControlSize size;
        if (auto* line = qobject_cast<Line*>(control)) {
            // A line's end points are stored as the line reports them, without the pixel-to-twips
            // conversion used for other controls.
            size = {float(line->x1()), float(line->y1()), float(line->x2() - line->x1()),
                    float(line->y2() - line->y1())};
        } else {
            const QRect g = control->geometry();
            size = {twipsX(g.x()), twipsY(g.y()), twipsX(g.width()), twipsY(g.height())};
        }
        m_sizes.append({control, size, controlKind(control)});
    }
    const QWidget* area = clientArea(fForm);
    m_scaleWidth = twipsX(area->width());
    m_scaleHeight = twipsY(area->height());
}

void clsResize::ResizeControls(QWidget* fForm) {
    // A minimized window is not scaled, so its small inner size never turns into factors.
    if (!fForm || fForm->isMinimized() || m_sizes.isEmpty())
        return;
    RedrawLock lock(fForm);
    const QWidget* area = clientArea(fForm);
    const Factors f = factors(twipsX(area->width()), twipsY(area->height()), m_scaleWidth, m_scaleHeight);
    // The recorded controls in their recorded order, which is the window's order of controls: walking the window
    // again on every resize cost as much as placing them. Controls placed after the layout was recorded are left
    // alone; one gone, or moved out of the window, is passed by.
    for (const Saved& saved : std::as_const(m_sizes)) {
        QWidget* control = saved.control;
        if (control && fForm->isAncestorOf(control))
            apply(control, saved, f);
    }
}

void clsResize::apply(QWidget* control, const Saved& saved, const Factors& f) const {
    if (auto* line = qobject_cast<Line*>(control)) {
        const LineEnds ends = scaledLine(saved.size, f);
        line->setPoints(ends.x1.value_or(line->x1()), ends.y1.value_or(line->y1()), ends.x2.value_or(line->x2()),
                        ends.y2.value_or(line->y2()));
        return;
    }
    const Placement p = scaled(saved.size, saved.kind, isMultiLine(control), f);
    const QRect g = control->geometry();
    const QRect target(p.left ? twipsToPixelsX(*p.left) : g.x(), p.top ? twipsToPixelsY(*p.top) : g.y(),
                       p.width ? twipsToPixelsX(*p.width) : g.width(),
                       p.height ? twipsToPixelsY(*p.height) : g.height());
    // Geometry is set only when it changes, which avoids needless move and resize events.
    if (target != g)
        control->setGeometry(target);
    // The combo box's edit text is deselected after every placement, whether or not the geometry
    // changed.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->deselect();
}
