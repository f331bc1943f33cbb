#include "mainwindow/AddressList.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "core/AddressListQuery.h"
#include "core/CheckedWrite.h"
#include "core/DeletedRows.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "core/mdlText.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/RightRefusal.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "mainwindow/AddressListPane.h"
#include "mainwindow/AddressListWidths.h"
#include "mainwindow/FilterRules.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/PaneControls.h"
#include "office/mdlExcel.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbTimer.h"
#include "platform/ui/VirtualKey.h"
#include "platform/vb/VbText.h"

#include <QLabel>
#include <QScopedValueRollback>

namespace {
const QString kAddressListSource = WindowName::mdiMain;
constexpr int kInsert = 45;
constexpr int kRowFollowMs = 50;

AddressKey keyOf(const QString& text) {
    return AddressKey{ListSupport::wholeKey(text).value_or(0)};
}
} // namespace

AddressList::AddressList(QObject* owner, QWidget* pane)
    : QObject(owner), AdresZirbFlexPager(new ZirbFlexPager(pane)), TimerRowChange(new VbTimer(this)) {
    AdresZirbFlexPager->setObjectName(QStringLiteral("AdresZirbFlexPager"));
    AdresZirbFlexPager->setProperty("Tag", QStringLiteral("AdresZirbFlexPager"));
    AdresZirbFlexPager->move(twipsToPixelsX(AddressListPane::GridLeft), twipsToPixelsY(AddressListPane::GridTop));
    // The inner grid's widths are kept under this tag from the first load on.
    grid()->setProperty("Tag", QStringLiteral("AdresZirbFlexPager"));
    if (g_clsConnection)
        AdresZirbFlexPager->setCnn(g_clsConnection->Connection());
    ZirbFlexPager* list = AdresZirbFlexPager;
    connect(list, &ZirbFlexPager::DataLoaded, this, &AddressList::AdresZirbFlexPager_DataLoaded);
    connect(list, &ZirbFlexPager::DblClick, this, &AddressList::AdresZirbFlexPager_DblClick);
    connect(list, &ZirbFlexPager::RowColChange, this, &AddressList::AdresZirbFlexPager_RowColChange);
    connect(list, &ZirbFlexPager::SelChange, this, &AddressList::AdresZirbFlexPager_SelChange);
    connect(list, &ZirbFlexPager::KeyPress, this, &AddressList::AdresZirbFlexPager_KeyPress, Qt::DirectConnection);
    connect(list, &ZirbFlexPager::KeyUp, this, &AddressList::AdresZirbFlexPager_KeyUp, Qt::DirectConnection);
    connect(list, &ZirbFlexPager::MouseDown, this, &AddressList::AdresZirbFlexPager_MouseDown);
    connect(list, &ZirbFlexPager::BeforeDataLoading, this, &AddressList::AdresZirbFlexPager_BeforeDataLoading);

    TimerRowChange->setObjectName(QStringLiteral("TimerRowChange"));
    TimerRowChange->setInterval(kRowFollowMs);
    connect(TimerRowChange, &QTimer::timeout, this, &AddressList::TimerRowChange_Timer);
}

void AddressList::addButtons() {
    using PaneControls::button;
    using PaneControls::imageButton;
    QWidget* pane = AdresZirbFlexPager->parentWidget();
    cmdOpenActie = button(pane, "cmdOpenActie", QStringLiteral("Open adres"), twipsRectToPixels(60, 1680, 1200, 330));
    cmdNew = button(pane, "cmdNew", QStringLiteral("Nieuw"), twipsRectToPixels(1320, 1680, 900, 330));
    cmdDelete = button(pane, "cmdDelete", QStringLiteral("Verwijderen"), twipsRectToPixels(2280, 1680, 1200, 330));
    cmdDelete->setTag(QStringLiteral("Adres verwijderen?"));
    cmdRefresh = imageButton(pane, "cmdRefresh", MenuIcons::ListButton::Refresh, QStringLiteral("Data verversen"),
                             twipsRectToPixels(3540, 1680, 390, 330));
    cmdExcel = imageButton(pane, "cmdExcel", MenuIcons::ListButton::Spreadsheet,
                           QStringLiteral("Exporteer adressen naar Excel"), twipsRectToPixels(3990, 1680, 390, 330));
    cmdDelSort = imageButton(pane, "cmdDelSort", MenuIcons::ListButton::NoSort, QStringLiteral("Geen sortering"),
                             twipsRectToPixels(4440, 1680, 390, 330));
    cmdPrintLabel =
        button(pane, "cmdPrintLabel", QStringLiteral("Dymo LabelWriter"), twipsRectToPixels(4890, 1680, 1710, 330));
    connect(cmdOpenActie, &ZirbButton::Click, this, &AddressList::openClicked);
    connect(cmdNew, &ZirbButton::Click, this, &AddressList::newClicked);
    connect(cmdDelete, &ZirbButton::Click, this, &AddressList::cmdDelete_Click);
    connect(cmdRefresh, &ZirbButton::Click, this, &AddressList::cmdRefresh_Click);
    connect(cmdExcel, &ZirbButton::Click, this, &AddressList::cmdExcel_Click);
    connect(cmdDelSort, &ZirbButton::Click, this, &AddressList::cmdDelSort_Click);
    connect(cmdPrintLabel, &ZirbButton::Click, this, &AddressList::labelClicked);

    lblRegels = new QLabel(QStringLiteral("Adressen"), pane);
    lblRegels->setObjectName(QStringLiteral("lblRegels"));
    lblRegels->move(twipsToPixelsX(AddressListPane::GridLeft), 0);
    lblAantalRegels = new QLabel(pane);
    lblAantalRegels->setObjectName(QStringLiteral("lblAantalRegels"));
    lblAantalRegels->setGeometry(twipsRectToPixels(1080, 0, 1500, 255));
}

void AddressList::filterBy(FilterRules& rules) {
    m_rules = &rules;
}

FlexGrid* AddressList::grid() const {
    return AdresZirbFlexPager->grid();
}

bool AddressList::isMarkColumn(int col) const {
    return ListSupport::isMarkColumn(AdresZirbFlexPager, col);
}

// ---- Reading the list ----

void AddressList::LoadGridResult() {
    // The address to stand on again: the one the card shows, else the list's current one, as a sort keeps it.
    const std::optional<qint64> cardAddress = ListSupport::cardAddress();
    reloadStandingOn(cardAddress ? QString::number(*cardAddress) : pager()->recordIndex());
}

void AddressList::LoadGridResultFromTop() {
    reloadStandingOn(QString());
}

void AddressList::reloadKeeping(AddressKey key) {
    LoadGridResult();
    keepAddress(key);
    stopFollowingRow();
}

void AddressList::selectKey(AddressKey key) {
    m_selected = key;
    LoadGridResult();
    pager()->FindRecord(QString::number(key.value));
}

void AddressList::reloadOnColumn(int col) {
    LoadGridResult();
    // A move by code raises no column change of the grid's own: the search follows that column here, not the one the
    // reload stood on. The row is the reload's, which has settled the panel and the card.
    grid()->setCol(col);
    showFromTheLeft(col);
    columnMoved();
}

void AddressList::showFromTheLeft(int col) {
    FlexGrid& g = *grid();
    const int room = g.clientWidthTwips();
    int left = g.fixedCols();
    while (left < col && g.colPos(col) + g.colWidth(col) - g.colPos(left) > room)
        ++left;
    g.setLeftCol(left);
}

void AddressList::readPageAgain() {
    pager()->ReloadPage();
}

bool AddressList::findAddress(AddressKey key) {
    const QString before = pager()->recordIndex();
    if (pager()->FindRecord(QString::number(key.value)))
        return true;
    // A search that misses moves the list to its first page: it goes back to where it stood.
    if (!before.isEmpty())
        pager()->FindRecord(before);
    return false;
}

int AddressList::listedCount() const {
    return AdresZirbFlexPager->recordCount();
}

void AddressList::reloadStandingOn(const QString& key) {
    {
        const QScopedValueRollback reloading(m_reloading, true);
        if (!reload())
            return;
    }
    standOnKeptAddress(key);
}

bool AddressList::reload() {
    FlexGrid* g = grid();
    g->setBackColorBkg(0xFFFFFF);
    if (g_clsConfig) {
        g->setBackColorFixed(vbColorToQColor(OleColor(g_clsConfig->lBackColor)));
        g->setBackColor(OleColor(g_clsConfig->lBackColor2));
    }
    g->setGridLines(0);
    g->setBorderStyle(0);
    m_currentRow = {};
    if (m_rules)
        m_rules->showColumn(QString(), QString());
    if (m_subject.isEmpty())
        m_subject = QStringLiteral("Adressen");

    Connection* connection = ProgramConnection();
    if (!connection || !connection->isOpen()) {
        ShowErrorBox(3704, QStringLiteral("Operation is not allowed when the object is closed."), kAddressListSource,
                     QStringLiteral("LoadGridResult"));
        return false;
    }
    GridQuery query =
        ShowOutcome(AddressListQuery::list(*connection, GetComputerNaam(), ListSupport::markColumn(),
                                           m_rules ? m_rules->rules() : QList<AddressListQuery::FilterRule>()));
    // A rule the list cannot filter on makes no list: the list stays as it stands, with the query it was loaded with.
    if (query.isEmpty())
        return false;
    m_query = std::move(query);

    pager()->setCnn(connection);
    pager()->LoadData(m_query);
    pager()->ReloadPage();
    return true;
}

void AddressList::standOnKeptAddress(const QString& key) {
    bool found = false;
    {
        const QScopedValueRollback reloading(m_reloading, true);
        found = !key.isEmpty() && pager()->FindRecord(key);
    }
    showCurrentAddress();
    emit listStatusChanged(QString());
    if (found || !FormLoaded(WindowName::frmAdres))
        return;
    // The list stands elsewhere now. The card follows it as it follows a move, to the first address or to a new one
    // on an empty list, but what was typed on it stays until the user moves the list: the list then says that it
    // leaves out the card's address.
    const auto* card = Forms::loadedAs<AddressCardWindow>();
    if (card && !card->holdsTyping())
        TimerRowChange->setEnabled(true);
    else if (card && !key.isEmpty() && card->currentKey() == AddressKey{key.toLongLong()})
        emit listStatusChanged(g_sMsgKaartNietInLijst);
}

void AddressList::keepAddress(AddressKey key) {
    m_kept.reset();
    if (!key.isValid())
        return;
    pager()->FindRecord(QString::number(key.value));
    m_kept = Kept{key.value, pager()->recordIndex()};
    showCurrentAddress();
}

void AddressList::reloadPage() {
    {
        const QScopedValueRollback reloading(m_reloading, true);
        pager()->ReloadPage();
    }
    showCurrentAddress();
}

void AddressList::showCurrentAddress() {
    emit currentAddressShown(AddressKey{currentAddress().value_or(0)});
}

// ---- Where the list stands ----

AddressKey AddressList::takeCurrentRow() {
    m_currentRow = keyOf(pager()->recordIndex());
    return m_currentRow;
}

std::optional<qint64> AddressList::rowAddress() const {
    if (grid()->rows() == 0)
        return std::nullopt;
    return ListSupport::wholeKey(ListSupport::currentKey(AdresZirbFlexPager));
}

std::optional<qint64> AddressList::currentAddress() {
    // Kept until the user moves the list to another row, or the card shows another address.
    const auto* card = Forms::loadedAs<AddressCardWindow>();
    if (m_kept && (m_kept->row != pager()->recordIndex() || !card || card->currentKey() != AddressKey{m_kept->address}))
        m_kept.reset();
    if (m_kept)
        return m_kept->address;
    return rowAddress();
}

int AddressList::currentColumn() const {
    return grid()->col();
}

int AddressList::fieldType(int col) const {
    return AdresZirbFlexPager->GetFieldType(col);
}

std::optional<AddressList::MarkCell> AddressList::currentMarkCell() const {
    const std::optional<qint64> key = ListSupport::wholeKey(pager()->recordIndex());
    if (!key)
        return std::nullopt;
    const FlexGrid* g = grid();
    QString column = g->textMatrix(0, g->col());
    if (column == QLatin1String("Markering"))
        column = ListSupport::markColumn();
    return MarkCell{AddressKey{*key}, column, !g->textMatrix(g->row(), g->col()).isEmpty()};
}

bool AddressList::followingRow() const {
    return TimerRowChange->isActive();
}

void AddressList::stopFollowingRow() {
    TimerRowChange->stop();
}

QString AddressList::rowIndex() const {
    return pager()->recordIndex();
}

void AddressList::focus() {
    if (grid()->isHidden())
        return;
    grid()->window()->activateWindow();
    grid()->setFocus();
}

void AddressList::TimerRowChange_Timer() {
    if (g_bAfsluiten)
        return;
    takeCurrentRow();
    emit openAsked();
    TimerRowChange->stop();
}

// ---- The grid's events ----

void AddressList::AdresZirbFlexPager_DataLoaded() {
    FlexGrid* g = grid();
    const int leftCol = g->leftCol();
    TransLateZirbFlexPager(g);
    m_currentRow = {};
    lblAantalRegels->setText(QString::number(pager()->recordCount()));
    g->setProperty("Tag", QStringLiteral("AdresZirbFlexPager"));
    // Stored widths are the user's: a relayout that fits the columns leaves them. A column without one (new in
    // the layout) keeps its fitted width.
    for (int col : AddressListWidths::restore(*g))
        g->setUserSized(col);
    g->setColWidth(1, 0);
    if (g->col() < 3 && g->cols() > 3)
        g->setCol(3);
    if (pager()->recordCount() == 0)
        m_newRecord = true;
    AdresZirbFlexPager_SelChange();
    g->setLeftCol(leftCol);
}

void AddressList::AdresZirbFlexPager_DblClick() {
    if (isMarkColumn(grid()->col())) {
        emit markAsked();
        reloadPage();
        return;
    }
    emit openAsked();
}

void AddressList::AdresZirbFlexPager_RowColChange() {
    // A reload passes rows on its way: it decides once, at its end, where the list stands and what the card does.
    if (!m_reloading) {
        if (!isMarkColumn(grid()->col())) {
            // The user moved the list: the card follows it.
            emit listStatusChanged(QString());
            if (FormLoaded(WindowName::frmAdres))
                TimerRowChange->setEnabled(true);
        } else if (!rowAddress()) {
            emit newAddressAsked();
        }
        // The panel shows the row the list highlights on every column, the marks too: the list's commands act on it.
        showCurrentAddress();
    }
    columnMoved();
}

void AddressList::columnMoved() {
    const bool markColumn = isMarkColumn(grid()->col());
    if (markColumn)
        takeCurrentRow();
    AdresZirbFlexPager_SelChange();
    if (m_rules)
        m_rules->showSearchFor(markColumn);
}

void AddressList::AdresZirbFlexPager_SelChange() {
    const FlexGrid* g = grid();
    QString field = g->textMatrix(0, g->col());
    if (field == QLatin1String("Markering"))
        field = QLatin1Char(' ') + ListSupport::markColumn();
    if (m_rules)
        m_rules->showColumn(g->textMatrix(1, g->col()), field);
}

void AddressList::AdresZirbFlexPager_KeyPress(int& KeyAscii) {
    if (KeyAscii == VirtualKey::Space) {
        AdresZirbFlexPager_DblClick();
    } else if (KeyAscii == VirtualKey::Enter) {
        KeyAscii = 0;
        AdresZirbFlexPager_DblClick();
    } else if (m_rules) {
        m_rules->takeTypedKey(KeyAscii);
    }
}

// The keys do what the buttons do; where a button is grey for want of the right, the key says which right.
void AddressList::AdresZirbFlexPager_KeyUp(int& KeyCode, int) {
    if (KeyCode == kInsert) {
        // Refused where every road to a new address is, with the right it lacks.
        emit newClicked();
    } else if (KeyCode == VirtualKey::Delete) {
        cmdDelete_Click();
    }
}

void AddressList::AdresZirbFlexPager_MouseDown(int Button, int, float, float) {
    if (Button == 2)
        emit menuAsked();
}

void AddressList::AdresZirbFlexPager_BeforeDataLoading() {
    // The widths as the user left them, also one dragged since the last load, are what the load restores. The
    // load's own fitting stores nothing: it would put its widths over the user's before they are read back.
    const FlexGrid* g = grid();
    if (!g->textMatrix(0, 0).isEmpty())
        AddressListWidths::save(*g);
}

// ---- The buttons ----

void AddressList::applyRights() {
    cmdDelete->writeEnabled(userMay(&clsUser::bDelete));
    cmdNew->writeEnabled(userMay(&clsUser::bNew));
}

void AddressList::cmdDelete_Click() {
    // Asked before the question, so that a user without the right is not asked in vain, and again by the delete
    // itself, so that a right taken away while the question is open holds.
    const QString notDone = TranslateWord(QStringLiteral("Het adres is niet verwijderd."));
    if (!RightRefusal::mayOrSay({&clsUser::bDelete}, notDone)) {
        applyRights();
        return;
    }
    // The address the list highlights and its panel shows (or the one the card keeps over a reload) is the one the
    // list acts on.
    const std::optional<qint64> key = currentAddress();
    Connection* db = ProgramConnection();
    if (!key || *key <= 0 || !db)
        return;
    // The address as the question names it: the one deleted, and no other stored under its key since.
    const ReadRow asked = AddressStore::readRow(AddressKey{*key}, DeletedRows::mark(*db));
    const std::optional<QString> question = deleteQuestion(*key);
    if (!question) {
        reloadPage();
        return;
    }
    if (MsgBox(*question, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) != Vb::Yes)
        return;
    const CheckedWrite::Kind deleted = RightRefusal::writeOrSay(
        *db, {&clsUser::bDelete}, {asked}, {kAddressListSource, QStringLiteral("cmdDelete_Click"), notDone},
        [&](Connection& connection) {
            return CheckedWrite::ofStore(AddressStore(connection).remove(AddressKey{*key}));
        });
    if (deleted == CheckedWrite::Kind::RightMissing)
        applyRights();
    if (deleted != CheckedWrite::Kind::Written && deleted != CheckedWrite::Kind::RowGone)
        return;
    // The card follows the list onto the next address when it showed the one deleted; one that shows another address
    // stays on it, with what was typed.
    const bool cardShowedIt = ListSupport::cardAddress() == key;
    reloadPage();
    if (cardShowedIt)
        TimerRowChange->setEnabled(true);
}

std::optional<QString> AddressList::deleteQuestion(qint64 key) {
    const QString procedure = QStringLiteral("cmdDelete_Click");
    const std::unique_ptr<AddressStore> store = ListSupport::addresses(procedure);
    if (!store)
        return std::nullopt;
    const CoreOutcome<std::optional<AddressRecord>> read = store->readSummary(AddressKey{key});
    const std::optional<AddressRecord>& address = read.value;
    if (!address) {
        if (!ShowFailure(read, kAddressListSource, procedure))
            MsgBox(g_sMsgRecordNietGevonden, Vb::Information, g_sMelding);
        return std::nullopt;
    }
    return DeleteQuestion(cmdDelete->tag(), {address->adresnaam(),
                                             Vb::Trim(address->postcode() + QStringLiteral("  ") + address->plaats())});
}

void AddressList::cmdRefresh_Click() {
    LoadGridResult();
}

void AddressList::cmdExcel_Click() {
    if (pager()->recordCount() > 0)
        ExportExcel(m_query.statement(), m_query.values(), 3);
    else
        MsgBox(g_sMsgGeenItem, Vb::Information, g_sMelding);
}

void AddressList::cmdDelSort_Click() {
    pager()->sortBy({});
}

// ---- Layout and settings ----

void AddressList::place(int paneWidth, int paneHeight, int splitterWidth) {
    const int gridLeft = pixelsToTwipsX(AdresZirbFlexPager->x());
    const int gridTop = pixelsToTwipsY(AdresZirbFlexPager->y());
    if (paneWidth - splitterWidth > 0)
        AdresZirbFlexPager->resize(twipsToPixelsX(paneWidth - splitterWidth - gridLeft), AdresZirbFlexPager->height());
    const int gridHeight = paneHeight - gridTop - 400;
    AdresZirbFlexPager->resize(AdresZirbFlexPager->width(), qMax(0, twipsToPixelsY(gridHeight)));
    const int labelTop = twipsToPixelsY(gridTop + pixelsToTwipsY(AdresZirbFlexPager->height()) + 40);
    lblAantalRegels->move(lblAantalRegels->x(), labelTop);
    lblRegels->move(lblRegels->x(), labelTop);
    if (g_clsConfig)
        grid()->setBackColorFixed(vbColorToQColor(OleColor(g_clsConfig->lBackColor)));
}

QString AddressList::sortOrder() const {
    return pager()->sortByClick().text();
}

void AddressList::setSortOrder(const QString& order) {
    pager()->setSortByClick(GridSort::fromText(order));
}

void AddressList::saveWidths() {
    grid()->setProperty("Tag", QStringLiteral("AdresZirbFlexPager"));
    AddressListWidths::save(*grid());
}

void AddressList::releaseConnection() {
    pager()->setCnn(nullptr);
}

#include "moc_AddressList.cpp"
