/*
 * Lists actions in a grid: with the first option, those of the day picked in the calendar; with
 * the second, the yearly actions, with the calendar hidden. LoadList builds the query, keeps it in
 * m_query for the spreadsheet export and loads the grid. Each change of highlighted row reads that
 * action by the key in hidden column 0 and shows its description. m_lRow holds the row last shown
 * and is set to -1 before each reload, so the reloaded row always gets its description. Column
 * widths are saved when switching lists and on unload, and restored on each resize.
 */
#include "records/frmActielijst.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "core/ActionStore.h"
#include "core/ChildLists.h"
#include "core/SqlHelpers.h"
#include "core/clsConnection.h"
#include "framework/GridHelpers.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowControls.h"
#include "framework/WindowNames.h"
#include "framework/clsForm.h"
#include "framework/clsNavigation.h"
#include "office/mdlExcel.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Clock.h"
#include "platform/vb/ProgramText.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbText.h"
#include "records/ActionOpener.h"
#include "records/CardControls.h"
#include "records/ListColumns.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {
const QString kFrmActielijstSource = WindowName::frmActielijst;

QString currentKeyText(const ZirbFlexPager* grid) {
    const FlexGrid* g = grid->grid();
    // Empty for an empty grid; callers pass the text through NzNum with 0 as its default.
    return g->rows() > 0 ? Vb::Trim(g->textMatrix(g->row(), 0)) : QString();
}
} // namespace

frmActielijst::frmActielijst(QWidget* parent) : OwnedDialog(parent) {
    setObjectName(kFrmActielijstSource);
    buildControls();
    oNav = std::make_unique<clsNavigation>();
    oNav->SetNavigation(this, {.cmdClose = cmdClose}, {}, QString(), false, false, false);
    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, false, true, false);
    // Its columns are not those of the address card's list of actions: its widths are kept apart from that list's.
    ActieZirbFlexPager->grid()->setProperty("Tag", QStringLiteral("Actielijst"));
    connect(oForm.get(), &clsForm::Resized, this, &frmActielijst::restoreWidths);
    ListColumns::setUpRowList(*ActieZirbFlexPager);
    // Today is set before the calendar reports its picks, so that opening loads the list once.
    MonthView->setSelectedDate(Clock::today());
    connect(MonthView, &QCalendarWidget::selectionChanged, this, &frmActielijst::MonthView_SelChange);
    // Each button passes its own index, captured by value.
    for (int i = 0; i < optYearly.size(); ++i)
        connect(optYearly[i], &QRadioButton::clicked, this, [this, i] { optYearly_Click(i); });
    connect(ActieZirbFlexPager, &ZirbFlexPager::RowColChange, this, &frmActielijst::ActieZirbFlexPager_RowColChange);
    connect(ActieZirbFlexPager, &ZirbFlexPager::DblClick, this, &frmActielijst::cmdOpenActie_Click);
    connect(cmdOpenActie, &ZirbButton::Click, this, &frmActielijst::cmdOpenActie_Click);
    connect(cmdExcel, &ZirbButton::Click, this, &frmActielijst::cmdExcel_Click);
    // setChecked does not emit clicked, so ticking the first option here loads nothing, and the
    // LoadList that follows loads the list once.
    optYearly[0]->setChecked(true);
    LoadList();
}

frmActielijst::~frmActielijst() = default;

void frmActielijst::buildControls() {
    setWindowTitle(QStringLiteral("Actielijst"));
    setFixedDesignSize(14400, 6795);

    MonthView = new QCalendarWidget(this);
    MonthView->setObjectName(QStringLiteral("MonthView"));
    MonthView->setLocale(ProgramText::language());
    MonthView->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthView->setGeometry(twipsRectToPixels(120, 120, 3960, 2700));
    placeLabel(QStringLiteral("lblMonthView"), QStringLiteral("Actielijst"), twipsRectToPixels(120, 2880, 3960, 255),
               this);

    const QStringList options{QStringLiteral("Losse acties"), QStringLiteral("Jaarlijkse acties (verjaardagen)")};
    // The two options stand 360 twips apart, and each box and its label carry the same Index
    // property.
    for (int i = 0; i < options.size(); ++i) {
        // The box alone; its caption stands in a label beside it.
        auto* option = new QRadioButton(this);
        option->setObjectName(QStringLiteral("optYearly"));
        option->setProperty("Index", i);
        option->setGeometry(twipsRectToPixels(4320, 150 + i * 360, 240, 255));
        optYearly << option;
        placeLabel(QStringLiteral("lblOptYearly"), options[i], twipsRectToPixels(4620, 150 + i * 360, 4920, 255), this)
            ->setProperty("Index", i);
    }
    placeLabel(QStringLiteral("lblOmschrijving"), QStringLiteral("Opmerking"), twipsRectToPixels(4320, 930, 4920, 255),
               this);
    Omschrijving = new QPlainTextEdit(this);
    Omschrijving->setObjectName(QStringLiteral("Omschrijving"));
    Omschrijving->setProperty("Tag", QStringLiteral("*Locked*"));
    // The description can only be read here; it is filled from the highlighted action.
    Omschrijving->setReadOnly(true);
    Omschrijving->setFrameShape(QFrame::NoFrame);
    Omschrijving->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Omschrijving->setGeometry(twipsRectToPixels(4320, 1200, 9960, 1935));

    ActieZirbFlexPager = new ZirbFlexPager(this);
    ActieZirbFlexPager->setObjectName(QStringLiteral("ActieZirbFlexPager"));
    ActieZirbFlexPager->setGeometry(twipsRectToPixels(120, 3240, 14160, 2880));

    cmdOpenActie = placeButton(QStringLiteral("cmdOpenActie"), QStringLiteral("Open"),
                               twipsRectToPixels(120, 6240, 1200, 360), this);
    cmdOpenActie->setToolTip(QStringLiteral("Actie bewerken"));
    cmdExcel = CardControls::imageButton(this, "cmdExcel", CardIcons::Picture::Spreadsheet,
                                         twipsRectToPixels(1380, 6240, 450, 360),
                                         QStringLiteral("Exporteer lijst naar Excel"));
    cmdClose = placeButton(QStringLiteral("cmdClose"), QStringLiteral("Sluiten"),
                           twipsRectToPixels(13080, 6240, 1200, 360), this);
}

void frmActielijst::LoadList() {
    catchVbError(
        [&] {
            // Any option but the first means the yearly list, which takes no date; the calendar
            // shows only for the list by day.
            const bool yearly = !optYearly[0]->isChecked();
            const GridQuery list = ChildLists::actionList(yearly, yearly ? QDate() : MonthView->selectedDate());
            // m_query keeps the bound query, so the Excel export repeats exactly the list shown.
            m_query = list.bound();
            MonthView->setVisible(!yearly);
            ActieZirbFlexPager->setCnn(ProgramConnection());
            // Once the grid is loaded, the description follows its highlighted row, whatever the
            // outcome of the load.
            ActieZirbFlexPager->loadThen(list, [this](bool, const QString&) { ActieZirbFlexPager_RowColChange(); });
        },
        [&](long number, const QString& description) {
            ShowErrorBox(number, description, kFrmActielijstSource, QStringLiteral("LoadList"));
        });
}

void frmActielijst::ActieZirbFlexPager_RowColChange() {
    const int row = ActieZirbFlexPager->grid()->row();
    // Repeated reports for the same row are ignored; m_lRow changes before the connection check,
    // so without a connection that row is not read again until a reload resets m_lRow.
    if (row == m_lRow)
        return;
    m_lRow = row;
    Connection* connection = ProgramConnection();
    if (!connection)
        return;
    const CoreOutcome<std::optional<ActionRecord>> action =
        ActionStore(*connection).read(ActionRowKey{NzNum(Variant(currentKeyText(ActieZirbFlexPager)), 0).toLong()});
    ShowFailure(action, kFrmActielijstSource, QStringLiteral("ActieZirbFlexPager_RowColChange"));
    Omschrijving->setPlainText(action.value ? action.value->omschrijving() : QString());
}

void frmActielijst::MonthView_SelChange() {
    // -1 matches no row, so the reloaded list's first highlighted row always shows its
    // description.
    m_lRow = -1;
    LoadList();
}

void frmActielijst::optYearly_Click(int Index) {
    Q_UNUSED(Index)
    ListColumns::saveWidths(*ActieZirbFlexPager->grid());
    // The widths of the list being left are saved before the other list loads into the same grid.
    m_lRow = -1;
    LoadList();
}

void frmActielijst::cmdOpenActie_Click() {
    catchVbError(
        [&] {
            // With nothing highlighted the key is 0, and it is passed to ActionOpener as it is.
            const qint64 key = NzNum(Variant(currentKeyText(ActieZirbFlexPager)), 0).toLong();
            ActionOpener::open(ActionRowKey{key});
        },
        [&](long number, const QString& description) {
            ShowErrorBox(number, description, kFrmActielijstSource, QStringLiteral("cmdOpenActie_Click"));
        });
}

void frmActielijst::cmdExcel_Click() {
    // From column 1: the hidden DagID stays out of the file.
    ExportExcel(m_query.sql, m_query.params, 1);
}

void frmActielijst::restoreWidths() {
    // Called on each Resized of the form helper.
    ListColumns::restoreWidths(*ActieZirbFlexPager->grid());
}

void frmActielijst::Form_Unload() {
    // Widths are saved before the navigator and form helpers are released.
    ListColumns::saveWidths(*ActieZirbFlexPager->grid());
    oNav.reset();
    oForm.reset();
}

#include "moc_frmActielijst.cpp"
