#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QFrame>
#endif

// A borderless frame with a west-east sizing pointer, dragged to size the pane it stands in. It reports the
// mouse as a VB frame does: button (1 left, 2 right, 4 middle), shift state, and x and y in twips from its own
// top left corner, also while the mouse is outside it during a drag.
//
// Hidden during a drag, it keeps the mouse: it only stops painting, so that the drag's moves and release still
// reach it.
class PaneSplitter : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ isShownAsVisible WRITE setShownAsVisible)
public:
    explicit PaneSplitter(QWidget* parent = nullptr);

    bool isShownAsVisible() const { return !m_concealed; }
    void setShownAsVisible(bool on);

signals:
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_concealed = false;
};
