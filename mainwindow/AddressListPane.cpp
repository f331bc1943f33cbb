#include "mainwindow/AddressListPane.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "mainwindow/MenuIcons.h"
#include "mainwindow/mdiMain.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

namespace {
template <typename T> T* named(T* widget, const char* name, const QRect& place) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(place);
    return widget;
}

QLabel* label(QWidget* pane, const char* name, const QString& caption, const QRect& place) {
    auto* l = named(new QLabel(caption, pane), name, place);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QLineEdit* detailBox(QWidget* pane, const char* name, int top) {
    auto* box = named(new QLineEdit(pane), name, twipsRectToPixels(60, top, 4200, 285));
    box->setReadOnly(true);
    box->setFrame(false);
    return box;
}

ZirbButton* button(QWidget* pane, const char* name, const QString& caption, const QRect& place) {
    auto* b = named(new ZirbButton(pane), name, place);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    b->setCaptionFont(font);
    b->setCaption(caption);
    b->setBtnType(ZirbControls::TextOnly);
    return b;
}

ZirbButton* imageButton(QWidget* pane, const char* name, MenuIcons::ListButton picture, const QString& tip,
                        const QRect& place) {
    auto* b = named(new ZirbButton(pane), name, place);
    b->setIcon(MenuIcons::listButton(picture));
    b->setBtnType(ZirbControls::ImageOnly);
    b->setToolTip(tip);
    return b;
}

// The pane's design, in twips: the detail panel, the search and the filter rules side by side.
constexpr int kPaneMargin = 60;
constexpr int kDetailWidth = 4200;
constexpr int kRulesLeft = 8580;
constexpr int kRulesWidth = 3300;
constexpr int kPaneSplitter = 60;
constexpr int kDesignWidth = kRulesLeft + kRulesWidth + kPaneMargin + kPaneSplitter;
// Within the rules: the Wissen button at its right end, over the list.
constexpr int kWissenWidth = 900;
constexpr int kRulesLabelWidth = 2000;
// The narrowest the detail panel and the rules get: a name and an address still readable, a rule's text. The
// search keeps its width: its labels need it.
constexpr int kDetailNarrowest = 2100;
constexpr int kRulesNarrowest = 2100;

// The narrowest the filter rules get: their list, and their label's text beside the Wissen button.
int rulesNarrowest(const mdiMain* m) {
    const int labelText =
        pixelsToTwipsX(m->lblFilterregels->fontMetrics().horizontalAdvance(m->lblFilterregels->text())) + 30;
    return qMax(kRulesNarrowest, labelText + kPaneMargin + kWissenWidth);
}

void place(QWidget* widget, int left, int width) {
    widget->setGeometry(twipsToPixelsX(left), widget->y(), twipsToPixelsX(width), widget->height());
}

// Moves a control that many twips to the left of where the pane's design placed it.
void shiftLeft(QWidget* widget, int twips) {
    QVariant design = widget->property("designLeft");
    if (!design.isValid()) {
        design = widget->x();
        widget->setProperty("designLeft", design);
    }
    widget->move(design.toInt() - twipsToPixelsX(twips), widget->y());
}

QAction* item(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}
} // namespace

namespace AddressListPane {

void build(mdiMain* m) {
    QWidget* pane = m->picMenu;

    m->txtNaam = detailBox(pane, "txtNaam", 60);
    QFont bold = m->txtNaam->font();
    bold.setBold(true);
    m->txtNaam->setFont(bold);
    m->txtAdres = detailBox(pane, "txtAdres", 360);
    m->txtPostcodePlaats = detailBox(pane, "txtPostcodePlaats", 660);
    m->txtContact = detailBox(pane, "txtContact", 960);
    m->txtEmail = detailBox(pane, "txtEmail", 1260);
    m->txtEmail->setToolTip(QStringLiteral("Dubbelklik om een e-mail te sturen"));

    m->lblZoekenWat =
        label(pane, "lblZoekenWat", QStringLiteral("Zoeken wat:"), twipsRectToPixels(4440, 60, 1380, 285));
    m->lblZoek = label(pane, "lblZoek", QString(), twipsRectToPixels(5880, 60, 2460, 285));
    m->lblZoekenNaar =
        label(pane, "lblZoekenNaar", QStringLiteral("Zoeken naar:"), twipsRectToPixels(4440, 420, 1380, 285));
    m->txtFilter = named(new ZirbText(pane), "txtFilter", twipsRectToPixels(5880, 405, 2100, 315));
    m->txtFilter->setBorderStyle(1);
    m->chkSelectie = named(new QCheckBox(pane), "chkSelectie", twipsRectToPixels(5880, 405, 2100, 315));
    m->chkSelectie->setChecked(true);
    m->chkSelectie->hide();
    m->cmdAddFilterRegel = imageButton(pane, "cmdAddFilterRegel", MenuIcons::ListButton::AddRule,
                                       QStringLiteral("Filterregel toevoegen"), twipsRectToPixels(8025, 405, 315, 315));
    m->chkMultiFilter = named(new QCheckBox(pane), "chkMultiFilter", twipsRectToPixels(5880, 810, 240, 285));
    m->lblMeedereFilterRegels = label(pane, "lblMeedereFilterRegels", QStringLiteral("Meerdere filterregels"),
                                      twipsRectToPixels(6165, 810, 2175, 285));

    m->lblFilterregels =
        label(pane, "lblFilterregels", QStringLiteral("Filterregels"), twipsRectToPixels(8580, 60, 2000, 285));
    m->cmdDel_Filterregel =
        button(pane, "cmdDel_Filterregel", QStringLiteral("Wissen"), twipsRectToPixels(10980, 30, 900, 315));
    m->cmdDel_Filterregel->setToolTip(QStringLiteral("Filterregel wissen"));
    m->lvFilter = named(new QTreeWidget(pane), "lvFilter", twipsRectToPixels(8580, 405, 3300, 1140));
    // Made without a column: the first rule adds its one column.
    m->lvFilter->setColumnCount(0);
    m->lvFilter->setHeaderHidden(true);
    m->lvFilter->header()->setStretchLastSection(false);
    m->lvFilter->setRootIsDecorated(false);
    m->lvFilter->setSelectionMode(QAbstractItemView::SingleSelection);

    m->cmdOpenActie =
        button(pane, "cmdOpenActie", QStringLiteral("Open adres"), twipsRectToPixels(60, 1680, 1200, 330));
    m->cmdNew = button(pane, "cmdNew", QStringLiteral("Nieuw"), twipsRectToPixels(1320, 1680, 900, 330));
    m->cmdDelete = button(pane, "cmdDelete", QStringLiteral("Verwijderen"), twipsRectToPixels(2280, 1680, 1200, 330));
    m->cmdDelete->setTag(QStringLiteral("Adres verwijderen?"));
    m->cmdRefresh = imageButton(pane, "cmdRefresh", MenuIcons::ListButton::Refresh, QStringLiteral("Data verversen"),
                                twipsRectToPixels(3540, 1680, 390, 330));
    m->cmdExcel = imageButton(pane, "cmdExcel", MenuIcons::ListButton::Spreadsheet,
                              QStringLiteral("Exporteer adressen naar Excel"), twipsRectToPixels(3990, 1680, 390, 330));
    m->cmdDelSort = imageButton(pane, "cmdDelSort", MenuIcons::ListButton::NoSort, QStringLiteral("Geen sortering"),
                                twipsRectToPixels(4440, 1680, 390, 330));
    m->cmdPrintLabel =
        button(pane, "cmdPrintLabel", QStringLiteral("Dymo LabelWriter"), twipsRectToPixels(4890, 1680, 1710, 330));

    m->mnuSelectie = new QMenu(QStringLiteral("Selectie"), m);
    m->mnuSelectie->setObjectName(QStringLiteral("mnuSelectie"));
    m->mnuSelectieSelectAll = item(m->mnuSelectie, "mnuSelectieSelectAll", QStringLiteral("Alle selecteren"));
    m->mnuSelectieDeselect = item(m->mnuSelectie, "mnuSelectieDeselect", QStringLiteral("Alle deselecteren"));
    m->mnuSelectieVerwijderen = item(m->mnuSelectie, "mnuSelectieVerwijderen", QStringLiteral("Selectie verwijderen"));
    m->mnuCopySelectie = item(m->mnuSelectie, "mnuCopySelectie", QStringLiteral("Selectie kopiëren"));
    m->mnuVeldindeling = item(m->mnuSelectie, "mnuVeldindeling", QStringLiteral("Veldindeling"));
}

int narrowestPane(const mdiMain* m) {
    return kDesignWidth - (kDetailWidth - kDetailNarrowest) - qMax(0, kRulesWidth - rulesNarrowest(m));
}

void layOut(mdiMain* m, int paneWidth) {
    int shortBy = qMax(0, kDesignWidth - paneWidth);
    const auto give = [&shortBy](int most) {
        const int given = qMin(shortBy, most);
        shortBy -= given;
        return given;
    };
    const int detail = kDetailWidth - give(kDetailWidth - kDetailNarrowest);
    const int rules = kRulesWidth - give(qMax(0, kRulesWidth - rulesNarrowest(m)));
    // The search and the rules move left by what the detail panel gave up.
    const int left = kDetailWidth - detail;
    const int rulesLeft = kRulesLeft - left;

    for (QWidget* box : {m->txtNaam, m->txtAdres, m->txtPostcodePlaats, m->txtContact, m->txtEmail})
        place(box, kPaneMargin, detail);
    const QList<QWidget*> search{m->lblZoekenWat, m->lblZoekenNaar,     m->lblZoek,        m->txtFilter,
                                 m->chkSelectie,  m->cmdAddFilterRegel, m->chkMultiFilter, m->lblMeedereFilterRegels};
    for (QWidget* control : search)
        shiftLeft(control, left);

    place(m->lblFilterregels, rulesLeft, qMin(kRulesLabelWidth, rules - kWissenWidth - kPaneMargin));
    place(m->cmdDel_Filterregel, rulesLeft + rules - kWissenWidth, kWissenWidth);
    place(m->lvFilter, rulesLeft, rules);
    // The rules' one column, once made, stays as wide as the list less the room its design leaves.
    if (m->lvFilter->columnCount() > 0)
        m->lvFilter->setColumnWidth(0, qMax(0, twipsToPixelsX(rules - 300)));
}

} // namespace AddressListPane
