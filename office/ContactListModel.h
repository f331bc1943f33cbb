#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <vector>
#endif

// The contacts of the import list as a view reads them: one row of texts per contact, each with its tick, in an order
// of their own. The view asks only for the rows it shows, so a list of 100,000 contacts fills and repaints at once.
// Sorting orders the rows, never the texts: a contact's index stays what it was when the list was filled.
class ContactListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ContactListModel(const QStringList& headers, QObject* parent = nullptr);

    // The contacts' texts, each ticked, in the order given.
    void setContacts(QList<QStringList> texts);
    // Empties the list and gives its texts, to be freed elsewhere: freeing 50,000 contacts takes a while.
    QList<QStringList> takeContacts();
    void tickAll(bool ticked);

    // The contacts' texts, by their index.
    const QList<QStringList>& contacts() const { return m_texts; }
    // The indexes of the ticked contacts, in the list's order.
    std::vector<int> tickedContacts() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // By the column's texts, compared as they are; rows with equal texts keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QStringList m_headers;
    QList<QStringList> m_texts;
    std::vector<bool> m_ticked; // by contact index
    std::vector<int> m_order;   // the contact index of each row
};
