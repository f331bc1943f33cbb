#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "platform/ui/VbColor.h"

#include <QWidget>
#endif

// A shape on its container, as the windows use to frame a group of controls or to stand behind them: a rectangle
// or a rectangle with rounded corners, outlined and optionally filled; the mouse passes through it.
class Shape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(OleColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(OleColor FillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(int FillStyle READ fillStyle WRITE setFillStyle)
    Q_PROPERTY(int Shape READ shapeKind WRITE setShapeKind)

public:
    // The values of BorderStyle, FillStyle and Shape that the windows use.
    enum : int { vbTransparent = 0, vbBSSolid = 1 };
    enum : int { vbFSSolid = 0, vbFSTransparent = 1 };
    enum : int { vbShapeRectangle = 0, vbShapeRoundedRectangle = 4 };

    explicit Shape(QWidget* parent = nullptr);

    OleColor borderColor() const { return m_borderColor; }
    void setBorderColor(OleColor color);
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    OleColor fillColor() const { return m_fillColor; }
    void setFillColor(OleColor color);
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    int shapeKind() const { return m_shape; }
    void setShapeKind(int shape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OleColor m_borderColor = VbSystemColor::WindowText;
    int m_borderStyle = vbBSSolid;
    OleColor m_fillColor = vbRgb(0, 0, 0);
    int m_fillStyle = vbFSTransparent;
    int m_shape = vbShapeRectangle;
};
