/*
 * Builds a search tool window and runs searches in it. The constructor lays out the criterion
 * inputs, the hit-count box and a hidden grid in twips. It wires Return, lookup validation and the
 * reset button to Load_Resultaat, and double-click or Return in the grid to chooseHit.
 * Load_Resultaat builds a SearchStatement from the query, column and criteria given by setSearch,
 * opens it on the program connection and hands the records to fillGrid. chooseHit finds the chosen
 * key in the navigator's record set, refills its window and unloads this one. Closing stores the
 * hit count and hands the focus back to the navigator's window.
 */
#include "framework/frmZoekRecord.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "core/mdlText.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/GridHelpers.h"
#include "framework/MainListWindow.h"
#include "framework/SearchStatement.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowNames.h"
#include "framework/clsNavigation.h"
#include "platform/db/AdoError.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/ValidateWatch.h"
#include "platform/vb/VbText.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {
const QString kFrmZoekRecordSource = WindowName::frmZoekRecord;
constexpr int kHitRowHeight = 400;
constexpr int kLeftCentre = 1; // column alignment: left, centred vertically

QRect twips(int left, int top, int width, int height) {
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& where) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(palette);
    l->setGeometry(where);
    return l;
}
} // namespace

frmZoekRecord::frmZoekRecord(QWidget* parent) : QWidget(parent) {
    setObjectName(WindowName::frmZoekRecord);
    setProperty("Tag", QStringLiteral("Zoekscherm"));
    setWindowTitle(QStringLiteral("Zoeken"));
    // A tool window: a fixed border, no minimise or maximise button, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixelsX(10065), twipsToPixelsY(7920));

    lblZoekTextbox = label(this, "lblZoekTextbox", QStringLiteral("Zoekcriteria"), twips(240, 120, 2235, 255));
    txtVeld = new QLineEdit(this);
    txtVeld->setObjectName(QStringLiteral("txtVeld"));
    txtVeld->setFrame(false);
    txtVeld->setGeometry(twips(240, 360, 2295, 255));
    cmdResetZoekcriteria = new ZirbButton(this);
    cmdResetZoekcriteria->setObjectName(QStringLiteral("cmdResetZoekcriteria"));
    cmdResetZoekcriteria->setCaption(QStringLiteral("Reset criteria"));
    cmdResetZoekcriteria->setGeometry(twips(2640, 360, 1635, 255));
    lblZoekCombo = label(this, "lblZoekCombo", QStringLiteral("Keuzelijst"), twips(4320, 120, 3015, 255));
    lblZoekCombo->hide();
    cmbZoek = new ZirbDrop(this);
    cmbZoek->setObjectName(QStringLiteral("cmbZoek"));
    cmbZoek->setGeometry(twips(4380, 360, 3375, 255));
    cmbZoek->setProperty("Tag", QStringLiteral("|SoortdagenID|#SELECT Id, Soortdag FROM tblSoortDagen#"));
    cmbZoek->setFirstColumnIndex(true);
    cmbZoek->setSeperator(QString());
    LBL1 = label(this, "LBL", QStringLiteral("Aantal zoekresultaten"), twips(7800, 120, 2235, 255));
    // Index 1 makes this label element 1 of the controls named LBL.
    LBL1->setProperty("Index", 1);
    txtAantalRecords = new ZirbText(this);
    txtAantalRecords->setObjectName(QStringLiteral("txtAantalRecords"));
    txtAantalRecords->setGeometry(twips(7800, 360, 1695, 255));
    lblZoekresultaten = label(this, "lblZoekresultaten", QStringLiteral("Zoekresultaten:"), twips(225, 800, 1635, 255));
    lblZoekresultaten->hide();
    lblNoTranslation = label(this, "lblNoTranslation", QStringLiteral("0"), twips(1920, 800, 1395, 255));
    Grid_Zoek = new FlexGrid(this);
    Grid_Zoek->setObjectName(QStringLiteral("Grid_Zoek"));
    Grid_Zoek->setGeometry(twips(240, 1080, 9675, 6585));
    Grid_Zoek->hide();

    // Return in the criterion box is caught in eventFilter before the line edit handles it.
    txtVeld->installEventFilter(this);
    connect(cmdResetZoekcriteria, &ZirbButton::Click, this, &frmZoekRecord::cmdResetZoekcriteria_Click);
    connect(txtAantalRecords, &ZirbText::KeyPress, this, &frmZoekRecord::txtAantalRecords_KeyPress);
    connect(Grid_Zoek, &FlexGrid::DblClick, this, &frmZoekRecord::chooseHit);
    connect(Grid_Zoek, &FlexGrid::GotFocus, this, &frmZoekRecord::Grid_Zoek_GotFocus);
    // Character 13 is a carriage return, so Return in the grid picks the current hit, as a
    // double-click does.
    connect(Grid_Zoek, &FlexGrid::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii == 13)
            chooseHit();
    });
    // Validate fires when the focus leaves the lookup list, so choosing a row searches again;
    // Form_Unload drops this watch first.
    m_cmbZoekValidate = std::make_unique<ValidateWatch>(cmbZoek);
    connect(m_cmbZoekValidate.get(), &ValidateWatch::Validate, this, &frmZoekRecord::cmbZoek_Validate);

    Form_Load();
}

frmZoekRecord::~frmZoekRecord() = default;

void frmZoekRecord::setSearch(clsNavigation* navigator, const GridQuery& query, const QString& column,
                              Criterion criterion) {
    m_navigator = navigator;
    m_query = query;
    m_column = column;
    // Only one criterion input shows at a time; Load_Resultaat later gives the focus to whichever
    // one is visible.
    const bool lookup = criterion == Criterion::Lookup;
    lblZoekCombo->setVisible(lookup);
    cmbZoek->setVisible(lookup);
    lblZoekTextbox->setVisible(!lookup);
    txtVeld->setVisible(!lookup);
}

void frmZoekRecord::Form_Load() {
    m_form = std::make_unique<clsForm>();
    m_form->SetForm(this, false, false, true, false);
    // The count from the last search window, so the user's choice carries over between searches.
    txtAantalRecords->setText(ShowOutcome(ReadSetting(SettingKeys::Zoekresultaten())));
}

void frmZoekRecord::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Form_Unload();
}

void frmZoekRecord::Form_Unload() {
    // The focus leaving the lookup now is no reason to search again.
    m_cmbZoekValidate.reset();
    // The text is stored as typed, valid or not; count checks it again at the next search.
    ShowOutcome(WriteSetting(SettingKeys::Zoekresultaten(), txtAantalRecords->text()));
    // The navigator is held in a QPointer, so a navigator already destroyed reads as null here and
    // is skipped.
    if (m_navigator && m_navigator->window()) {
        m_navigator->window()->activateWindow();
        m_navigator->window()->setFocus();
    }
    m_navigator = nullptr;
    m_form.reset();
}

void frmZoekRecord::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Resize();
}

void frmZoekRecord::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// The window stands a quarter of the main window's width from its left and a fifth of its height from its top.
void frmZoekRecord::Form_Resize() {
    // This also runs on every show and resize; a hidden window or a missing main window leaves the
    // position alone. For example, a main window at (100, 50) with a frame of 800 by 600 puts this
    // window at (300, 170).
    QWidget* main = MainListWindow::loadedWindow();
    if (!main || !isVisible())
        return;
    const QRect area = main->geometry();
    move(area.left() + main->frameGeometry().width() / 4, area.top() + main->frameGeometry().height() / 5);
}

bool frmZoekRecord::count(int* value) const {
    // The pattern allows at most nine digits, so toInt cannot overflow an int. "0" and "000" pass
    // the pattern but fail the test for above 0. Spaces around the number are trimmed first.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,9}$"));
    const QString text = Vb::Trim(txtAantalRecords->text());
    if (!whole.match(text).hasMatch() || text.toInt() <= 0)
        return false;
    *value = text.toInt();
    return true;
}

void frmZoekRecord::Load_Resultaat() {
    // The count goes into the statement: only a whole number above 0 may.
    int hits = 0;
    if (!count(&hits)) {
        MsgBox(g_sMsgAantalZoekresultaten, Vb::Exclamation, g_sMelding);
        // Skipped while the box is not shown, as before the first search has shown the window.
        if (txtAantalRecords->isVisible())
            txtAantalRecords->setFocus();
        return;
    }
    SearchStatement statement;
    statement.sql = m_query.statement();
    statement.sqlValues = m_query.values();
    statement.column = m_column;
    // A lookup applies only while the list shows a text; an empty list means a search by the typed
    // text.
    statement.lookup = !cmbZoek->text().isEmpty();
    statement.lookupByKey = cmbZoek->firstColumnIndex();
    statement.lookupKey = cmbZoek->recordIndex();
    statement.lookupText = cmbZoek->text();
    statement.text = txtVeld->text();
    statement.count = hits;

    Connection* connection = ProgramConnection();
    // With no open connection nothing is searched, and the grid keeps its last hits.
    if (!connection || !connection->isOpen()) {
        ShowErrorBox(3704, QStringLiteral("Operation is not allowed when the object is closed."), kFrmZoekRecordSource,
                     QStringLiteral("Load_Resultaat"));
        return;
    }
    const SearchStatement::Bound search = statement.build();
    RecordSet found(*connection);
    // A refused statement leaves the grid, the count label and the criteria as they were.
    if (!found.open(search.sql, search.values)) {
        ShowErrorBox(AdoError::kCommandFailed, found.lastError(), kFrmZoekRecordSource,
                     QStringLiteral("Load_Resultaat"));
        return;
    }
    lblNoTranslation->setText(QString::number(found.recordCount()));
    fillGrid(found);
    found.close();

    // Only the first successful search shows the window, modeless over the main window; later
    // searches reuse it.
    if (!isVisible())
        Forms::show(this, Forms::Modality::Modeless, MainListWindow::loadedWindow());
    if (cmbZoek->isVisible())
        cmbZoek->setFocus();
    else
        txtVeld->setFocus();
    TranslateForm(this);
    // The current cell goes back to the top left; Grid_Zoek_GotFocus moves it onto the first hit
    // when the grid gets the focus.
    Grid_Zoek->setRow(0);
    Grid_Zoek->setCol(0);
}

// Lays out the grid in rows and columns. Row 0 holds "table.field" and is hidden, row 1 holds the
// field names, and each row from 2 on holds one hit. Column 0 holds the record key and is hidden.
// The row count is hits + 2 but at least 3: 5 hits give 7 rows and no hits give 3, which keeps one
// row below the two fixed ones.
void frmZoekRecord::fillGrid(RecordSet& hits) {
    const QList<Field>& fields = hits.fields();
    const int fieldCount = int(fields.size());
    const int recordCount = hits.recordCount();
    Grid_Zoek->clear();
    Grid_Zoek->setRedraw(false);
    Grid_Zoek->setCols(fieldCount);
    Grid_Zoek->setFixedCols(1);
    Grid_Zoek->setRows(qMax(recordCount + 2, 3));
    Grid_Zoek->setFixedRows(2);
    for (int c = 0; c < fieldCount; ++c) {
        Grid_Zoek->setTextMatrix(0, c, fields[c].baseTable + QLatin1Char('.') + fields[c].name);
        Grid_Zoek->setTextMatrix(1, c, fields[c].name);
        Grid_Zoek->setColAlignment(c, kLeftCentre);
    }
    int row = 2;
    for (hits.moveFirst(); !hits.eof(); hits.moveNext(), ++row) {
        for (int c = 0; c < fieldCount; ++c) {
            const Variant value = hits.value(c);
            if (!value.isNull())
                Grid_Zoek->setTextMatrix(row, c, value.toString());
        }
        Grid_Zoek->setRowHeight(row, kHitRowHeight);
    }
    // Only the field names show as headings; the key column is hidden.
    Grid_Zoek->setRowHeight(0, 0);
    Grid_Zoek->setColWidth(0, 0);
    if (fieldCount > 1)
        FG_AutosizeCols(*Grid_Zoek, 1, -1, false);
    // With no hits the grid and its heading hide; the count label still shows 0.
    Grid_Zoek->setVisible(recordCount > 0);
    lblZoekresultaten->setVisible(recordCount > 0);
    Grid_Zoek->setRedraw(true);
}

void frmZoekRecord::chooseHit() {
    // The key comes from the hidden column 0 of the current row; a row without a numeric key does
    // nothing.
    const QString key = Grid_Zoek->textMatrix(Grid_Zoek->row(), 0);
    if (!SearchStatement::isNumber(key) || !m_navigator || !m_navigator->records())
        return;
    RecordSet* records = m_navigator->records();
    if (records->fields().isEmpty())
        return;
    // The position is saved because a failed find may leave the record set elsewhere; it is
    // restored only when it was above 0.
    const int before = records->absolutePosition();
    // Keys compare as numbers: the record set's first field holds numbers.
    const QString criterion =
        BracketName(records->fields().first().name) + QLatin1Char('=') + numberToSql(key.trimmed().toDouble());
    if (!records->find(criterion, 0, true, RecordSet::FindStart::First)) {
        if (before > 0)
            records->setAbsolutePosition(before);
        MsgBox(g_sMsgRecordNietGevonden, Vb::Exclamation, g_sMelding);
        return;
    }
    // The navigator's window shows the found record before this window unloads.
    m_navigator->FillForm();
    Forms::unload(this);
}

void frmZoekRecord::Grid_Zoek_GotFocus() {
    // The focus moves to the first hit and the first visible column, away from the hidden heading
    // row and key column, when these exist.
    if (Grid_Zoek->row() < 2 && Grid_Zoek->rows() > 2)
        Grid_Zoek->setRow(2);
    if (Grid_Zoek->col() == 0 && Grid_Zoek->cols() > 1)
        Grid_Zoek->setCol(1);
}

void frmZoekRecord::cmdResetZoekcriteria_Click() {
    // Both criteria are emptied, so the search runs on the query alone, up to the count.
    txtVeld->clear();
    cmbZoek->setText(QString());
    Load_Resultaat();
}

void frmZoekRecord::cmbZoek_Validate() {
    // Choosing from the lookup empties the typed text, so only one criterion applies.
    txtVeld->clear();
    Load_Resultaat();
}

void frmZoekRecord::txtAantalRecords_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) {
        // Zeroing the character stops the box from handling Return itself.
        KeyAscii = 0;
        Load_Resultaat();
    }
}

bool frmZoekRecord::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtVeld && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter search; returning true keeps the key from
        // reaching the line edit.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Load_Resultaat();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_frmZoekRecord.cpp"
