#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QList>
#include <QPointer>
#include <QWidget>
#endif

// The client area of a window whose panes are aligned to its edges, as picture boxes with an Align setting are:
// each pane keeps its own size across its edge (a top pane its height, a left pane its width) and spans what
// its edge has left in the other direction. Panes are laid out in the order they were added, each one taking
// its strip from what the panes before it left; hidden panes take nothing. A pane that code resizes, shows or
// hides gets the area laid out again at once.
class AlignedArea : public QWidget {
    Q_OBJECT
public:
    enum class Edge { Top, Bottom, Left, Right };

    explicit AlignedArea(QWidget* parent = nullptr);

    void addPane(QWidget* pane, Edge edge);
    void arrange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Pane {
        QPointer<QWidget> widget;
        Edge edge;
    };
    QList<Pane> m_panes;
    bool m_arranging = false;
};
