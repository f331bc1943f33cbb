/*
 * Builds the export field chooser and connects its buttons to the drag-list control that moves
 * fields between the offered and chosen trees. The selection window passes its result query
 * through exportResult, which fills the offered list. The export button turns the chosen fields'
 * tags into column names and narrows the result query to them through ExportQuery. It then exports
 * that query, with the busy flag set while the export runs. Unloading drops the form helper and
 * shows the selection window again.
 */
#include "office/frmExcel.h"

#include "controls/ZirbButton.h"
#include "core/Globals.h"
#include "core/ResultQuery.h"
#include "core/mdlMeldingen.h"
#include "framework/ListHelpers.h"
#include "framework/SelectionWindow.h"
#include "framework/WindowControls.h"
#include "framework/WindowNames.h"
#include "framework/ZirbDragListView.h"
#include "office/mdlExcel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QTreeWidget>

namespace {
const QString kFrmExcelModule = WindowName::frmExcel;
// VB's number for Mid from a position of 0: the result holds no FROM.
constexpr long kInvalidArgument = 5;

// A flat, headerless field list placed in pixels.
QTreeWidget* placeFieldTree(const QString& name, const QRect& place, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    list->setGeometry(place);
    return list;
}
} // namespace

// Sizes and places are given in twips and turned into pixels.
frmExcel::frmExcel(QWidget* parent) : OwnedDialog(parent) {
    setObjectName(WindowName::frmExcel);
    setWindowTitle(QStringLiteral("Export Excel"));
    setFixedDesignSize(9360, 5610);
    // Keeps the window open while the busy flag set by the export is on.
    keepOpenWhileBusy();

    lblAangeboden = placeLabel(QStringLiteral("lblAangeboden"), QStringLiteral("Aangeboden velden"),
                               twipsRectToPixels(120, 120, 3900, 255), this);
    lvFields = placeFieldTree(QStringLiteral("lvFields"), twipsRectToPixels(120, 390, 3900, 4470), this);
    cmdAddAll = placeArrowButton(QStringLiteral("cmdAddAll"), Arrow::DoubleRight, QStringLiteral("Alle toevoegen"),
                                 twipsRectToPixels(4140, 1500, 360, 285), this);
    cmdAdd = placeArrowButton(QStringLiteral("cmdAdd"), Arrow::Right, QStringLiteral("Toevoegen"),
                              twipsRectToPixels(4140, 1860, 360, 285), this);
    cmdDel = placeArrowButton(QStringLiteral("cmdDel"), Arrow::Left, QStringLiteral("Verwijderen"),
                              twipsRectToPixels(4140, 2220, 360, 285), this);
    cmdClear = placeArrowButton(QStringLiteral("cmdClear"), Arrow::DoubleLeft, QStringLiteral("Alle verwijderen"),
                                twipsRectToPixels(4140, 2580, 360, 285), this);
    lblGeselecteerd = placeLabel(QStringLiteral("lblGeselecteerd"), QStringLiteral("Geselecteerde velden"),
                                 twipsRectToPixels(4620, 120, 3900, 255), this);
    lvExport = placeFieldTree(QStringLiteral("lvExport"), twipsRectToPixels(4620, 390, 3900, 4470), this);
    Up = placeArrowButton(QStringLiteral("Up"), Arrow::Up, QStringLiteral("Omhoog verschuiven"),
                          twipsRectToPixels(8640, 1860, 360, 285), this);
    Down = placeArrowButton(QStringLiteral("Down"), Arrow::Down, QStringLiteral("Omlaag verschuiven"),
                            twipsRectToPixels(8640, 2220, 360, 285), this);
    cmdExportExcel = placeButton(QStringLiteral("cmdExportExcel"), QStringLiteral("Export Excel"),
                                 twipsRectToPixels(6720, 5040, 1800, 375), this);
    cmdExportExcel->setToolTip(QStringLiteral("Exporteer adressen naar Excel"));
    // The control works on the lists; it shows nothing of itself while the program runs.
    ZirbDragListView1 = new ZirbDragListView(this);
    ZirbDragListView1->setObjectName(QStringLiteral("ZirbDragListView1"));
    ZirbDragListView1->hide();

    connect(cmdAdd, &ZirbButton::Click, this, &frmExcel::cmdAdd_Click);
    connect(cmdAddAll, &ZirbButton::Click, this, &frmExcel::cmdAddAll_Click);
    connect(cmdDel, &ZirbButton::Click, this, &frmExcel::cmdDel_Click);
    connect(cmdClear, &ZirbButton::Click, this, &frmExcel::cmdClear_Click);
    connect(Up, &ZirbButton::Click, this, &frmExcel::Up_Click);
    connect(Down, &ZirbButton::Click, this, &frmExcel::Down_Click);
    connect(cmdExportExcel, &ZirbButton::Click, this, &frmExcel::cmdExportExcel_Click);
    // A double-click moves a field as the arrow buttons do: from the offered list into the chosen
    // one and back.
    connect(lvFields, &QTreeWidget::itemDoubleClicked, this, &frmExcel::cmdAdd_Click);
    connect(lvExport, &QTreeWidget::itemDoubleClicked, this, &frmExcel::cmdDel_Click);

    // The hidden control does all moving and ordering on these two trees; the buttons below only
    // forward to it.
    ZirbDragListView1->SetListViews(lvFields, lvExport);
    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, false, true, false);
}

frmExcel::~frmExcel() = default;

void frmExcel::LoadListViews() {
    // Nothing is offered until a result query has been handed over.
    if (!m_result.sql.isEmpty())
        LoadListViewField(m_result.sql, m_result.params, lvFields);
}

void frmExcel::cmdAdd_Click() {
    ZirbDragListView1->cmdAdd_Click();
}

void frmExcel::cmdAddAll_Click() {
    ZirbDragListView1->cmdAddAll_Click();
}

void frmExcel::cmdDel_Click() {
    ZirbDragListView1->cmdDel_Click();
}

void frmExcel::cmdClear_Click() {
    ZirbDragListView1->cmdClear_Click();
}

void frmExcel::Up_Click() {
    ZirbDragListView1->LvBUP_Click();
}

void frmExcel::Down_Click() {
    ZirbDragListView1->LvBDown_Click();
}

std::optional<BoundQuery> frmExcel::ExportQuery(const BoundQuery& result, const QStringList& tags) {
    QStringList columns;
    for (const QString& tag : tags)
        columns.append(tag.section(QLatin1Char('\t'), 0, 0));
    return ResultQuery::withColumns(result, columns);
}

void frmExcel::cmdExportExcel_Click() {
    if (lvExport->topLevelItemCount() == 0) {
        MsgBox(g_sMsgGeenItem, Vb::Information, g_sMelding);
        return;
    }
    // Set before the export and cleared after it, whether it ran or the error box showed.
    g_bBezig = true;
    QStringList tags;
    // The chosen list's order is the export's column order.
    for (int i = 0; i < lvExport->topLevelItemCount(); ++i)
        tags.append(lvExport->topLevelItem(i)->data(0, ListItemTagRole).toString());
    if (const std::optional<BoundQuery> query = ExportQuery(m_result, tags))
        ExportExcel(query->sql, query->params, 1);
    else
        ShowErrorBox(kInvalidArgument, QStringLiteral("Invalid procedure call or argument"), kFrmExcelModule,
                     QStringLiteral("cmdExportExcel_Click"));
    g_bBezig = false;
}

void frmExcel::Form_Unload() {
    // The form helper is released before the selection window shows again.
    oForm.reset();
    SelectionWindow::showAgain();
}

void frmExcel::exportResult(const BoundQuery& query) {
    // Loads the offered fields at once from the new query.
    m_result = query;
    LoadListViews();
}

#include "moc_frmExcel.cpp"
