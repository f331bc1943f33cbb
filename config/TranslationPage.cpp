/*
 * Builds the "Vertaling" page's controls on the given frame, placed in twips, and wires the grid,
 * the code box and the buttons to their handlers. The grid is filled from TranslationStore's
 * statement over the Talen list. A key press or double click on a language cell starts an edit
 * through the dialog, and the clsEditControl given in attachEditor signals ctlInput_Opslaan to
 * write that cell. Adding or deleting a language changes the table's columns first, then the Talen
 * item through storeTalen, then the drop list, and finally asks the dialog to show the page again.
 * m_addedCode holds the code box's last accepted text, so holdsTyping can tell a code that was
 * typed but not added.
 */
#include "config/TranslationPage.h"

#include "config/ConfigControls.h"
#include "config/ProgramStart.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/LanguageCodes.h"
#include "core/SettingKeys.h"
#include "core/SqlNames.h"
#include "core/SystemItems.h"
#include "core/TranslationStore.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "framework/GridHelpers.h"
#include "framework/MainListWindow.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowHelpers.h"
#include "framework/clsEditControl.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VirtualKey.h"

#include <QApplication>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using namespace ConfigControls;

namespace {
constexpr int kLanguageColumn = 2; // columns 0 and 1 hold the key and the Dutch text

} // namespace

TranslationPage::TranslationPage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblTaal", QStringLiteral("Taal"), 120, 120, 600);
    txtTaal = text(frame, "txtTaal", 720, 120, 600, QStringLiteral("*Verplicht*"));
    txtTaal->setMaxLength(3);
    cmdNewTaal = button(frame, "cmdNewTaal", QStringLiteral("Toevoegen"), 1440, 120, 1440,
                        QStringLiteral("Taal toevoegen"), QStringLiteral("Taal toegevoegd."));
    label(frame, "lblTaalKiezen", QStringLiteral("Taal kiezen"), 3480, 120, 1200);
    cmbTaal = drop(frame, "cmbTaal", 4680, 120, 1200, QStringLiteral("*Verplicht*"));
    cmdSaveTaal = button(frame, "cmdSaveTaal", QStringLiteral("Taal instellen"), 6000, 120, 1800,
                         QStringLiteral("Taal instellen"), QStringLiteral("Programma moet worden herstart."));
    cmdDeleteTaal = button(frame, "cmdDeleteTaal", QStringLiteral("Verwijderen"), 7920, 120, 1440,
                           QStringLiteral("Taal verwijderen"), QStringLiteral("Taal verwijderen?"));

    Grid_Vertaling = new FlexGrid(frame);
    Grid_Vertaling->setObjectName(QStringLiteral("Grid_Vertaling"));
    Grid_Vertaling->setGeometry(twipsRectToPixels(120, 540, 10395, 5055));
    txtInput = new QLineEdit(frame);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    // txtInput stays hidden here; attachEditor hands it to the edit control together with the
    // grid.
    txtInput->hide();
    lblRecords = label(frame, "lblRecords", QString(), 120, 5700, 3000);
    // The Tag marks the count label as a text that form translation must leave alone, since it
    // only ever shows a number.
    lblRecords->setProperty("Tag", QStringLiteral("*notranslation*"));
    cmdDeleteRow = button(frame, "cmdDeleteRow", QStringLiteral("Verwijderen"), 9075, 5700, 1440,
                          QStringLiteral("Regel verwijderen"), QStringLiteral("Regel verwijderen?"));

    connect(Grid_Vertaling, &FlexGrid::KeyPress, this, &TranslationPage::Grid_Vertaling_KeyPress);
    connect(Grid_Vertaling, &FlexGrid::DblClick, this, &TranslationPage::Grid_Vertaling_DblClick);
    connect(Grid_Vertaling, &FlexGrid::SelChange, this, &TranslationPage::Grid_Vertaling_SelChange);
    connect(txtTaal, &ZirbText::KeyPress, this, &TranslationPage::txtTaal_KeyPress);
    connect(cmdDeleteRow, &ZirbButton::Click, this, &TranslationPage::cmdDeleteRow_Click);
    connect(cmdNewTaal, &ZirbButton::Click, this, &TranslationPage::cmdNewTaal_Click);
    connect(cmdDeleteTaal, &ZirbButton::Click, this, &TranslationPage::cmdDeleteTaal_Click);
    connect(cmdSaveTaal, &ZirbButton::Click, this, &TranslationPage::cmdSaveTaal_Click);
    // The box's starting text becomes the baseline, so holdsTyping is false until something is
    // typed into it.
    m_addedCode = txtTaal->text();
}

void TranslationPage::LoadGridVertaling() {
    // Without the program's connection the grid keeps whatever it showed before.
    Connection* db = ProgramConnection();
    if (!db)
        return;
    LoadGrid(*Grid_Vertaling, TranslationStore(*db).gridStatement(g_clsConfig->Talen));
    // Only columns with no stored width are fitted, so widths the user set and saveGridLayout kept
    // are left as they are.
    fitColumns(ColumnsWithoutStoredWidth(*Grid_Vertaling));
    // Without texts the grid still has its one empty data row.
    int texts = Grid_Vertaling->rows() - 2;
    // The count leaves out two rows that hold no text. A single data row with an empty key is the
    // placeholder: rows() of 3 with textMatrix(2, 0) empty gives 0.
    if (texts == 1 && Grid_Vertaling->textMatrix(2, 0).isEmpty())
        texts = 0;
    // qMax keeps a grid with fewer than two rows from showing a negative count.
    lblRecords->setText(QString::number(qMax(texts, 0)));
}

// A column whose width the user has not set yet takes the width of its texts, up to half the grid, so that a
// source and its translation always stand side by side; room left to the right is shared out among them.
void TranslationPage::fitColumns(QList<int> columns) {
    FlexGrid& grid = *Grid_Vertaling;
    columns.removeAll(0); // the hidden key
    if (columns.isEmpty())
        return;
    // room is the grid's inner width in twips: the frame on both sides and a vertical scroll bar's
    // width are taken off, whether or not a scroll bar shows.
    const int room =
        grid.twipsFromPixels(grid.width() - 2 * grid.frameWidth() - grid.verticalScrollBar()->sizeHint().width());
    // used starts with the widths of the columns that are not being fitted, from column 1 on;
    // column 0 is never counted.
    int used = 0;
    for (int c = 1; c < grid.cols(); ++c)
        if (!columns.contains(c))
            used += grid.colWidth(c);
    for (const int c : std::as_const(columns)) {
        FG_AutosizeCols(grid, c, c);
        // Each fitted column is capped at half the room: with room 10000, a text 7000 wide gets
        // 5000.
        grid.setColWidth(c, qMin(grid.colWidth(c), room / 2));
        used += grid.colWidth(c);
    }
    // When the fitted and fixed columns already fill or overflow the room, nothing is shared out.
    const int spare = room - used;
    if (spare <= 0)
        return;
    // Spare room is split evenly and the remainder goes to the last fitted column: 1003 twips over
    // three columns gives 334, 334 and 335.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int c = columns.at(i);
        const int share = spare / int(columns.size()) + (i == columns.size() - 1 ? spare % int(columns.size()) : 0);
        grid.setColWidth(c, grid.colWidth(c) + share);
    }
}

bool TranslationPage::onTranslationCell() const {
    // The column must be a language column, from column 2 on, and the row must not be fixed, so
    // the key and Dutch columns are never edited here.
    return Grid_Vertaling->col() >= kLanguageColumn && Grid_Vertaling->row() >= Grid_Vertaling->fixedRows();
}

void TranslationPage::Grid_Vertaling_KeyPress(int& KeyAscii) {
    // The typed key is handed to the dialog so the edit starts with it; on other cells the handler
    // does nothing.
    if (onTranslationCell())
        m_dialog.startTranslationEdit(KeyAscii);
}

void TranslationPage::Grid_Vertaling_DblClick() {
    // A double click starts the edit with key 0, that is, with no typed character.
    if (onTranslationCell())
        m_dialog.startTranslationEdit(0);
}

void TranslationPage::Grid_Vertaling_SelChange() {
    // This only acts while the grid itself has focus. The selection is then narrowed to the
    // current cell alone.
    if (QApplication::focusWidget() != Grid_Vertaling || !Grid_Vertaling->selectionModel())
        return;
    const QModelIndex current = Grid_Vertaling->currentIndex();
    if (current.isValid())
        Grid_Vertaling->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

void TranslationPage::ctlInput_Opslaan() {
    Connection* db = ProgramConnection();
    // Without a connection, or when the user is no administrator, the edit is not written;
    // administratorMayOrSay is given the text to use for that refusal.
    if (!db || !administratorMayOrSay("De vertaling is niet opgeslagen."))
        return;
    const FlexGrid& grid = *Grid_Vertaling;
    // A current row among the fixed rows holds no translation, so nothing is written.
    if (grid.row() < grid.fixedRows())
        return;
    // The column's name in row 0 came from the table; the store writes only into a language column it has.
    if (TranslationStore(*db)
            .setTranslation(grid.textMatrix(0, grid.col()), grid.textMatrix(grid.row(), 1), grid.text())
            .value)
        m_dialog.markTranslationChanged();
}

void TranslationPage::txtTaal_KeyPress(int& KeyAscii) {
    // Small letters become capitals: 'e' (101) minus 32 gives 'E' (69). Capitals and Backspace
    // pass unchanged, and any other key becomes 0. With the box's limit of 3, a code is at most
    // three capitals.
    if (KeyAscii >= 'a' && KeyAscii <= 'z')
        KeyAscii -= 'a' - 'A';
    else if (KeyAscii != VirtualKey::Backspace && !(KeyAscii >= 'A' && KeyAscii <= 'Z'))
        KeyAscii = 0;
}

void TranslationPage::cmdDeleteRow_Click() {
    const char* notDone = "De tekst is niet verwijderd.";
    if (!administratorMayOrSay(notDone))
        return;
    FlexGrid& grid = *Grid_Vertaling;
    // An empty current cell or a fixed row deletes nothing and shows no message.
    if (grid.text().isEmpty() || grid.row() < grid.fixedRows())
        return;
    if (MsgBox(DeleteQuestion(cmdDeleteRow->tag(), {grid.textMatrix(grid.row(), 1)}),
               Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) != Vb::Yes)
        return;
    // The Dutch text is taken before the transaction starts; removeText is given that text, not
    // the row's key.
    const QString source = grid.textMatrix(grid.row(), 1);
    // The removal runs as administrator in a transaction. The grid row is removed, and the dialog
    // told, only when the outcome is Written.
    if (writtenAsAdministrator(notDone, QStringLiteral("cmdDeleteRow_Click"), [&](Connection& inTransaction) {
            return CheckedWrite::ofStore(TranslationStore(inTransaction).removeText(source));
        }) != CheckedWrite::Kind::Written)
        return;
    grid.removeItem(grid.row());
    m_dialog.markTranslationChanged();
}

void TranslationPage::showLanguages() {
    // The drop list is refilled from Talen before the program's language is set as its text.
    fillLanguageList();
    cmbTaal->setText(g_clsConfig->sLanguage);
}

void TranslationPage::attachEditor(clsEditControl& editor) {
    editor.SetGridEditControl(Grid_Vertaling, txtInput);
    // Each save signal from the editor writes the current cell through ctlInput_Opslaan.
    connect(&editor, &clsEditControl::Opslaan, this, &TranslationPage::ctlInput_Opslaan);
}

void TranslationPage::saveGridLayout() {
    SaveGridLayout(*Grid_Vertaling);
}

void TranslationPage::fillLanguageList() {
    cmbTaal->ClearList();
    for (const QString& code : LanguageCodes::codes(g_clsConfig->Talen))
        cmbTaal->AddItem(code);
}

void TranslationPage::storeTalen(const QString& talen) {
    // The in-memory list always changes. The tblSystem item is written only when there is a
    // connection, and the result of that write is discarded.
    g_clsConfig->Talen = talen;
    if (Connection* db = ProgramConnection())
        (void)SystemItems(*db).write({{QStringLiteral("Talen"), Variant(talen)}});
}

bool TranslationPage::holdsTyping() const {
    return txtTaal->text() != m_addedCode;
}

bool TranslationPage::saveTyping() {
    // Tries to add the typed code. The typing counts as saved only when the add succeeded and
    // moved m_addedCode to the box's text.
    cmdNewTaal_Click();
    return !holdsTyping();
}

void TranslationPage::cmdNewTaal_Click() {
    if (!administratorMayOrSay("De taal is niet toegevoegd."))
        return;
    // The code is read as it stands; txtTaal_KeyPress lets only capitals and Backspace in by
    // typing.
    const QString code = txtTaal->text();
    // A code that cannot be one (none typed, small letters, a keyword) is refused with the rule of codes.
    if (!LanguageCodes::isCode(code) || !SqlNames::isNewColumnName(code)) {
        MsgBox(g_sMsgTaalcodeRegel, Vb::Exclamation, g_sMelding);
        txtTaal->setFocus();
        return;
    }
    // A code that is part of the list is refused as the list stands, EN beside ENG included.
    if (g_clsConfig->Talen.contains(code, Qt::CaseSensitive)) {
        MsgBox(g_sMsgItemBestaat, Vb::Information, g_sMelding);
        txtTaal->setFocus();
        return;
    }
    // The column is added to the table before Talen changes, so a failed add leaves the list and
    // the drop list as they were.
    Connection* db = ProgramConnection();
    if (!db || !TranslationStore(*db).addLanguage(code)) {
        MsgBox(g_sMsgActieMislukt, Vb::Exclamation, g_sMelding);
        txtTaal->setFocus();
        return;
    }
    storeTalen(LanguageCodes::append(g_clsConfig->Talen, code));
    // The added code becomes the new baseline, so the box no longer counts as holding typing.
    m_addedCode = code;
    cmbTaal->AddItem(code);
    // The drop list keeps showing the program's language, not the code just added.
    cmbTaal->setText(g_clsConfig->sLanguage);
    m_dialog.showPageAgain(QStringLiteral("Vertaling"));
    // cmdNewTaal's tag supplies the confirmation text.
    MsgBox(cmdNewTaal->tag(), Vb::Information, g_sMelding);
}

void TranslationPage::cmdDeleteTaal_Click() {
    const char* notDone = "De taal is niet verwijderd.";
    if (!administratorMayOrSay(notDone))
        return;
    const QString code = cmbTaal->text();
    // An empty choice gets the "no item" message.
    if (code.isEmpty()) {
        MsgBox(g_sMsgGeenItem, Vb::Information, g_sMelding);
        return;
    }
    // Dutch is the program's own language: its column is never removed.
    if (code == QLatin1String("NL") || !LanguageCodes::isCode(code))
        return;
    // The question starts with the code followed by the translated word for removing and a
    // question mark. It then warns that all translations in that language go.
    const QString question =
        DeleteQuestion(code + QLatin1Char(' ') + TranslateWord(QStringLiteral("verwijderen")) + QLatin1Char('?'),
                       {TranslateWord(QStringLiteral("Alle vertalingen in deze taal worden verwijderd."))});
    if (MsgBox(question, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) != Vb::Yes)
        return;
    const CheckedWrite::Kind removed =
        writtenAsAdministrator(notDone, QStringLiteral("cmdDeleteTaal_Click"), [&](Connection& inTransaction) {
            // A false from removeLanguage is mapped to RowChanged, so the failure message below
            // shows for it alone.
            return TranslationStore(inTransaction).removeLanguage(code)
                       ? WriteResult{WriteResult::Kind::Written, 0, QString()}
                       : WriteResult{WriteResult::Kind::RowChanged, 0, QString()};
        });
    if (removed == CheckedWrite::Kind::RowChanged)
        MsgBox(g_sMsgActieMislukt, Vb::Exclamation, g_sMelding);
    // Only a written removal changes Talen and the drop list.
    if (removed != CheckedWrite::Kind::Written)
        return;
    storeTalen(LanguageCodes::remove(g_clsConfig->Talen, code));
    fillLanguageList();
    // Removing the program's own language falls back to NL in memory, in the drop list and in the
    // stored setting. Removing any other language leaves the drop list with no choice.
    if (code == g_clsConfig->sLanguage) {
        cmbTaal->setText(QStringLiteral("NL"));
        g_clsConfig->sLanguage = QStringLiteral("NL");
        ShowOutcome(WriteSetting(SettingKeys::Language(), QStringLiteral("NL")));
    } else {
        cmbTaal->setText(QString());
    }
    m_dialog.showPageAgain(QStringLiteral("Vertaling"));
}

void TranslationPage::cmdSaveTaal_Click() {
    const QString code = cmbTaal->text();
    if (code.isEmpty()) {
        MsgBox(g_sMsgGeenItem, Vb::Information, g_sMelding);
        return;
    }
    // Without the updater file the handler returns at once, with no message and nothing stored.
    if (!QFileInfo(UpdaterPath()).isFile())
        return;
    if (MsgBox(cmdSaveTaal->tag(), Vb::OKCancel | Vb::Information, g_sMelding) != Vb::OK)
        return;
    // The program starts again in the language: what was typed in its windows is asked about first.
    if (!askEveryWindowAboutTyping())
        return;
    // The stored language is read first, so it can be written back if the restart does not happen.
    const QString before = ShowOutcome(ReadSetting(SettingKeys::Language()));
    ShowOutcome(WriteSetting(SettingKeys::Language(), code));
    // The program ends only once the updater runs to start it again; otherwise it stays as it was.
    if (!RestartProgram()) {
        askAboutTypingAgain();
        ShowOutcome(WriteSetting(SettingKeys::Language(), before));
        MsgBox(g_sMsgActieMislukt, Vb::Exclamation, g_sMelding);
        return;
    }
    // The program ends through the main list window's quit timer, not inside this handler.
    EnableMainTimer(MainListWindow::Timer::Quit);
}

#include "moc_TranslationPage.cpp"
