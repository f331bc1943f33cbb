#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "platform/ui/VbColor.h"

#include <QObject>
#include <QPointer>
#endif

class QImage;
class QWidget;

// Fills the background of a picture box, a window or both with a two-colour linear gradient, from the first
// colour at the left (or top) edge to the second at the right (or bottom). The fill stays in the target's
// background until the next paint, also after this object is gone; while a target is attached, each of its
// resizes paints again.
//
// A paint takes the colours as they are when it starts; a colour of 0 is then replaced by red (first) or white
// (second) for the paints after it.
class clsGradientWindow : public QObject {
    Q_OBJECT

public:
    explicit clsGradientWindow(QObject* parent = nullptr);
    ~clsGradientWindow() override;

    // 0 fills from left to right, 1 (and -1, the complement of 0) from top to bottom. Other values paint nothing.
    qint32 fillDirection() const { return m_direction; }
    OleColor gradientColor1() const { return m_color1; }
    void setGradientColor1(OleColor color) { m_color1 = color; }
    OleColor gradientColor2() const { return m_color2; }
    void setGradientColor2(OleColor color) { m_color2 = color; }

    void ChangeDirection();
    void DrawGradient();
    void SetGradient(QWidget* r_Window, QWidget* r_Form);

    // The fill of a target of that size in twips, as a paint renders it.
    static QImage render(double scaleWidthTwips, double scaleHeightTwips, OleColor color1, OleColor color2,
                         bool vertical);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintGradient();
    void attach(QPointer<QWidget>& slot, QWidget* target);

    qint32 m_direction = 0;
    OleColor m_color1 = 0;
    OleColor m_color2 = 0;
    QPointer<QWidget> evt_Window;
    QPointer<QWidget> evt_Form;
};
