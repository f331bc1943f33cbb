#include "records/frmAdres.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/AddressStore.h"
#include "core/DymoLabelText.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "core/mdlSettings.h"
#include "core/mdlText.h"
#include "framework/DymoLabelJob.h"
#include "framework/FieldText.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/GridHelpers.h"
#include "framework/RichTextBox.h"
#include "framework/RightsWatch.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "framework/clsForm.h"
#include "framework/clsNavigation.h"
#include "platform/db/AdoError.h"
#include "platform/db/RecordSet.h"
#include "platform/print/LabelWriter.h"
#include "platform/ui/CloseReason.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/ControlTag.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbText.h"
#include "records/ChildCard.h"
#include "records/LeavingWatches.h"
#include "records/ListColumns.h"
#include "records/RecordRows.h"
#include "records/SendCardMail.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QTreeWidget>

Q_LOGGING_CATEGORY(lcAdres, "quorvel.records.adres", QtInfoMsg)

namespace {
const QString kFrmAdresSource = WindowName::frmAdres;
constexpr OleColor kAdresFocusYellow = 13893373;
constexpr OleColor kWhite = 16777215;
const char* const kSubListGrids[] = {"ActieZirbFlexPager", "ContactZirbFlexPager", "ContactpersoonZirbFlexPager"};
} // namespace

frmAdres::frmAdres(QWidget* parent) : QWidget(parent, Qt::Window), m_leaving(std::make_unique<LeavingWatches>(this)) {
    setObjectName(kFrmAdresSource);
    // Closing the card releases it: the next use builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // Extra-field rows first, so that the framework and the navigator see them.
    LoadExtraVelden();
    oForm = std::make_unique<clsForm>();
    oNav = std::make_unique<clsNavigation>();
    // The selection columns are written by the card itself; the navigator's save checks them as its own fields.
    oNav->setOwnChanges([this] { return ownSelectieChanges(); });
    // The address store writes the card's row.
    oNav->setRowWriter(this);
    oForm->SetForm(this, false, false, false, true);
    oForm->resizer()->SaveSizes(this);
    buildTabs();
    connectHandlers();
    // After the navigator's own buttons, which it enables first.
    connect(&RightsWatch::instance(), &RightsWatch::changed, this, &frmAdres::followRights);
    LoadAdres();
}

frmAdres::~frmAdres() = default;

MainListWindow* frmAdres::mainList() const {
    MainListWindow* main = MainListWindow::loaded();
    if (!main)
        qCInfo(lcAdres) << "The address card found no main window";
    return main;
}

QWidget* frmAdres::mainWindow() const {
    return dynamic_cast<QWidget*>(mainList());
}

void frmAdres::showError(const QString& procedure, const QString& description) {
    ShowErrorBox(AdoError::kProviderFailed, description, kFrmAdresSource, procedure);
}

void frmAdres::LoadAdres() {
    if (!oNav)
        return;
    // The card's key is the navigator's current key while no row has filled it: a card bound to no stored
    // address must not pass on the key of the address it showed before.
    oNav->setCurrentKey(ID.value);
    oNav->SetNavigation(
        this, {.cmdNew = cmdNew, .cmdDelete = cmdDelete, .cmdEdit = cmdEdit, .cmdSave = cmdSave, .cmdUndo = cmdUndo},
        AddressStore::cardQuery(ID), QStringLiteral("AdresID"), false, true, false);
}

// ---- The navigator's events ----

void frmAdres::oNav_RecordsLoaded() {
    // A card of a row of the address stays the only window to work in until it closes, as when it was opened.
    setEnabled(!ChildCard::openCard());
    LoadHuidigAdresgegevens();
    if (MainListWindow* main = mainList())
        if (main->listedCount() > 0)
            EnableTabs(true);
    // The ticks are read afresh for every row loaded, so that a save writes them only to the row they came from.
    if (tabAdres->selectedKey() != QLatin1String("Selecties"))
        LoadSelectieVelden();
    tabAdres_TabSelected(tabAdres->selectedKey());
    const bool mayEdit = userMay(&clsUser::bEdit);
    setButtonEnabled(cmdSave, mayEdit);
    // What cannot be saved cannot be changed: the copies write into the address blocks as typing does.
    for (ZirbButton* copy : {cmdCopyPostadres, cmdCopyBezoekadres, cmdCopyAfleveradres})
        setButtonEnabled(copy, mayEdit);
    chkBedrijf_Click();
}

void frmAdres::oNav_NewClicked() {
    chkBedrijf->setChecked(g_clsConfig && g_clsConfig->ZakelijkGebruik);
    TextInput[AddressInput::Land]->setText(g_clsConfig ? g_clsConfig->Land : QString());
    tabAdres->selectKey(QStringLiteral("Adres"));
    TextInput[AddressInput::Voornaam]->setFocus();
    clearSelectieTicks();
    EnableTabs(false);
}

void frmAdres::oNav_VoorUpdateForm() {
    RemoveClearedBirthdayAppointment();
}

void frmAdres::oNav_VoorRecordVerwijderd() {
    RemoveBirthdayAppointment();
}

void frmAdres::oNav_VoorOpslaanRecord() {
    m_bSavingNew = oNav->isNewRecord();
    m_birthdayStored = BirthdayStep::stored(m_bSavingNew ? nullptr : oNav->records());
}

void frmAdres::oNav_RecordOpgeslagen() {
    MainListWindow* main = mainList();
    // Decided by the row just written, not by the main window's flag: a cancelled new address leaves that set.
    const bool savedNew = std::exchange(m_bSavingNew, false);
    if (main)
        main->setNewRecord(false);
    if (savedNew) {
        // The saved address is the card's own now: the list's follow of its move to the new row, however late it
        // comes, finds the card on it and binds nothing again under a command already working on the row.
        ID = oNav->newKey<AddressKey>();
        if (main)
            main->selectKey(ID);
        EnableTabs(true);
    } else if (main) {
        main->readListPageAgain();
        // The redrawn page is no move: the card stays on the address just saved, wherever the list stands.
        main->stopRowFollower();
    }
    LoadHuidigAdresgegevens();
    // A failed appointment has shown its box; the card is enabled again all the same, so that the user can go on.
    SaveBirthday();
    CheckTab();
    setEnabled(true);
}

void frmAdres::oNav_RecordVerwijderd() {
    if (MainListWindow* main = mainList())
        main->reloadList();
}

void frmAdres::oNav_FormCanceled() {
    if (!ID.isValid())
        oNav->cmdNew_Click();
    else
        showHeaderLines(); // emptied with the rest when the new address was started
    LoadSelectieVelden();
    EnableTabs(true);
}

void frmAdres::LoadDetails() {
    const RecordSet* row = oNav ? oNav->records() : nullptr;
    if (!row || oNav->isNewRecord() || row->bof() || row->eof())
        return;
    LoadSelectieVelden();
    showHeaderLines();
}

// ---- Header lines ----

QString frmAdres::storedText(const ZirbText* input) const {
    const RecordSet* row = oNav ? oNav->records() : nullptr;
    const std::optional<QString> field = ControlTag::of(input).binding();
    const int index = row && field ? row->fieldIndex(*field) : -1;
    if (index < 0 || oNav->isNewRecord() || row->bof() || row->eof())
        return input->text();
    return FieldText::shown(row->fields().at(index), row->value(index), false);
}

void frmAdres::showHeaderLines() {
    // The numbers as stored: after a refused save the inputs still hold what was not stored.
    txtHuidigContact->setText(QStringLiteral("T1: ") + storedText(Telefoon1) + QStringLiteral("  M: ") +
                              storedText(GSM) + QStringLiteral("  T2: ") + storedText(Telefoon2) +
                              QStringLiteral("  F: ") + storedText(Fax));
    txtHuidigAdres->setText(Adresnaam->text());
    ZirbDrop_Changed();
    for (ZirbText* line : {txtHuidigAdres, txtHuidigContact}) {
        QFont font = line->textFont();
        font.setPointSizeF(13);
        font.setBold(false);
        line->setTextFont(font);
    }
}

void frmAdres::LoadHuidigAdresgegevens() {
    showHeaderLines();
    setButtonEnabled(cmdEdit, userMay(&clsUser::bEdit));
    LoadActie();
    LoadContact();
    LoadContactpersonen();
    restoreSubListWidths();
}

void frmAdres::restoreSubListWidths() {
    for (const char* name : kSubListGrids)
        if (auto* grid = findChild<ZirbFlexPager*>(QLatin1String(name)))
            ListColumns::restoreWidths(*grid->grid());
}

void frmAdres::SaveGridWidths() {
    for (const char* name : kSubListGrids)
        if (auto* grid = findChild<ZirbFlexPager*>(QLatin1String(name)))
            ListColumns::saveWidths(*grid->grid());
}

// ---- Buttons ----

void frmAdres::cmdSave_Click() {
    // Disabled until the save has ended.
    setEnabled(false);
}

void frmAdres::cmdNew_Click() {
    if (MainListWindow* main = mainList())
        main->setNewRecord(true);
    clearSelectieTicks();
}

// The address as the card shows it, typed changes included, on one label of the DYMO LabelWriter, printed from the
// label writer's own print dialog over the card.
void frmAdres::cmdPrintLabel_Click() {
    DymoAddress shown;
    shown.adresnaam = Adresnaam->text();
    shown.contactpersoon = TextInput[AddressInput::Contactpersoon]->text();
    shown.geslacht = Geslacht->text();
    shown.bedrijf = chkBedrijf->isChecked() ? QStringLiteral("X") : QString();
    shown.postadres = TextInput[AddressInput::Postadres]->text();
    shown.postcode = TextInput[AddressInput::Postcode]->text();
    shown.plaats = TextInput[AddressInput::Plaats]->text();
    shown.land = TextInput[AddressInput::Land]->text();
    DymoLabelJob::printOne(
        ID.value, [&](DymoLabelJob& job) { return job.print(shown, this); },
        [this](bool printing) { setLabelPrinting(printing); }, kFrmAdresSource, QStringLiteral("cmdPrintLabel_Click"));
}

void frmAdres::cmdMail_Click() {
    const QString address = TextInput[AddressInput::Email]->text();
    SendCardMail(address, address);
}

void frmAdres::cmdStamkaart_Click() {
    // An address not stored yet has no record card; the one of the address shown before is not its card.
    if (oNav && oNav->isNewRecord()) {
        MsgBox(g_sMsgAdresEerstOpslaan, Vb::Information, g_sMelding);
        return;
    }
    showRecordCard(WindowName::rptAdres, Memo->toPlainText(), QStringLiteral("cmdStamkaart_Click"));
}

void frmAdres::showRecordCard(const QString& report, const QString& memo, const QString& procedure) {
    auto* card = Forms::handover<RecordCardWindow>(Forms::load(report));
    // The report releases itself after a failure; its error is read at once.
    if (card && !card->ShowStamkaart(currentKey(), memo))
        ShowErrorBox(long(card->ErrorNumber()), card->ErrorDescription(), kFrmAdresSource, procedure);
}

void frmAdres::cmdToolbar_Click(int Index) {
    Q_UNUSED(Index)
    QWidget* word = Forms::load(WindowName::frmWord);
    if (!word)
        return;
    if (auto* source = Forms::handover<AddressSourceWindow>(word))
        source->chooseSource(TranslateWord(QStringLiteral("Huidig adres")));
    Forms::show(word, Forms::Modality::Modal, mainWindow());
}

// ---- Window ----

void frmAdres::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (vsExtra) {
        vsExtra->setValue(0);
        vsExtra_Change();
    }
    if (!isMinimized())
        tTimerMouse->setEnabled(true);
}

void frmAdres::tTimerMouse_Timer() {
    // A drag of the border is laid out once, after the button is let go.
    if (MouseButtons::current() & Qt::LeftButton)
        return;
    tTimerMouse->stop();
    if (oForm && oForm->resizer())
        oForm->resizer()->ResizeControls(this);
    // The scaled panel of the extra fields may need the scroll bar now, or no longer.
    vsExtra_Change();
    // The scaled lists fitted their columns anew: their widths come back, fitted to the new width.
    restoreSubListWidths();
    SaveGridWidths();
}

void frmAdres::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (std::exchange(m_bShownOnce, true))
        return;
    // The first time without a placement of its own, the card stands centred on its owner.
    if (!ShowOutcome(ReadSetting(SettingKeys::WindowState(objectName()))).isEmpty())
        return;
    if (QWidget* main = MainListWindow::loadedWindow())
        CentreOnOwner(this, main);
}

void frmAdres::closeEvent(QCloseEvent* event) {
    // The user's close box asks about the typing; the program closes the card only after its own question.
    if (unloadModeOf(this) == UnloadMode::ControlMenu && !mayLeaveTyping()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    SaveGridWidths();
    oNav.reset();
    oForm.reset();
}

bool frmAdres::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (!Memo->locked())
                ControlProperty::setBackColor(Memo, kAdresFocusYellow);
            break;
        case QEvent::FocusOut:
            if (!Memo->locked())
                ControlProperty::setBackColor(Memo, kWhite);
            break;
        case QEvent::KeyPress:
            if (oNav && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                         static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)) {
                int keyAscii = -1;
                oNav->m_Form_KeyPress(keyAscii);
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_frmAdres.cpp"
