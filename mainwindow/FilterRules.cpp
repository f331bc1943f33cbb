#include "mainwindow/FilterRules.h"

#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/SearchNotation.h"
#include "framework/FormTranslation.h"
#include "framework/ListHelpers.h"
#include "mainwindow/AddressList.h"
#include "mainwindow/mdiMain.h"
#include "platform/db/SqlText.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

FilterRules::FilterRules(mdiMain* main) : QObject(main), m(main) {
    m->txtFilter->txtInput()->installEventFilter(this);
}

bool FilterRules::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m->txtFilter->txtInput() && event->type() == QEvent::FocusOut) {
        bool cancel = false;
        txtFilter_Validate(cancel);
    }
    return false;
}

namespace {
// Where a rule keeps the values of its condition, beside the condition in the Tag.
constexpr int kValuesRole = ListItemTagRole + 1;
} // namespace

QList<FilterCondition> FilterRules::conditions() const {
    QList<FilterCondition> conditions;
    for (int i = 0; i < m->lvFilter->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m->lvFilter->topLevelItem(i);
        conditions << FilterCondition{item->data(0, ListItemTagRole).toString(),
                                      item->data(0, kValuesRole).value<QList<Variant>>()};
    }
    return conditions;
}

QTreeWidgetItem* FilterRules::addRule(QTreeWidget* list, const QString& text, const FilterCondition& condition) {
    auto* item = new QTreeWidgetItem(list, {text});
    item->setData(0, ListItemTagRole, condition.sql);
    item->setData(0, kValuesRole, QVariant::fromValue(condition.values));
    return item;
}

QTreeWidgetItem* FilterRules::addRule(const QString& text, const FilterCondition& condition) {
    return addRule(m->lvFilter, text, condition);
}

void FilterRules::txtFilter_KeyPress(int& KeyAscii) {
    if (m->lblZoek->text().isEmpty() || KeyAscii != 13)
        return;
    KeyAscii = 0;
    FlexGrid* grid = m->AdresZirbFlexPager->g_MSHFlexGrid;
    const int col = grid->col();
    QTreeWidget* list = m->lvFilter;
    if (list->columnCount() == 0) {
        list->setColumnCount(1);
        list->setHeaderLabels({QString()});
        list->setColumnWidth(0, qMax(0, twipsToPixelsX(pixelsToTwipsX(list->width()) - 300)));
    }
    if (!m->chkMultiFilter->isChecked() && list->topLevelItemCount() > 0)
        list->clear();

    const QString caption = m->lblZoek->text();
    const QString field = m->lblZoek->property("Tag").toString();
    const QString value = m->txtFilter->text();
    // The value as the list shows the column's values: a date as dd-mm-yyyy, a number with its decimal comma.
    const int type = m->AdresZirbFlexPager->GetFieldType(col);
    // A typed "%", "_" or "\" is searched for as itself, as the drop-down lists' type-ahead does.
    const QString searched = LikeLiteral(SearchNotation::searchedText(type, value));
    const QString shownField = SearchNotation::shownColumn(type, field, field);
    const FilterCondition emptyTest{
        QStringLiteral("(") + field + QStringLiteral(" Is Null OR ") + field + QStringLiteral(" ='')"), {}};
    QTreeWidgetItem* rule = nullptr;
    if (!m->txtFilter->isHidden()) {
        if (!value.isEmpty())
            rule = addRule(caption + QLatin1Char(' ') + TranslateWord(QStringLiteral("bevat")) + QStringLiteral(": ") +
                               value,
                           {shownField + QStringLiteral(" LIKE ?") + LikeEscapeFor(searched),
                            {Variant(QLatin1Char('%') + searched + QLatin1Char('%'))}});
        else if (m->chkMultiFilter->isChecked())
            rule = addRule(caption + QLatin1Char(' ') + TranslateWord(QStringLiteral("is leeg.")), emptyTest);
        // An empty search text that replaces the rules makes none: every address shows again.
    } else if (m->chkSelectie->isChecked()) {
        rule = addRule(caption + QLatin1Char(' ') + TranslateWord(QStringLiteral("geselecteerd.")),
                       {field + QStringLiteral(" = 'X'"), {}});
    } else {
        rule = addRule(caption + QLatin1Char(' ') + TranslateWord(QStringLiteral("niet geselecteerd.")), emptyTest);
    }

    m->lRow = -1;
    if (rule) {
        list->setCurrentItem(rule);
        rule->setSelected(true);
    }
    m->txtFilter->setText(QString());
    m->LoadGridResult();
    // The filtered column stays current and in view. A move by code raises no column change of the grid's own: the
    // search label and the search box or check box follow that column here, not the one the reload stood on. The
    // row is the reload's, which has settled the panel and the card.
    grid->setCol(col);
    showFromTheLeft(*grid, col);
    m->addressList()->columnMoved();
}

void FilterRules::showFromTheLeft(FlexGrid& grid, int col) {
    // From the left edge, where the marks stand, unless the filtered column would then lie beyond the right edge:
    // then the least scroll that shows it whole.
    const int room = grid.clientWidthTwips();
    int left = grid.fixedCols();
    while (left < col && grid.colPos(col) + grid.colWidth(col) - grid.colPos(left) > room)
        ++left;
    grid.setLeftCol(left);
}

void FilterRules::cmdAddFilterRegel_Click() {
    int keyAscii = 13;
    txtFilter_KeyPress(keyAscii);
}

void FilterRules::cmdDel_Filterregel_Click() {
    const QList<QTreeWidgetItem*> selected = m->lvFilter->selectedItems();
    if (selected.isEmpty())
        return;
    delete selected.first();
    m->LoadGridResult();
}

void FilterRules::txtFilter_Validate(bool& Cancel) {
    Cancel = false;
    g_bFirstActivate = false;
}

#include "moc_FilterRules.cpp"
