#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "platform/ui/VbColor.h"

#include <QWidget>
#endif

// A line drawn on its container between two points given in twips in the container's coordinates, as the
// windows' dividing rules are placed. The widget covers just the line's bounding box and lets the mouse through.
class Line : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double X1 READ x1 WRITE setX1)
    Q_PROPERTY(double Y1 READ y1 WRITE setY1)
    Q_PROPERTY(double X2 READ x2 WRITE setX2)
    Q_PROPERTY(double Y2 READ y2 WRITE setY2)
    Q_PROPERTY(OleColor BorderColor READ borderColor WRITE setBorderColor)

public:
    explicit Line(QWidget* parent = nullptr);

    double x1() const { return m_x1; }
    double y1() const { return m_y1; }
    double x2() const { return m_x2; }
    double y2() const { return m_y2; }
    void setX1(double twips);
    void setY1(double twips);
    void setX2(double twips);
    void setY2(double twips);
    // Both ends at once, with one placement.
    void setPoints(double x1, double y1, double x2, double y2);
    OleColor borderColor() const { return m_borderColor; }
    void setBorderColor(OleColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    double m_x1 = 0;
    double m_y1 = 0;
    double m_x2 = 0;
    double m_y2 = 0;
    OleColor m_borderColor = VbSystemColor::WindowText;
};
