#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/ListControlPicture.h"

#include "platform/ui/WholePointer.h"
#include <QListWidget>
#include <QPoint>
#endif

class PropertyBag;
class QDropEvent;
class QDragMoveEvent;
class QMouseEvent;

// Drives two list boxes of its window: it moves entries between them through its methods, by double-click (list 1
// adds, list 2 deletes) and by dragging with the left mouse button, moves the selected entry of either list up or
// down, and lets the user reorder a list by dragging with the right mouse button (a move, or a copy with a shift
// key held). Entries travel as their text only. It owns no lists.
//
// MoveUpDownEnabled governs the right-button dragging only; it is kept with the window's saved properties, and
// only when false. Exchange drags carry a data type of their own beside the text, so that a text dropped from
// elsewhere never removes an entry.
class ZirbDragDropListBox : public ListControlPicture {
    Q_OBJECT
    Q_PROPERTY(bool MoveUpDownEnabled READ moveUpDownEnabled WRITE setMoveUpDownEnabled)

public:
    explicit ZirbDragDropListBox(QWidget* parent = nullptr);
    ~ZirbDragDropListBox() override;

    // The data format of the reorder drags.
    static constexpr int ReorderFormat = 7777;
    // The data type that marks the exchange drags.
    static QString mimeType();

    bool moveUpDownEnabled() const { return m_moveUpDownEnabled; }
    void setMoveUpDownEnabled(bool bMoveUpDownEnabled);
    void setListBox1(QListWidget* ctlListBox1);
    void setListBox2(QListWidget* ctlListBox2);

    Q_INVOKABLE void ListBox1UP_Click();
    Q_INVOKABLE void ListBox1Down_Click();
    Q_INVOKABLE void ListBox2UP_Click();
    Q_INVOKABLE void ListBox2Down_Click();
    // The selected entry of list 1 to the end of list 2, unless list 2 holds its text already.
    Q_INVOKABLE void cmdAdd_Click();
    Q_INVOKABLE void cmdAddAll_Click();
    Q_INVOKABLE void cmdClear_Click();
    // The selected entry of list 2 to the end of list 1.
    Q_INVOKABLE void cmdDel_Click();

    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

signals:
    // A saved property was written.
    void propertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bind(WholePointer<QListWidget>& slot, QListWidget* list);
    QListWidget* listOf(QObject* viewport) const;
    QListWidget* otherOf(QListWidget* list) const;
    // Both lists present; an error box naming the procedure when one is missing.
    bool present(const char* procedure) const;
    void moveUp(QListWidget* list, const char* procedure);
    void moveDown(QListWidget* list, const char* procedure);

    void mouseDown(QListWidget* list, QMouseEvent* event);
    void mouseMove(QListWidget* list, QMouseEvent* event);
    void setDragging(bool automatic);
    void exchangeDrag(QListWidget* source);
    void reorderDrag(QListWidget* source);
    bool dragOver(QListWidget* list, QDragMoveEvent* event);
    void drop(QListWidget* list, QDropEvent* event);

    bool m_moveUpDownEnabled = true;
    WholePointer<QListWidget> m_ctlListBox1;
    WholePointer<QListWidget> m_ctlListBox2;
    // The button of the last press in either list: left drags exchange, right drags reorder.
    Qt::MouseButton m_iButton = Qt::NoButton;
    // The lists start a drag themselves when the pointer moves with the button held.
    bool m_automaticDrag = false;
    WholePointer<QListWidget> m_pressList;
    QPoint m_pressPoint;
    bool m_forwarding = false;
};
