/*
 * Builds the search fields and the filter rule list into the address pane and turns the user's
 * input into FilterRule items. Enter in txtFilter, or the add button, reads the column shown in
 * lblZoek (caption as text, field in its Tag property) and the search text or check box, appends a
 * tagged item to lvFilter and asks the list to reload on that column; the reload reads the rules
 * back through rules. The Wissen button deletes the selected rule and reloads. place and narrowest
 * keep the pane's layout in twips, while focus-out of the search box's inner editor runs
 * txtFilter_Validate.
 */
#include "mainwindow/FilterRules.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "framework/FormTranslation.h"
#include "framework/ListHelpers.h"
#include "mainwindow/AddressList.h"
#include "mainwindow/AddressListPane.h"
#include "mainwindow/PaneControls.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using AddressListQuery::FilterRule;
using PaneControls::label;
using PaneControls::named;

namespace {
// Within the rules: the Wissen button at its right end, over the list.
constexpr int kWissenWidth = 900;
constexpr int kRulesLabelWidth = 2000;
} // namespace

FilterRules::FilterRules(QObject* owner, QWidget* pane, AddressList& list) : QObject(owner), m_list(list) {
    lblZoekenWat = label(pane, "lblZoekenWat", QStringLiteral("Zoeken wat:"), twipsRectToPixels(4440, 60, 1380, 285));
    lblZoek = label(pane, "lblZoek", QString(), twipsRectToPixels(5880, 60, 2460, 285));
    lblZoekenNaar =
        label(pane, "lblZoekenNaar", QStringLiteral("Zoeken naar:"), twipsRectToPixels(4440, 420, 1380, 285));
    txtFilter = named(new ZirbText(pane), "txtFilter", twipsRectToPixels(5880, 405, 2100, 315));
    txtFilter->setBorderStyle(1);
    // The check box shares the search box's rectangle and starts hidden; showSearchFor shows one
    // of the two in that place.
    chkSelectie = named(new QCheckBox(pane), "chkSelectie", twipsRectToPixels(5880, 405, 2100, 315));
    chkSelectie->setChecked(true);
    chkSelectie->hide();
    cmdAddFilterRegel =
        PaneControls::imageButton(pane, "cmdAddFilterRegel", MenuIcons::ListButton::AddRule,
                                  QStringLiteral("Filterregel toevoegen"), twipsRectToPixels(8025, 405, 315, 315));
    chkMultiFilter = named(new QCheckBox(pane), "chkMultiFilter", twipsRectToPixels(5880, 810, 240, 285));
    lblMeedereFilterRegels = label(pane, "lblMeedereFilterRegels", QStringLiteral("Meerdere filterregels"),
                                   twipsRectToPixels(6165, 810, 2175, 285));

    lblFilterregels = label(pane, "lblFilterregels", QStringLiteral("Filterregels"),
                            twipsRectToPixels(AddressListPane::RulesLeft, 60, kRulesLabelWidth, 285));
    cmdDel_Filterregel =
        PaneControls::button(pane, "cmdDel_Filterregel", QStringLiteral("Wissen"),
                             twipsRectToPixels(AddressListPane::RulesLeft + AddressListPane::RulesWidth - kWissenWidth,
                                               30, kWissenWidth, 315));
    cmdDel_Filterregel->setToolTip(QStringLiteral("Filterregel wissen"));
    lvFilter = named(new QTreeWidget(pane), "lvFilter",
                     twipsRectToPixels(AddressListPane::RulesLeft, 405, AddressListPane::RulesWidth, 1140));
    // Made without a column: the first rule adds its one column.
    lvFilter->setColumnCount(0);
    lvFilter->setHeaderHidden(true);
    lvFilter->header()->setStretchLastSection(false);
    lvFilter->setRootIsDecorated(false);
    lvFilter->setSelectionMode(QAbstractItemView::SingleSelection);

    connect(txtFilter, &ZirbText::KeyPress, this, &FilterRules::txtFilter_KeyPress, Qt::DirectConnection);
    connect(cmdAddFilterRegel, &ZirbButton::Click, this, &FilterRules::cmdAddFilterRegel_Click);
    connect(cmdDel_Filterregel, &ZirbButton::Click, this, &FilterRules::cmdDel_Filterregel_Click);
    // The filter sits on the inner input widget, since that is the widget that loses focus.
    txtFilter->txtInput()->installEventFilter(this);
}

bool FilterRules::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFilter->txtInput() && event->type() == QEvent::FocusOut) {
        bool cancel = false;
        txtFilter_Validate(cancel);
    }
    // Never consumes the event, so focus-out still reaches the box.
    return false;
}

QList<FilterRule> FilterRules::rules() const {
    QList<FilterRule> rules;
    for (int i = 0; i < lvFilter->topLevelItemCount(); ++i)
        rules << lvFilter->topLevelItem(i)->data(0, ListItemTagRole).value<FilterRule>();
    return rules;
}

QTreeWidgetItem* FilterRules::addRule(QTreeWidget* list, const QString& text, const FilterRule& rule) {
    auto* item = new QTreeWidgetItem(list, {text});
    item->setData(0, ListItemTagRole, QVariant::fromValue(rule));
    return item;
}

QTreeWidgetItem* FilterRules::addRule(const QString& text, const FilterRule& rule) {
    return addRule(lvFilter, text, rule);
}

void FilterRules::clear() {
    lvFilter->clear();
}

void FilterRules::startAfresh() {
    clear();
    txtFilter->setText(QString());
    chkSelectie->setChecked(true);
    chkMultiFilter->setChecked(false);
}

// ---- The search ----

void FilterRules::showColumn(const QString& caption, const QString& field) {
    lblZoek->setText(caption);
    lblZoek->setProperty("Tag", field);
}

void FilterRules::showSearchFor(bool markColumn) {
    chkSelectie->setVisible(markColumn);
    txtFilter->setVisible(!markColumn);
}

bool FilterRules::searchBoxShown() const {
    // isHidden reads the box's own hidden flag, so the answer holds even while the pane itself is
    // not shown.
    return !txtFilter->isHidden();
}

void FilterRules::focusSearchBox() {
    if (searchBoxShown())
        txtFilter->setFocus();
}

void FilterRules::takeTypedKey(int& KeyAscii) {
    if (!searchBoxShown())
        return;
    // Focus first, so the box's editor takes the key as if it were typed there.
    txtFilter->setFocus();
    QWidget* box = txtFilter->txtInput();
    const QString text = QChar(char16_t(KeyAscii));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
    // 0 tells the caller the key was taken and must not be handled again.
    KeyAscii = 0;
}

void FilterRules::setCaptionsBold(bool bold) {
    for (QLabel* caption : {lblZoekenWat, lblZoekenNaar, lblMeedereFilterRegels, lblFilterregels}) {
        QFont font = caption->font();
        font.setBold(bold);
        caption->setFont(font);
    }
}

// ---- Layout ----

int FilterRules::narrowest() const {
    const int labelText =
        pixelsToTwipsX(lblFilterregels->fontMetrics().horizontalAdvance(lblFilterregels->text())) + 30;
    return qMax(AddressListPane::RulesNarrowest, labelText + AddressListPane::Margin + kWissenWidth);
}

void FilterRules::place(int shift, int rulesLeft, int rulesWidth) {
    for (QWidget* control : QList<QWidget*>{lblZoekenWat, lblZoekenNaar, lblZoek, txtFilter, chkSelectie,
                                            cmdAddFilterRegel, chkMultiFilter, lblMeedereFilterRegels})
        PaneControls::shiftLeft(control, shift);
    PaneControls::place(lblFilterregels, rulesLeft,
                        qMin(kRulesLabelWidth, rulesWidth - kWissenWidth - AddressListPane::Margin));
    PaneControls::place(cmdDel_Filterregel, rulesLeft + rulesWidth - kWissenWidth, kWissenWidth);
    PaneControls::place(lvFilter, rulesLeft, rulesWidth);
    // The rules' one column, once made, stays as wide as the list less the room its design leaves.
    if (lvFilter->columnCount() > 0)
        lvFilter->setColumnWidth(0, qMax(0, twipsToPixelsX(rulesWidth - 300)));
}

// ---- The rules ----

void FilterRules::txtFilter_KeyPress(int& KeyAscii) {
    // Only Enter makes a rule, and only while a column caption is shown; every other key goes on
    // to the box unchanged.
    if (lblZoek->text().isEmpty() || KeyAscii != 13)
        return;
    // Enter is swallowed so the box does not act on it.
    KeyAscii = 0;
    const int col = m_list.currentColumn();
    if (lvFilter->columnCount() == 0) {
        lvFilter->setColumnCount(1);
        lvFilter->setHeaderLabels({QString()});
        // The first rule's column takes the list's current width less 300 twips, the same measure
        // place keeps afterwards.
        lvFilter->setColumnWidth(0, qMax(0, twipsToPixelsX(pixelsToTwipsX(lvFilter->width()) - 300)));
    }
    if (!chkMultiFilter->isChecked() && lvFilter->topLevelItemCount() > 0)
        lvFilter->clear();

    const QString caption = lblZoek->text();
    const QString field = lblZoek->property("Tag").toString();
    const QString value = txtFilter->text();
    // The value as the list shows the column's values: a date as dd-mm-yyyy, a number with its decimal comma.
    const int type = m_list.fieldType(col);
    // The empty-value test also serves "niet geselecteerd": an unset mark is an empty value.
    const FilterRule emptyTest{FilterRule::Test::Empty, field, type, QString()};
    QTreeWidgetItem* rule = nullptr;
    if (searchBoxShown()) {
        if (!value.isEmpty())
            rule = addRule(caption + QLatin1Char(' ') + TranslateWord(QStringLiteral("bevat")) + QStringLiteral(": ") +
                               value,
                           {FilterRule::Test::Contains, field, type, value});
        else if (chkMultiFilter->isChecked())
            rule = addRule(caption + QLatin1Char(' ') + TranslateWord(QStringLiteral("is leeg.")), emptyTest);
        // An empty search text that replaces the rules makes none: every address shows again.
    } else if (chkSelectie->isChecked()) {
        rule = addRule(caption + QLatin1Char(' ') + TranslateWord(QStringLiteral("geselecteerd.")),
                       {FilterRule::Test::Marked, field, type, QString()});
    } else {
        rule = addRule(caption + QLatin1Char(' ') + TranslateWord(QStringLiteral("niet geselecteerd.")), emptyTest);
    }

    if (rule) {
        // The new rule becomes the selected one, so Wissen removes it first.
        lvFilter->setCurrentItem(rule);
        rule->setSelected(true);
    }
    // The box empties whether or not a rule was made.
    txtFilter->setText(QString());
    // The filtered column stays current and in view.
    m_list.reloadOnColumn(col);
}

void FilterRules::cmdAddFilterRegel_Click() {
    // The button follows the same path as Enter in the box.
    int keyAscii = 13;
    txtFilter_KeyPress(keyAscii);
}

void FilterRules::cmdDel_Filterregel_Click() {
    const QList<QTreeWidgetItem*> selected = lvFilter->selectedItems();
    if (selected.isEmpty())
        return;
    // Deleting the item removes it from lvFilter; the list is single-selection, so at most one
    // item is selected.
    delete selected.first();
    // The addresses are read again under the remaining rules.
    m_list.LoadGridResult();
}

void FilterRules::txtFilter_Validate(bool& Cancel) {
    Cancel = false;
    // Leaving the search box clears this global flag each time; Cancel is never set, so focus
    // always leaves.
    g_bFirstActivate = false;
}

#include "moc_FilterRules.cpp"
