/*
 * Gives a word-wrapping list view one row height per line and keeps the measured sizes by row, so
 * a line is measured only once. The constructor installs the delegate on the list and ties the
 * cache to the model's signals. sizeHint clears the cache when the usable width changes and
 * measures only rows it lacks. A line whose text fits the width gets the one-row height measured
 * once for "X", which saves the full wrapping measure.
 */
#include "office/StatusLineDelegate.h"

#include <QListView>
#include <QStyle>

StatusLineDelegate::StatusLineDelegate(QListView* list) : QStyledItemDelegate(list), m_list(list) {
    // The list's model must already be set, since the signals below are connected to the model it
    // has now.
    list->setItemDelegate(this);
    // Cleared, or changed anywhere but at its end: measured afresh.
    QAbstractItemModel* model = list->model();
    connect(model, &QAbstractItemModel::modelReset, this, [this] { m_sizes.clear(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { m_sizes.clear(); });
    // Rows added at the end leave earlier sizes valid; rows added before the cached ones shift
    // them, so all are dropped.
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int) {
        if (first < m_sizes.size())
            m_sizes.clear();
    });
}

// The scroll bar's extent is always taken off, so the width does not change, and no row is
// measured again, when the bar first shows. The width is never less than 1.
int StatusLineDelegate::lineWidth() const {
    const int width =
        m_list->contentsRect().width() - m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    return std::max(width, 1);
}

QSize StatusLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = lineWidth();
    if (width != m_width) {
        m_sizes.clear();
        m_width = width;
        m_oneRow = -1;
    }
    const int row = index.row();
    if (row < m_sizes.size() && m_sizes.at(row).isValid())
        return m_sizes.at(row);
    QStyleOptionViewItem line = option;
    initStyleOption(&line, index);
    line.features |= QStyleOptionViewItem::WrapText;
    // A height of 65536 leaves the wrapped text room, so sizeFromContents reports the full height
    // rather than a cut one.
    line.rect = QRect(0, 0, width, 1 << 16);
    const QStyle* style = m_list->style();
    // The one-row height is measured again only after a width change resets it to -1.
    if (m_oneRow < 0) {
        QStyleOptionViewItem one = line;
        one.text = QStringLiteral("X");
        m_oneRow = style->sizeFromContents(QStyle::CT_ItemViewItem, &one, QSize(), m_list).height();
    }
    // Most lines take one row, which their width alone tells.
    const int textWidth = width - 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1);
    QSize size(width, m_oneRow);
    // Only a text wider than the width minus the focus margins and one pixel on each side pays for
    // the wrapped measure, which is never below one row.
    if (line.fontMetrics.horizontalAdvance(line.text) > textWidth)
        size.setHeight(
            std::max(style->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), m_list).height(), m_oneRow));
    // Rows laid out ahead of earlier ones leave invalid sizes between, which are measured when
    // asked for.
    if (row >= m_sizes.size())
        m_sizes.resize(row + 1);
    m_sizes[row] = size;
    return size;
}
