#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <Qt>
#include <functional>

class QAbstractScrollArea;
class QDrag;

// The offscreen platform ends every drag at once. The player stands in for the platform's drag loop of the list
// controls: each drag a control starts plays the next script, which moves the pointer over lists and drops at the
// last point, delivering the drag events and the pointer's place as a platform does. A drag without a script ends
// as cancelled.
class DragPlayer {
public:
    // A point in the list's viewport, found when the pointer gets there (an entry the drag adds has no place
    // before).
    struct Step {
        Step(QAbstractScrollArea* l, QPoint p) : list(l), point([p] { return p; }) {}
        Step(QAbstractScrollArea* l, std::function<QPoint()> p) : list(l), point(std::move(p)) {}
        QAbstractScrollArea* list;
        std::function<QPoint()> point;
    };

    DragPlayer();
    ~DragPlayer();
    DragPlayer(const DragPlayer&) = delete;
    DragPlayer& operator=(const DragPlayer&) = delete;

    // The next drag: over the points in turn, dropped at the last with the modifiers held. `during` runs once the
    // drag has started, before the pointer moves.
    void script(QList<Step> path, Qt::KeyboardModifiers dropModifiers = Qt::NoModifier,
                std::function<void()> during = {});

    int drags = 0;           // drags started
    QStringList formats;     // the data formats of the last drag
    Qt::DropActions allowed; // the actions the last drag offered

private:
    struct Script {
        QList<Step> path;
        Qt::KeyboardModifiers modifiers;
        std::function<void()> during;
    };
    Qt::DropAction play(QDrag& drag, Qt::DropActions allowed);

    QList<Script> m_scripts;
};
