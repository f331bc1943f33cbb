/*
 * Compares texts character by character, first by class (symbol, digit, letter), then by the
 * unaccented, case-folded letter. AddItem walks back from the end of the list with that comparison
 * to find each new item's row.
 */
#include "platform/ui/SortedListBox.h"

namespace {
enum Rank { Symbol, Digit, Letter };

Rank rankOf(QChar c) {
    if (c.isLetter())
        return Letter;
    if (c.isDigit())
        return Digit;
    return Symbol;
}

// The letter without its accent, so that "é" sorts with "e"; case folded.
QChar baseOf(QChar c) {
    const QString decomposed = c.decomposition();
    const QChar base = decomposed.isEmpty() ? c : decomposed.at(0);
    return base.toCaseFolded();
}
} // namespace

SortedListBox::SortedListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int SortedListBox::compare(const QString& a, const QString& b) {
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const Rank ra = rankOf(a.at(i));
        const Rank rb = rankOf(b.at(i));
        // Class decides before the letter does: the '_' in "Tel_2" is a symbol and sorts before
        // the digit '2' in "Tel2".
        if (ra != rb)
            return ra < rb ? -1 : 1;
        const QChar ba = baseOf(a.at(i));
        const QChar bb = baseOf(b.at(i));
        if (ba != bb)
            return ba < bb ? -1 : 1;
    }
    // A text that is a prefix of the other comes first, so "Tel" sorts before "Tel2".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Equal but for case and accents: a fixed order all the same.
    return QString::compare(a.toCaseFolded(), b.toCaseFolded());
}

int SortedListBox::AddItem(const QString& text) {
    int row = count();
    // Steps back only past items that sort strictly after the text, so an equal item stays above
    // it; on an empty list the row is 0.
    while (row > 0 && compare(item(row - 1)->text(), text) > 0)
        --row;
    insertItem(row, text);
    return row;
}

#include "moc_SortedListBox.cpp"
