#pragma once

#include "platform/ui/VbColor.h"

#include <QWidget>

// A rectangle outline on its container, as the windows use to frame a group of controls; the mouse passes
// through it.
class Shape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(OleColor BorderColor READ borderColor WRITE setBorderColor)

public:
    explicit Shape(QWidget* parent = nullptr);

    OleColor borderColor() const { return m_borderColor; }
    void setBorderColor(OleColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OleColor m_borderColor = VbSystemColor::WindowText;
};
