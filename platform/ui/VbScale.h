#pragma once

class QWidget;

// VB's coordinate system of a form or control. ScaleMode names the unit: 0 user, 1 twips, 2 points, 3 pixels,
// 4 characters (120 twips across, 240 down), 5 inches, 6 millimetres, 7 centimetres. ScaleLeft and ScaleTop
// name the top-left corner, ScaleWidth and ScaleHeight the inner size in that unit. Setting any of these four
// makes it a user scale (mode 0), which keeps its values when the widget is resized, so that its unit stretches;
// setting a mode from 1 to 7 puts the corner at 0,0 and measures the size in that unit. A mode outside 0 to 7
// or a width or height of 0 raises VB's error 380.
class VbScale {
public:
    explicit VbScale(const QWidget* owner) : m_owner(owner) {}

    int mode() const { return m_mode; }
    void setMode(int mode);
    double left() const;
    void setLeft(double left);
    double top() const;
    void setTop(double top);
    double width() const;
    void setWidth(double width);
    double height() const;
    void setHeight(double height);

    // Lengths in the scale's unit and in pixels of the owner.
    double toPixelsX(double units) const { return units / unitsPerPixelX(); }
    double toPixelsY(double units) const { return units / unitsPerPixelY(); }
    double fromPixelsX(double pixels) const { return pixels * unitsPerPixelX(); }
    double fromPixelsY(double pixels) const { return pixels * unitsPerPixelY(); }

private:
    void becomeUserScale();
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;

    const QWidget* m_owner;
    int m_mode = 1;
    // The user scale's values (mode 0 only).
    double m_left = 0;
    double m_top = 0;
    double m_width = 1;
    double m_height = 1;
};
