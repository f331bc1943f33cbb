/*
 * Keeps the import list's texts untouched in m_texts and shows them through m_order, which maps
 * each view row to a contact index, while m_ticked holds each contact's tick by that same index.
 * setContacts refills all three and resets the model; takeContacts hands the texts out and leaves
 * an empty model behind. data, setData and tickedContacts all go from row to contact through
 * m_order, so a tick stays with its contact whatever the sort. sort reorders m_order alone and
 * moves the view's persistent indexes so that they keep pointing at the same contacts.
 */
#include "office/ContactListModel.h"

#include <algorithm>
#include <numeric>

ContactListModel::ContactListModel(const QStringList& headers, QObject* parent)
    : QAbstractTableModel(parent), m_headers(headers) {}

void ContactListModel::setContacts(QList<QStringList> texts) {
    beginResetModel();
    m_texts = std::move(texts);
    // Every contact starts ticked, and the vector is sized to the new list so that indexing by
    // contact index stays in range.
    m_ticked.assign(size_t(m_texts.size()), true);
    m_order.resize(size_t(m_texts.size()));
    // Rows start in the given order: iota fills 0, 1, 2 and so on, so row n shows contact n.
    std::iota(m_order.begin(), m_order.end(), 0);
    endResetModel();
}

QList<QStringList> ContactListModel::takeContacts() {
    // The texts are moved out first, so setContacts({}) then only clears ticks and order and
    // resets the view; the caller owns the texts from here.
    QList<QStringList> texts = std::move(m_texts);
    setContacts({});
    return texts;
}

void ContactListModel::tickAll(bool ticked) {
    std::fill(m_ticked.begin(), m_ticked.end(), ticked);
    // An empty list has no index to report; otherwise the tick column from row 0 to the last row
    // is announced as changed in one signal.
    if (!m_order.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

std::vector<int> ContactListModel::tickedContacts() const {
    std::vector<int> ticked;
    ticked.reserve(m_order.size());
    // Walks rows, not contacts, so the result follows the shown order: after a sort, the contact
    // on row 0 comes first.
    for (const int contact : m_order)
        if (m_ticked[size_t(contact)])
            ticked.push_back(contact);
    return ticked;
}

int ContactListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_order.size());
}

int ContactListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant ContactListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    const int contact = m_order[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return m_texts.at(contact).value(index.column());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_ticked[size_t(contact)] ? Qt::Checked : Qt::Unchecked;
    return QVariant();
}

bool ContactListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    // Only Qt::Checked ticks; any other state, partial included, unticks.
    m_ticked[size_t(m_order[size_t(index.row())])] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags ContactListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == 0 ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant ContactListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QVariant();
}

void ContactListModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Before sorting, the contact under each persistent index is recorded, because the rows will
    // move under those indexes.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> contactsBefore;
    for (const QModelIndex& i : before)
        contactsBefore.push_back(m_order[size_t(i.row())]);
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        const QString& left = m_texts.at(a).at(column);
        const QString& right = m_texts.at(b).at(column);
        // Descending swaps the operands instead of negating the result, so equal texts compare
        // false both ways and stable_sort keeps their order.
        return order == Qt::AscendingOrder ? left < right : right < left;
    });
    // The current and selected rows stay on their contacts.
    std::vector<int> rowOf(m_order.size());
    // rowOf inverts m_order: for m_order {2, 0, 1}, rowOf becomes {1, 2, 0}, so contact 2 is found
    // on row 0.
    for (size_t row = 0; row < m_order.size(); ++row)
        rowOf[size_t(m_order[row])] = int(row);
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(rowOf[size_t(contactsBefore[size_t(i)])], before.at(i).column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

#include "moc_ContactListModel.cpp"
