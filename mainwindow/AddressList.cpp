#include "mainwindow/AddressList.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/AddressListQuery.h"
#include "core/AddressStore.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "core/mdlText.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "mainwindow/AddressCardOpener.h"
#include "mainwindow/AddressDetails.h"
#include "mainwindow/AddressListWidths.h"
#include "mainwindow/AddressMarks.h"
#include "mainwindow/FilterRules.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/MainWindowParts.h"
#include "mainwindow/mdiMain.h"
#include "office/mdlExcel.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbTimer.h"
#include "platform/ui/VirtualKey.h"
#include "platform/vb/VbText.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {
const QString kAddressListSource = WindowName::mdiMain;
constexpr int kInsert = 45;
} // namespace

AddressList::AddressList(mdiMain* main, MainWindowParts* ui) : QObject(main), m(main), ui(ui) {}

ZirbFlexPager* AddressList::pager() const {
    return ui->AdresZirbFlexPager;
}

FlexGrid* AddressList::grid() const {
    return ui->AdresZirbFlexPager->grid();
}

void AddressList::LoadGridResult() {
    // The address to stand on again: the one the card shows, else the list's current one, as a sort keeps it.
    const std::optional<qint64> cardAddress = m->cardOpener()->cardAddress();
    reloadStandingOn(cardAddress ? QString::number(*cardAddress) : pager()->recordIndex());
}

void AddressList::LoadGridResultFromTop() {
    reloadStandingOn(QString());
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
    ui->lRow = -1;
    ui->lblZoek->clear();
    if (ui->g_sOnderwerp.isEmpty())
        ui->g_sOnderwerp = QStringLiteral("Adressen");

    Connection* connection = ProgramConnection();
    if (!connection || !connection->isOpen()) {
        ShowErrorBox(3704, QStringLiteral("Operation is not allowed when the object is closed."), kAddressListSource,
                     QStringLiteral("LoadGridResult"));
        return false;
    }
    GridQuery query = ShowOutcome(
        AddressListQuery::list(*connection, GetComputerNaam(), ListSupport::markColumn(), m->filterRules()->rules()));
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
    m->details()->VulAdresgegevens();
    m->showListStatus(QString());
    if (found || !FormLoaded(WindowName::frmAdres))
        return;
    // The list stands elsewhere now. The card follows it as it follows a move, to the first address or to a new one
    // on an empty list, but what was typed on it stays until the user moves the list: the list then says that it
    // leaves out the card's address.
    const auto* card = Forms::loadedAs<AddressCardWindow>();
    if (card && !card->holdsTyping())
        ui->TimerRowChange->setEnabled(true);
    else if (card && !key.isEmpty() && m->cardOpener()->cardAddress() == NzNum(Variant(key), Variant(0)).toLong())
        m->showListStatus(g_sMsgKaartNietInLijst);
}

void AddressList::AdresZirbFlexPager_DataLoaded() {
    FlexGrid* g = grid();
    const int leftCol = g->leftCol();
    TransLateZirbFlexPager(g);
    ui->lRow = -1;
    ui->lblAantalRegels->setText(QString::number(pager()->recordCount()));
    g->setProperty("Tag", QStringLiteral("AdresZirbFlexPager"));
    // Stored widths are the user's: a relayout that fits the columns leaves them. A column without one (new in
    // the layout) keeps its fitted width.
    for (int col : AddressListWidths::restore(*g))
        g->setUserSized(col);
    g->setColWidth(1, 0);
    if (g->col() < 3 && g->cols() > 3)
        g->setCol(3);
    if (pager()->recordCount() == 0)
        ui->m_NewRecord = true;
    AdresZirbFlexPager_SelChange();
    g->setLeftCol(leftCol);
}

void AddressList::AdresZirbFlexPager_DblClick() {
    if (ListSupport::isMarkColumn(pager(), grid()->col())) {
        m->marks()->toggle();
        reloadPage();
        return;
    }
    m->cardOpener()->openOrNew();
}

void AddressList::AdresZirbFlexPager_RowColChange() {
    // A reload passes rows on its way: it decides once, at its end, where the list stands and what the card does.
    if (!m_reloading) {
        if (!ListSupport::isMarkColumn(pager(), grid()->col())) {
            // The user moved the list: the card follows it.
            m->showListStatus(QString());
            if (FormLoaded(WindowName::frmAdres))
                ui->TimerRowChange->setEnabled(true);
        } else if (!ListSupport::wholeKey(ListSupport::currentKey(pager()))) {
            m->cardOpener()->newAddress();
        }
        // The panel shows the row the list highlights on every column, the marks too: the list's commands act on it.
        m->details()->VulAdresgegevens();
    }
    columnMoved();
}

void AddressList::columnMoved() {
    const bool markColumn = ListSupport::isMarkColumn(pager(), grid()->col());
    if (markColumn)
        ui->lRow = NzNum(Variant(pager()->recordIndex()), Variant(0)).toDouble();
    AdresZirbFlexPager_SelChange();
    ui->chkSelectie->setVisible(markColumn);
    ui->txtFilter->setVisible(!markColumn);
}

void AddressList::AdresZirbFlexPager_SelChange() {
    const FlexGrid* g = grid();
    ui->lblZoek->setText(g->textMatrix(1, g->col()));
    QString field = g->textMatrix(0, g->col());
    if (field == QLatin1String("Markering"))
        field = QLatin1Char(' ') + ListSupport::markColumn();
    ui->lblZoek->setProperty("Tag", field);
}

void AddressList::AdresZirbFlexPager_KeyPress(int& KeyAscii) {
    if (KeyAscii == VirtualKey::Space) {
        AdresZirbFlexPager_DblClick();
    } else if (KeyAscii == VirtualKey::Enter) {
        KeyAscii = 0;
        AdresZirbFlexPager_DblClick();
    } else if (!ui->txtFilter->isHidden()) {
        typeIntoSearchBox(KeyAscii);
        KeyAscii = 0;
    }
}

void AddressList::typeIntoSearchBox(int keyAscii) {
    ui->txtFilter->setFocus();
    QWidget* box = ui->txtFilter->txtInput();
    const QString text = QChar(char16_t(keyAscii));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
}

void AddressList::AdresZirbFlexPager_KeyUp(int& KeyCode, int) {
    if (KeyCode == kInsert && ui->cmdNew->readEnabled())
        m->cmdNew_Click();
    else if (KeyCode == VirtualKey::Delete && ui->cmdDelete->readEnabled())
        cmdDelete_Click();
}

void AddressList::AdresZirbFlexPager_MouseDown(int Button, int, float, float) {
    if (Button == 2)
        m->marks()->popup();
}

void AddressList::AdresZirbFlexPager_BeforeDataLoading() {
    // The widths as the user left them, also one dragged since the last load, are what the load restores. The
    // load's own fitting stores nothing: it would put its widths over the user's before they are read back.
    const FlexGrid* g = grid();
    if (!g->textMatrix(0, 0).isEmpty())
        AddressListWidths::save(*g);
}

void AddressList::cmdDelete_Click() {
    // The address the list highlights and its panel shows (or the one the card keeps over a reload) is the one the
    // list acts on.
    const std::optional<qint64> key = m->cardOpener()->currentAddress();
    if (!key || *key <= 0)
        return;
    const std::optional<QString> question = deleteQuestion(*key);
    if (!question) {
        reloadPage();
        return;
    }
    if (MsgBox(*question, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) != Vb::Yes)
        return;
    const QString procedure = QStringLiteral("cmdDelete_Click");
    if (std::unique_ptr<AddressStore> store = ListSupport::addresses(procedure))
        ListSupport::shown(store->remove(AddressKey{*key}), procedure);
    // The card follows the list onto the next address when it showed the one deleted; one that shows another address
    // stays on it, with what was typed.
    const bool cardShowedIt = m->cardOpener()->cardAddress() == key;
    reloadPage();
    if (cardShowedIt)
        ui->TimerRowChange->setEnabled(true);
}

void AddressList::reloadPage() {
    {
        const QScopedValueRollback reloading(m_reloading, true);
        pager()->ReloadPage();
    }
    m->details()->VulAdresgegevens();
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
    return DeleteQuestion(
        ui->cmdDelete->tag(),
        {address->adresnaam(), Vb::Trim(address->postcode() + QStringLiteral("  ") + address->plaats())});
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
    pager()->setSortByClick({});
    pager()->ReloadData();
}

#include "moc_AddressList.cpp"
