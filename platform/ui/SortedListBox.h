#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QListWidget>
#endif

// A list box with VB's Sorted on: every item added goes to its place in the list's order, which ignores case and
// puts symbols before digits and digits before letters ("{Return}" before "Adresnaam", "Tel_2" before "Tel2").
class SortedListBox : public QListWidget {
    Q_OBJECT

public:
    explicit SortedListBox(QWidget* parent = nullptr);

    // Inserts the text at its place, after any equal ones; its row.
    int AddItem(const QString& text);
    // Negative, zero or positive as a sorts before, with or after b.
    static int compare(const QString& a, const QString& b);
};
