#include "mainwindow/FilterRules.h"

#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "framework/FormTranslation.h"
#include "framework/ListHelpers.h"
#include "mainwindow/AddressList.h"
#include "mainwindow/MainWindowParts.h"
#include "mainwindow/mdiMain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

FilterRules::FilterRules(mdiMain* main, MainWindowParts* ui) : QObject(main), m(main), ui(ui) {
    ui->txtFilter->txtInput()->installEventFilter(this);
}

bool FilterRules::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->txtFilter->txtInput() && event->type() == QEvent::FocusOut) {
        bool cancel = false;
        txtFilter_Validate(cancel);
    }
    return false;
}

using AddressListQuery::FilterRule;

QList<FilterRule> FilterRules::rules() const {
    QList<FilterRule> rules;
    for (int i = 0; i < ui->lvFilter->topLevelItemCount(); ++i)
        rules << ui->lvFilter->topLevelItem(i)->data(0, ListItemTagRole).value<FilterRule>();
    return rules;
}

QTreeWidgetItem* FilterRules::addRule(QTreeWidget* list, const QString& text, const FilterRule& rule) {
    auto* item = new QTreeWidgetItem(list, {text});
    item->setData(0, ListItemTagRole, QVariant::fromValue(rule));
    return item;
}

QTreeWidgetItem* FilterRules::addRule(const QString& text, const FilterRule& rule) {
    return addRule(ui->lvFilter, text, rule);
}

void FilterRules::txtFilter_KeyPress(int& KeyAscii) {
    if (ui->lblZoek->text().isEmpty() || KeyAscii != 13)
        return;
    KeyAscii = 0;
    FlexGrid* grid = ui->AdresZirbFlexPager->grid();
    const int col = grid->col();
    QTreeWidget* list = ui->lvFilter;
    if (list->columnCount() == 0) {
        list->setColumnCount(1);
        list->setHeaderLabels({QString()});
        list->setColumnWidth(0, qMax(0, twipsToPixelsX(pixelsToTwipsX(list->width()) - 300)));
    }
    if (!ui->chkMultiFilter->isChecked() && list->topLevelItemCount() > 0)
        list->clear();

    const QString caption = ui->lblZoek->text();
    const QString field = ui->lblZoek->property("Tag").toString();
    const QString value = ui->txtFilter->text();
    // The value as the list shows the column's values: a date as dd-mm-yyyy, a number with its decimal comma.
    const int type = ui->AdresZirbFlexPager->GetFieldType(col);
    const FilterRule emptyTest{FilterRule::Test::Empty, field, type, QString()};
    QTreeWidgetItem* rule = nullptr;
    if (!ui->txtFilter->isHidden()) {
        if (!value.isEmpty())
            rule = addRule(caption + QLatin1Char(' ') + TranslateWord(QStringLiteral("bevat")) + QStringLiteral(": ") +
                               value,
                           {FilterRule::Test::Contains, field, type, value});
        else if (ui->chkMultiFilter->isChecked())
            rule = addRule(caption + QLatin1Char(' ') + TranslateWord(QStringLiteral("is leeg.")), emptyTest);
        // An empty search text that replaces the rules makes none: every address shows again.
    } else if (ui->chkSelectie->isChecked()) {
        rule = addRule(caption + QLatin1Char(' ') + TranslateWord(QStringLiteral("geselecteerd.")),
                       {FilterRule::Test::Marked, field, type, QString()});
    } else {
        rule = addRule(caption + QLatin1Char(' ') + TranslateWord(QStringLiteral("niet geselecteerd.")), emptyTest);
    }

    ui->lRow = -1;
    if (rule) {
        list->setCurrentItem(rule);
        rule->setSelected(true);
    }
    ui->txtFilter->setText(QString());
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
    const QList<QTreeWidgetItem*> selected = ui->lvFilter->selectedItems();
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
