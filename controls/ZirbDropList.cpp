// The list engine of ZirbDrop: opening the list, loading it from its query, the type-ahead step, and the rows
// added one by one.
#include "controls/DropListPlacement.h"
#include "controls/ZirbDrop.h"

#include "controls/ZirbDropQuery.h"
#include "platform/db/AdoError.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/RecordSet.h"
#include "platform/db/SqlClauses.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellRule.h"
#include "platform/ui/GridRedrawPause.h"
#include "platform/ui/GridStripes.h"

#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// The text counts as a number when its trimmed form parses as a double, so " 12 " passes and an
// empty box fails. loadData uses this to run the count query only while the count box does not yet
// hold a number.
bool isNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}
} // namespace

// m_grid is pointed at the list. AddItem and ClearList test m_grid to learn whether the list has
// been set up.
void ZirbDrop::BuildGrid() {
    m_grid = m_list;
}

// Gives an empty list its plain look: no fixed rows or columns, no grid lines, a white background,
// and the scroll bars of the ScrollBars property. openList calls it only for a list with nothing
// loaded; AddItem calls it when it builds the list.
void ZirbDrop::setUpGrid() {
    m_list->setBorderStyle(1);
    m_list->setFixedCols(0);
    m_list->setFixedRows(0);
    m_list->setShowGrid(false);
    QPalette p = m_list->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Window, Qt::white);
    m_list->setPalette(p);
    m_list->setScrollBarsMode(m_scrollBars);
}

// Whatever DropListPlacement::place leaves in rows and width is written back into AantalRijen and
// WidthDropDown, so the next placement starts from it.
void ZirbDrop::PositionGrid() {
    int rows = m_aantalRijen.toInt();
    int width = m_widthDropDown.toInt();
    DropListPlacement::place(this, m_list, window(), rows, width);
    m_aantalRijen = rows;
    m_widthDropDown = width;
}

// A host connection (CNN) is used as it is. Otherwise the control keeps a connection of its own to
// the data source named in the connection string. It replaces that connection only when the data
// source changed or the connection is no longer open. A source that fails to open throws with the
// provider's error.
Connection* ZirbDrop::listConnection() {
    if (m_cnn)
        return m_cnn;
    const QString file = DataSourceOf(m_sConnection);
    if (!m_ownConnection || m_ownConnectionString != file || !m_ownConnection->isOpen()) {
        m_ownConnection = std::make_unique<Connection>();
        m_ownConnectionString = file;
        if (!m_ownConnection->open(file))
            throw VbError(AdoError::kProviderFailed, m_ownConnection->lastError());
    }
    return m_ownConnection.get();
}

// --- opening -----------------------------------------------------------------------------------------------

void ZirbDrop::cmdDropdown_Click() {
    guarded("cmdDropdown_Click", [this] { openList(); });
}

void ZirbDrop::openList() {
    // The event filter follows the control to its current window: it is removed from the former
    // window before it is installed on the new one.
    if (m_form != window()) {
        if (m_form)
            m_form->removeEventFilter(this);
        m_form = window();
        m_form->installEventFilter(this); // a resized form closes the list
    }
    // The button stays disabled while the list is built and placed, and is enabled again once the
    // list shows.
    m_cmdDropdown->setEnabled(false);
    BuildGrid();
    CreateControls();
    PositionGrid();
    // The list is kept hidden while it is filled and placed; it shows at the end.
    m_list->hide();
    // With only a host connection, its path becomes the connection string, so the load condition
    // below can pass.
    if (m_cnn && m_sConnection.isEmpty())
        m_sConnection = m_cnn->path();
    if (m_bDataLoaded) {
        // With FirstColumnIndex, column 0 holds the hidden key, so both the current column and the
        // leftmost column move to 1.
        if (m_firstColumnIndex && m_list->cols() > 1)
            m_list->setCol(1);
        m_list->setLeftCol(m_firstColumnIndex ? 1 : 0);
    } else if (m_list->rows() == 0 || m_list->cols() == 0 || m_list->textMatrix(0, 0).isEmpty()) {
        setUpGrid();
    }
    // The info boxes keep the current choice and the count, but do not lie over the list: there they read as one
    // more row that repeats an item beside a number, which a click does not choose. The list shows its captions;
    // a list of added items has no caption row, and its first row, empty, does not show.
    if (m_list->fixedRows() == 0 && m_list->rows() > 0 && m_list->textMatrix(0, 0).trimmed().isEmpty())
        m_list->setRowHeight(0, 0);
    m_list->setScrollBarsMode(3);
    ResizeColumns();

    const QString typed = m_txtInput->text();
    // The list loads from its query only when there is a query and a connection string, and one of
    // these holds: the text is unchanged since last time, the text is empty, nothing is loaded
    // yet, or nothing has been typed. Otherwise an unchosen value only moves the list onto its
    // row.
    if (!m_sqlSearch.toString().isEmpty() && !m_sConnection.isEmpty() &&
        (typed == m_sLastText || typed.isEmpty() || !m_bDataLoaded || !m_bChosen)) {
        m_sLastText = typed;
        // The first load fills the key field. After that, loads go through the type-ahead step,
        // which adds the typed-text filter.
        if (m_sKeyField.isEmpty())
            LoadData();
        // m_sLastText was just set to the typed text, and the flag is raised, so TimerChange_Timer
        // runs the step at once rather than waiting for a tick.
        m_bTypeAhead = true;
        if (m_bChosen) {
            TimerChange_Timer();
        } else {
            // Nothing typed since the box got its value: the list shows every row, standing on the value's, so that
            // the arrow keys and a click choose among all of them.
            showWholeList(typed);
        }
        m_bDataLoaded = true;
    } else if (!m_bChosen) {
        standOnRowOf(typed);
    }
    // As high as the rows it holds now.
    PositionGrid();
    m_list->show();
    m_list->raise();
    // While the list is open, the up button stands where the drop button was.
    m_cmdDropdown->hide();
    m_cmdDropdown->setEnabled(true);
    m_cmdUp->show();
    m_txtInput->selectAll();
    m_txtInput->setFocus();
}

// --- loading -----------------------------------------------------------------------------------------------

bool ZirbDrop::LoadData() {
    // Without a host connection or a connection string nothing can be queried. The box shows
    // "Loading..." and false is returned, without loadData being called.
    if (!m_cnn && m_sConnection.isEmpty()) {
        if (m_infoBox)
            m_infoBox->setText(QStringLiteral("Loading..."));
        return false;
    }
    return guarded("LoadData", [this] { loadData(); });
}

void ZirbDrop::loadData() {
    if (m_infoBox)
        m_infoBox->setText(QStringLiteral("Loading..."));
    Connection* connection = listConnection();
    QString q = m_sqlSearch.toString();
    // The sort field starts as the query's own ORDER BY text; AutoSort replaces it with the text
    // field below.
    m_sSortField = ZirbDropQuery::sortTail(q);
    // DISTINCT as written in the query. It is forced on at 173 unless the key is shown as a
    // numeric FirstColumnIndex.
    bool distinct = SqlClauses(q).isDistinct();

    ForwardCursor probe(*connection);
    // m_topRecords is passed by reference: a TOP already in the query is read back into it.
    if (!probe.open(ZirbDropQuery::probeText(q, m_hugeAmountOfRecords, m_topRecords)))
        throw VbError(AdoError::kProviderFailed, probe.lastError());
    const QList<Field>& fields = probe.fields();
    // The key field is the base table and the first field's name. For example, base table "Art"
    // and field "Id" give "Art.Id".
    m_sBaseTable = fields.value(0).baseTable;
    // With FirstColumnIndex, column 0 is the hidden key, so a text column of 0 moves to 1.
    if (textColumn() == 0 && m_firstColumnIndex)
        m_tekstKolom = 1;
    // A text column outside the probe's fields stops the load before any list is queried.
    if (textColumn() < 0 || textColumn() >= fields.size())
        throw VbError(AdoError::kItemNotFound,
                      QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                     "name or ordinal."));
    m_sTextField = fields.at(textColumn()).name;
    m_sKeyField = m_sBaseTable + QLatin1Char('.') + fields.at(0).name;
    if (m_autoSort)
        m_sSortField = m_sTextField;
    // For a huge list with a positive TopRecords and no TOP yet, the stored query itself gets the
    // limit. For example, 50 gives "TOP 50" after the SELECT. setSqlSearch also clears
    // m_bDataLoaded.
    if (m_hugeAmountOfRecords && m_topRecords > 0 && !SqlClauses(q).hasTop()) {
        setSqlSearch(ZirbDropQuery::withTopLimit(q, m_topRecords));
        q = m_sqlSearch.toString();
    }
    const int keyType = fields.at(0).type;
    const bool numericKey = keyType == AdoType::Integer || keyType == AdoType::Single || keyType == AdoType::Double ||
                            keyType == AdoType::Numeric;
    // Rows are made distinct unless FirstColumnIndex is on with a numeric key. In that case the
    // query's own choice stands, so two items with the same text keep their own keys.
    if (!(m_firstColumnIndex && numericKey))
        distinct = true;
    probe.close();

    // The query's own ORDER BY stays in the text; AutoSort sorts by the text column instead.
    const QString list = ZirbDropQuery::listText(q, m_filter.sql, distinct);
    RecordSet records(*connection);
    // The type-ahead condition's typed values are bound here in the order of their "?".
    if (!records.open(list, m_filter.values))
        throw VbError(AdoError::kProviderFailed, records.lastError());
    if (m_autoSort && !records.setSort(m_sSortField))
        throw VbError(AdoError::kProviderFailed, records.lastError());
    LoadGrid(*m_list, records, true, true);
    records.close();

    // The count runs over the same filtered list text. Once the box holds a number, later loads,
    // type-ahead ones included, leave it as it is.
    if (m_infoBoxRecordCount && !isNumeric(m_infoBoxRecordCount->text())) {
        ForwardCursor count(*connection);
        if (!count.open(ZirbDropQuery::countText(list), m_filter.values))
            throw VbError(AdoError::kProviderFailed, count.lastError());
        m_infoBoxRecordCount->setText(count.eof() ? QStringLiteral("0")
                                                  : count.value(QStringLiteral("AantalRecords")).toString());
    }
    // This is repeated because the grid can have more than one column only after LoadGrid.
    if (m_list->cols() > 1 && textColumn() == 0 && m_firstColumnIndex)
        m_tekstKolom = 1;
    if (m_infoBox)
        m_infoBox->setText(QString());
}

// Row 0 holds the full field names and is hidden, row 1 holds the captions, and records start at
// row 2. There are max(3, records + 2) rows: 5 records give 7 rows, and none gives 3 rows with one
// empty data row.
void ZirbDrop::LoadGrid(FlexGrid& grid, RecordSet& records, bool bVisible, bool bRedraw) {
    guarded("LoadGrid", [&] {
        // Redraw is paused for the filling. When bRedraw is false, the pause is handed on with
        // leaveToCaller at the end instead of ending here.
        GridRedrawPause pause(grid);
        grid.clear();
        const QList<Field>& fields = records.fields();
        const int fieldCount = int(fields.size());
        grid.setCols(fieldCount);
        if (fieldCount > 1 && m_firstColumnIndex)
            grid.setFixedCols(1);
        grid.setRows(qMax(3, records.recordCount() + 2));
        grid.setFixedRows(2);
        for (int i = 0; i < fieldCount; ++i) {
            grid.setColAlignment(i, 1);
            grid.setTextMatrix(0, i, fields[i].name);
            // The caption is the part after the first dot: "Art.Naam" gives "Naam", and "a.b.c"
            // gives "b". A name without a dot is used whole.
            const QStringList parts = fields[i].name.split(QLatin1Char('.'));
            grid.setTextMatrix(1, i, parts.size() > 1 ? parts.at(1) : fields[i].name);
        }
        int row = 2;
        for (records.moveFirst(); !records.eof(); records.moveNext(), ++row) {
            for (int i = 0; i < fieldCount; ++i)
                GridCellRule::fill(grid, row, i, fields[i], records.value(i));
            grid.setMergeRow(row, false);
        }
        grid.setRowHeightMin(0);
        grid.setRowHeight(0, 0);
        if (grid.cols() > 1 && m_firstColumnIndex)
            grid.setColWidth(0, 0);
        // A two-column result gets a third column of width 0, and column 1 takes the grid's whole
        // width. A one-column result gets a second column of width 0, and column 0 takes the whole
        // width.
        if (grid.cols() == 2) {
            grid.setCols(3);
            grid.setColWidth(1, grid.widthTwips());
            grid.setColWidth(2, 0);
        } else if (grid.cols() < 2) {
            grid.setCols(2);
            grid.setColWidth(0, grid.widthTwips());
            grid.setColWidth(1, 0);
        }
        if (bRedraw)
            StripeGrid(true);
        if (bVisible)
            grid.setVisible(true);
        if (m_firstColumnIndex)
            grid.setColWidth(0, 0);
        ResizeColumns();
        if (!bRedraw)
            pause.leaveToCaller();
    });
}

// --- type-ahead --------------------------------------------------------------------------------------------

void ZirbDrop::TimerChange_Timer() {
    // The step runs only once the text stays the same between two calls and type-ahead is armed.
    // Any change just records the text and waits for the next call.
    const QString typed = m_txtInput->text();
    if (typed != m_sLastText || !m_bTypeAhead) {
        m_sLastText = typed;
        return;
    }
    // The filter is emptied before and after the step, so no typed condition stays for a later
    // LoadData.
    m_filter = {};
    m_timerChange->stop();
    // Type-ahead is disarmed; openList arms it again.
    m_bTypeAhead = false;
    try {
        typeAheadStep();
    } catch (...) {
        // The step carries on past what fails; LoadData shows its own box.
    }
    m_filter = {};
}

void ZirbDrop::showWholeList(const QString& value) {
    // The step sets RecordIndex from the list's first row, so the box's own key is saved here and
    // restored after the step.
    const QVariant key = m_recordIndex;
    m_timerChange->stop();
    m_bTypeAhead = false;
    try {
        typeAheadStep(QString());
    } catch (...) {
        // As in the type-ahead step: LoadData shows its own box.
    }
    // The box keeps its value and key: the list's first row is no choice.
    m_recordIndex = key;
    m_notInList = false;
    if (m_infoBox)
        m_infoBox->setText(value);
    standOnRowOf(value);
}

// Finds the first shown row, of non-zero height below the fixed rows, whose text column equals
// value exactly. The list stands on it with one row above it in view: a match at row 7 puts row 6
// on top. Without a match nothing moves.
void ZirbDrop::standOnRowOf(const QString& value) {
    const int tk = textColumn();
    for (int row = m_list->fixedRows(); row < m_list->rows(); ++row) {
        if (m_list->rowHeight(row) == 0 || m_list->textMatrix(row, tk) != value)
            continue;
        m_list->setRow(row);
        m_list->setTopRow(qMax(m_list->fixedRows(), row - 1));
        return;
    }
}

void ZirbDrop::typeAheadStep() {
    typeAheadStep(m_txtInput->text());
}

void ZirbDrop::typeAheadStep(const QString& typed) {
    const int tk = textColumn();
    // A known key field means the list comes from a query: the step reloads it, narrowed to the
    // typed text.
    if (!m_sKeyField.isEmpty()) {
        m_filter = ZirbDropQuery::typeAheadCondition(m_sTextField, typed);
        LoadData();
        m_filter = {};
        // With free text allowed, anything typed is first counted as not in the list. A row whose
        // text matches it case-insensitively clears this below.
        m_notInList = !m_dropdownlist && !typed.isEmpty();
        if (m_infoBox)
            m_infoBox->setText(QString());
        // The row of that very name, where the list holds one, else the first row: "RefA4" is not "ARefA4".
        const int named = rowNamed(typed, 2);
        const int row = named >= 0 ? named : 2;
        // The row is capped to the last row: an empty result has 3 rows, so this stands on row 2.
        m_list->setRow(qMin(row, m_list->rows() - 1));
        if (named >= 0)
            m_list->setTopRow(qMax(2, named - 1));
        // Column 0 holds the key; an empty key means the row holds no record.
        const QString key = m_list->rows() > row ? m_list->textMatrix(row, 0) : QString();
        if (!key.isEmpty()) {
            const QString candidate = m_list->textMatrix(row, tk);
            if (m_infoBox)
                m_infoBox->setText(candidate);
            if (m_firstColumnIndex)
                m_recordIndex = key;
            if (candidate.compare(typed, Qt::CaseInsensitive) == 0)
                m_notInList = false;
        } else if (!typed.isEmpty() && (!m_infoBox || m_infoBox->text().isEmpty())) {
            m_recordIndex = 0;
            if (!m_dropdownlist)
                m_notInList = true;
        }
        // A drop-down list never reports text as not in the list.
        if (m_dropdownlist)
            m_notInList = false;
        return;
    }
    // Lists filled by AddItem have no key field. They are searched in place, and only when there
    // is no connection string and something was typed.
    m_notInList = false;
    if (m_infoBox)
        m_infoBox->setText(QString());
    if (!m_sConnection.isEmpty() || typed.isEmpty())
        return;
    // A named row wins. Otherwise the first row that contains the text, compared in upper case, is
    // used. For example, with "Appel" before "Peer", typing "pe" stands on "Appel".
    int found = rowNamed(typed, 1);
    const QString wanted = typed.toUpper();
    for (int i = 1; i < m_list->rows() && found < 0; ++i)
        if (m_list->textMatrix(i, tk).toUpper().contains(wanted))
            found = i;
    if (found < 0)
        return;
    m_list->setTopRow(qMax(0, found - 1));
    m_list->setRow(found);
    if (m_infoBox)
        m_infoBox->setText(m_list->textMatrix(found, tk));
}

// An exact match returns at once. Failing that, the first case-insensitive match is used, and -1
// means none or empty text. Rows "refa4" then "RefA4" with "RefA4" typed give the second row.
int ZirbDrop::rowNamed(const QString& typed, int from) const {
    if (typed.isEmpty())
        return -1;
    const int tk = textColumn();
    int other = -1;
    for (int row = from; row < m_list->rows(); ++row) {
        const QString cell = m_list->textMatrix(row, tk);
        if (cell == typed)
            return row;
        if (other < 0 && cell.compare(typed, Qt::CaseInsensitive) == 0)
            other = row;
    }
    return other;
}

// --- rows one by one ---------------------------------------------------------------------------------------

void ZirbDrop::AddItem(QString& r_sItem) {
    // r_sItem is changed in place: with separator ";", the caller's "12;Peer" becomes "12\tPeer".
    guarded("AddItem", [&] {
        const QString seperator = m_seperator.toString();
        if (!seperator.isEmpty())
            r_sItem.replace(seperator, QLatin1String("\t"));
        // The first item fixes the column count: tab count plus one. The list starts with a single
        // empty row 0, so items begin at row 1.
        if (!m_grid) {
            BuildGrid();
            setUpGrid();
            const int cols = int(r_sItem.count(QLatin1Char('\t'))) + 1;
            m_list->setCols(cols);
            m_list->setRows(1);
            // The key column is hidden at width 0, and the text column becomes 1.
            if (cols > 1 && m_firstColumnIndex) {
                m_list->setFixedCols(1);
                m_list->setColWidth(0, 0);
                m_tekstKolom = 1;
            }
        }
        // Only the new row takes its stripe: striping the whole list at every row made a long list fill slowly.
        m_list->addItem(r_sItem);
        GridStripes::stripeRow(*m_grid, m_list->rows() - 1, vbColorToQColor(White));
        showSteps();
        // Row 0 is the empty first row and is not counted: after the first item there are 2 rows
        // and a count of "1".
        const QString count = QString::number(m_list->rows() - 1);
        if (m_infoBox)
            m_infoBox->setToolTip(count);
        if (m_infoBoxRecordCount)
            m_infoBoxRecordCount->setText(count);
    });
}

void ZirbDrop::ClearList() {
    guarded("ClearList", [this] {
        // ClearList leaves one empty row.
        if (m_grid) {
            if (m_infoBoxRecordCount)
                m_infoBoxRecordCount->setText(QString());
            m_grid->setRows(1);
            m_grid->clear();
        }
        // The next openList takes the load branch again.
        m_bDataLoaded = false;
    });
}

// The argument is ignored; a refresh only clears the list.
void ZirbDrop::Refresh(bool) {
    ClearList();
}
