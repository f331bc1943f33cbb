#pragma once

#include <QListWidget>
#include <QMimeData>
#include <memory>

// A list box whose items the user drags with the mouse within the list, announced as VB announces an OLE drag
// that a list box starts by itself and whose drop it handles in code: OLEStartDrag when the pointer has moved far
// enough with the left button held on an item, OLEDragOver at every move, OLEDragDrop when the button is let go
// where the last OLEDragOver allowed an effect, and always OLECompleteDrag at the end. Esc ends a drag without a
// drop. The item under the pointer is where QCursor::pos() lies, as the drag steps ask for it.
//
// Shift is VB's key state: 1 Shift, 2 Ctrl, 4 Alt. Effects: 0 none, 1 copy, 2 move, 3 either. The signals carry
// references: connect them directly.
class OleDragListBox : public QListWidget {
    Q_OBJECT

public:
    explicit OleDragListBox(QWidget* parent = nullptr);
    ~OleDragListBox() override;

    bool isDragging() const { return m_data != nullptr; }

signals:
    void OLEStartDrag(QMimeData* Data, int& AllowedEffects);
    void OLEDragOver(const QMimeData* Data, int& Effect, int Shift);
    void OLEDragDrop(const QMimeData* Data, int Shift);
    void OLECompleteDrag(int Effect);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDrag(Qt::KeyboardModifiers modifiers);
    void dragOver(Qt::KeyboardModifiers modifiers);
    void endDrag(bool drop, Qt::KeyboardModifiers modifiers);

    bool m_pressed = false;
    QPoint m_pressPos;
    std::unique_ptr<QMimeData> m_data;
    int m_allowedEffects = 0;
    int m_effect = 0;
};
