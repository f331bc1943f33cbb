#pragma once

#include <QList>
#include <QSize>
#include <QStyledItemDelegate>

class QListView;

// The rows of a status list, for a list with word wrap on: each line as tall as its text wrapped at the list's width,
// so that no line is cut at the list's edge. A line is measured once, when the list first lays it out, and again
// after the width changed; a list of thousands of lines that lays them out in batches measures them in batches too.
// The list's lines are only ever added at its end or cleared.
class StatusLineDelegate : public QStyledItemDelegate {
public:
    explicit StatusLineDelegate(QListView* list);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The width a line may take: the list's beside its scroll bar, whether that shows yet or not.
    int lineWidth() const;

    QListView* m_list;
    // By row; an invalid size is not measured yet.
    mutable QList<QSize> m_sizes;
    mutable int m_width = -1;
    mutable int m_oneRow = 0;
};
