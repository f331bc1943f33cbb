/*
 * Settings page for extra fields, which lists the registered fields and adds or removes one for an
 * administrator. LoadExtraVelden refills the list from ExtraFields. An add checks the right and
 * both boxes, stores the field, tells the dialog and updates the other layouts. A delete counts
 * the addresses holding a value on a worker connection, asks, and removes inside a checked
 * administrator transaction. On removal it also strips the field from the label layout. m_added is
 * a snapshot of the two boxes taken when typing was last saved, and holdsTyping and saveTyping
 * compare against it to report unsaved typing.
 */
#include "config/ExtraFieldsPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/ExtraFields.h"
#include "core/LayoutTokens.h"
#include "core/OtherLayouts.h"
#include "core/SystemItems.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "framework/ListHelpers.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/ValidateWatch.h"
#include "platform/ui/WorkerWait.h"

#include <QTreeWidget>

using namespace ConfigControls;

namespace {
// Computed once when the program starts; it is the key under which the label layout is read and
// written.
const QString kLabelLayout = SystemItems::labelLayoutItem();
} // namespace

ExtraFieldsPage::ExtraFieldsPage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblVeldnaam", QStringLiteral("Veldnaam"), 120, 120, 1800);
    txtVeldnaam = text(frame, "txtVeldnaam", 2040, 120, 2400, QStringLiteral("*Verplicht*"));
    label(frame, "lblVeldtype", QStringLiteral("Veldtype"), 120, 525, 1800);
    cmbVeldtype = drop(frame, "cmbVeldtype", 2040, 525, 2400, QStringLiteral("*Verplicht*"));
    cmdNewExtraVeld =
        button(frame, "cmdNewExtraVeld", QStringLiteral("Toevoegen"), 2880, 930, 1560,
               QStringLiteral("Extra veld toevoegen"), QStringLiteral("Veldnaam en veldtype zijn verplicht."));
    label(frame, "lblExtraVeld", QStringLiteral("Veldnaam / veldtype"), 120, 1440, 4320);

    lvExtraVeld = new QTreeWidget(frame);
    lvExtraVeld->setObjectName(QStringLiteral("lvExtraVeld"));
    lvExtraVeld->setRootIsDecorated(false);
    lvExtraVeld->setUniformRowHeights(true);
    lvExtraVeld->setSelectionMode(QAbstractItemView::SingleSelection);
    lvExtraVeld->setGeometry(twipsRectToPixels(120, 1740, 4320, 3735));
    cmdDeleteExtraVeld = button(frame, "cmdDeleteExtraVeld", QStringLiteral("Verwijderen"), 2880, 5595, 1560,
                                QStringLiteral("Extra veld verwijderen"), QStringLiteral("Extra veld verwijderen?"));

    m_validate = new ValidateWatch(txtVeldnaam, this);
    connect(m_validate, &ValidateWatch::Validate, this, [this] {
        // The cancel flag is ignored, so validation only rewrites the name and never keeps the
        // focus.
        bool cancel = false;
        txtVeldnaam_Validate(cancel);
    });
    connect(cmdNewExtraVeld, &ZirbButton::Click, this, &ExtraFieldsPage::cmdNewExtraVeld_Click);
    connect(cmdDeleteExtraVeld, &ZirbButton::Click, this, &ExtraFieldsPage::cmdDeleteExtraVeld_Click);
    // A snapshot of the empty boxes, so a freshly built page holds no typing.
    m_added = typedBoxes();
}

ExtraFieldsPage::~ExtraFieldsPage() {
    // The watch on the application's focus ends with the page, before its inputs give up the focus as they go.
    delete m_validate;
}

void ExtraFieldsPage::LoadExtraVelden() {
    // Sorting stays off while items are inserted, then is turned on and sorted by name at the end.
    lvExtraVeld->setSortingEnabled(false);
    lvExtraVeld->clear();
    // The list is already cleared, so a closed connection leaves it empty.
    Connection* db = programConnection(QStringLiteral("LoadExtraVelden"));
    if (!db)
        return;
    const CoreOutcome<std::optional<QList<ExtraFields::Field>>> read = ExtraFields(*db).all();
    const std::optional<QList<ExtraFields::Field>>& registered = read.value;
    if (!registered) {
        // Without a recorded failure the description falls back to that of a default Failure.
        showDatabaseError(read.failure.value_or(Failure()).description, QStringLiteral("LoadExtraVelden"));
        return;
    }
    // Headers and the 65% and 30% column widths are set once, from the widget's width at the first
    // load.
    if (!m_bHeaders) {
        m_bHeaders = true;
        lvExtraVeld->setHeaderLabels(
            {TranslateWord(QStringLiteral("Veldnaam")), TranslateWord(QStringLiteral("Veldtype"))});
        lvExtraVeld->setColumnWidth(0, lvExtraVeld->width() * 65 / 100);
        lvExtraVeld->setColumnWidth(1, lvExtraVeld->width() * 30 / 100);
    }
    for (const ExtraFields::Field& field : *registered) {
        auto* item = new QTreeWidgetItem(lvExtraVeld, {field.name, field.type});
        // The type is also kept in the tag role of the name column.
        item->setData(0, ListItemTagRole, field.type);
    }
    lvExtraVeld->setSortingEnabled(true);
    lvExtraVeld->sortByColumn(0, Qt::AscendingOrder);
    lvExtraVeld->clearSelection();
    lvExtraVeld->setCurrentItem(nullptr);
}

void ExtraFieldsPage::fillFieldTypes() {
    cmbVeldtype->setFirstColumnIndex(true);
    cmbVeldtype->ClearList();
    const char* const types[] = {"Tekst", "Memo", "Datum", "Numeriek", "Valuta", "Selectie"};
    // Keys 1 to 6 follow the array's order, so "Datum" becomes "3;<translated name>;". recordIndex
    // later yields that key for ExtraFields::add.
    for (int key = 1; key <= 6; ++key)
        cmbVeldtype->AddItem(QString::number(key) + QLatin1Char(';') + TranslateWord(QLatin1String(types[key - 1])) +
                             QLatin1Char(';'));
}

void ExtraFieldsPage::txtVeldnaam_Validate(bool&) {
    QString name = txtVeldnaam->text();
    // Blanks become underscores, so "a b" becomes "a_b".
    if (name.contains(QLatin1Char(' ')))
        txtVeldnaam->setText(name.replace(QLatin1Char(' '), QLatin1Char('_')));
}

void ExtraFieldsPage::refuseName(const QString& why, int icon) {
    MsgBox(why, icon, g_sMelding);
    // Selects the whole name and focuses the box so the user can retype it.
    txtVeldnaam->setSelStart(0);
    txtVeldnaam->setSelLength(int(txtVeldnaam->text().size()));
    txtVeldnaam->setFocus();
}

void ExtraFieldsPage::cmdNewExtraVeld_Click() {
    // The right is checked before the boxes are.
    if (!administratorMayOrSay("Het extra veld is niet toegevoegd."))
        return;
    const QString procedure = QStringLiteral("cmdNewExtraVeld_Click");
    const QString name = txtVeldnaam->text();
    if (name.isEmpty() || cmbVeldtype->text().isEmpty()) {
        MsgBox(cmdNewExtraVeld->tag(), Vb::Information, g_sMelding);
        return;
    }
    Connection* db = programConnection(procedure);
    if (!db)
        return;
    const CoreOutcome<ExtraFields::Added> added = ExtraFields(*db).add(name, cmbVeldtype->recordIndex().toInt());
    switch (added.value) {
    case ExtraFields::Added::Added:
        break;
    case ExtraFields::Added::Taken:
        refuseName(g_sMsgItemBestaat, Vb::Information);
        return;
    case ExtraFields::Added::InvalidName:
        refuseName(g_sMsgVeldnaamRegel, Vb::Exclamation);
        return;
    case ExtraFields::Added::Refused:
        MsgBox(g_sMsgActieMislukt, Vb::Exclamation, g_sMelding);
        return;
    case ExtraFields::Added::Failed:
        showDatabaseError(added.failure.value_or(Failure()).description, procedure);
        return;
    }
    // A new snapshot is taken only after a successful add, so the typed values stop counting as
    // unsaved.
    m_added = typedBoxes();
    m_dialog.takeExtraField(name);
    // false means the field is added to the other layouts.
    VeldindelingVerwerken(name, false);
    LoadExtraVelden();
}

QStringList ExtraFieldsPage::typedBoxes() const {
    return {txtVeldnaam->text(), cmbVeldtype->text()};
}

bool ExtraFieldsPage::holdsTyping() const {
    return typedBoxes() != m_added;
}

bool ExtraFieldsPage::saveTyping() {
    // As the click on "Toevoegen" would, leaving the name box: its blanks become "_" first.
    bool cancel = false;
    txtVeldnaam_Validate(cancel);
    // Reports success only when the add took a new snapshot; a refused right or name leaves the
    // typing unsaved.
    cmdNewExtraVeld_Click();
    return !holdsTyping();
}

void ExtraFieldsPage::cmdDeleteExtraVeld_Click() {
    const char* notDone = "Het extra veld is niet verwijderd.";
    if (!administratorMayOrSay(notDone))
        return;
    // value(0) gives null when nothing is selected.
    const QTreeWidgetItem* selected = lvExtraVeld->selectedItems().value(0);
    if (!selected) {
        MsgBox(g_sMsgGeenItem, Vb::OKOnly, g_sMelding);
        return;
    }
    const QString name = selected->text(0);
    const QString procedure = QStringLiteral("cmdDeleteExtraVeld_Click");
    Connection* db = programConnection(procedure);
    if (!db)
        return;
    const std::optional<qint64> holding = addressesWithValue(db->path(), name);
    // The error box was already shown when the count failed.
    if (!holding)
        return;
    const QString question = DeleteQuestion(
        cmdDeleteExtraVeld->tag(),
        {name, TranslateWord(QStringLiteral("De waarden van dit veld worden bij alle adressen verwijderd.")),
         TranslateWord(QStringLiteral("Adressen met een waarde:")) + QLatin1Char(' ') + QString::number(*holding)});
    if (MsgBox(question, Vb::YesNo | Vb::DefaultButton2, g_sMelding) != Vb::Yes)
        return;
    const CheckedWrite::Kind removed = writtenAsAdministrator(notDone, procedure, [&](Connection& inTransaction) {
        const CoreOutcome<> dropped = ExtraFields(inTransaction).remove(name);
        // A removal that found nothing and did not fail is reported as RowChanged, which gives the
        // "failed" message below.
        if (!dropped.value && !dropped.failed())
            return WriteResult{WriteResult::Kind::RowChanged, 0, QString()};
        return CheckedWrite::ofStore(dropped);
    });
    if (removed == CheckedWrite::Kind::RowChanged) {
        MsgBox(g_sMsgActieMislukt, Vb::Exclamation, g_sMelding);
    } else if (removed == CheckedWrite::Kind::Written) {
        m_dialog.dropExtraField(name);
        VeldindelingVerwerken(name, true);
    }
    LoadExtraVelden();
}

// Counted on a connection of its own on a worker: every address is read, and the window keeps painting meanwhile.
std::optional<qint64> ExtraFieldsPage::addressesWithValue(const QString& book, const QString& name) {
    std::optional<qint64> holding;
    QString error;
    RunWhileWaiting([&] {
        Connection own;
        // If the book cannot be opened, holding stays empty and the open error is reported.
        if (!own.open(book, Connection::OpenMode::Inspect)) {
            error = own.lastError();
            return;
        }
        const CoreOutcome<std::optional<qint64>> counted = ExtraFields(own).addressesWithValue(name);
        holding = counted.value;
        // Empty when the count succeeded.
        error = counted.failure.value_or(Failure()).description;
    });
    // The box is shown after the wait, back on the calling thread.
    if (!holding)
        showDatabaseError(error, QStringLiteral("cmdDeleteExtraVeld_Click"));
    return holding;
}

void ExtraFieldsPage::VeldindelingVerwerken(const QString& sVeldnaam, bool bVerwijderen) {
    const QString procedure = QStringLiteral("VeldindelingVerwerken");
    Connection* db = programConnection(procedure);
    if (!db)
        return;
    OtherLayouts others(*db);
    // Reads the other layouts for GetComputerNaam(), changes them and writes them back.
    if (!others.read(GetComputerNaam())) {
        showDatabaseError(others.lastError(), procedure);
        return;
    }
    if (bVerwijderen)
        others.removeField(sVeldnaam);
    else
        others.addField(sVeldnaam);
    if (!others.write()) {
        showDatabaseError(others.lastError(), procedure);
        return;
    }
    // The label layout is touched only when a field is removed.
    if (!bVerwijderen)
        return;
    SystemItems items(*db);
    if (showDatabaseFailure(items.read({kLabelLayout}), procedure))
        return;
    const Variant label = items.value(kLabelLayout);
    const QString cleaned = LayoutTokens::removeFromLabelLayout(label, sVeldnaam);
    // Written only when the removal changed the layout; the result of the write is not checked.
    if (cleaned != label.toString())
        (void)items.write({{kLabelLayout, Variant(cleaned)}});
}

#include "moc_ExtraFieldsPage.cpp"
