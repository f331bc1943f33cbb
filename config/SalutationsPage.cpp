/*
 * Builds the salutations half of the settings page: a one-character code box, an attention-line
 * box and a salutation-text box, the buttons Toevoegen, Opslaan and Verwijderen, and a flat
 * single-selection list of the stored rows. Moving to a list row goes through followRowAskingFirst
 * to showRow, which reads the row through SalutationStore into the boxes. m_shown names the row
 * the boxes show and m_baseline holds the box texts as they were last shown or stored; comparing
 * the two is what holdsTyping and saveTyping rest on. Each command checks the user's right,
 * writes, then rereads the list with LoadAanhef and highlights the row again.
 */
#include "config/SalutationsPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/SalutationStore.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "framework/ListHelpers.h"
#include "framework/RightRefusal.h"
#include "framework/WindowNames.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QTreeWidget>

using namespace ConfigControls;

namespace {
// Left edges in twips: labels and buttons start at kLeft, the input boxes at
// kSalutationsPageInputLeft.
constexpr int kLeft = 5400;
constexpr int kSalutationsPageInputLeft = 6600;
} // namespace

SalutationsPage::SalutationsPage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblKenmerk", QStringLiteral("Kenmerk"), kLeft, 120, 1100);
    AanhefLetter = text(frame, "AanhefLetter", kSalutationsPageInputLeft, 120, 480, QStringLiteral("*Verplicht*"));
    // The code is a single character, so the box takes no more than one.
    AanhefLetter->setMaxLength(1);
    label(frame, "lblTav", QStringLiteral("Tav."), kLeft, 525, 1100);
    Tav = text(frame, "Tav", kSalutationsPageInputLeft, 525, 3915);
    label(frame, "lblAanhef", QStringLiteral("Aanhef"), kLeft, 930, 1100);
    Aanhef = text(frame, "Aanhef", kSalutationsPageInputLeft, 930, 3915);

    cmdNewAanhef = button(frame, "cmdNewAanhef", QStringLiteral("Toevoegen"), kLeft, 1380, 1560,
                          QStringLiteral("Aanhef toevoegen"));
    cmdSaveAanhef = button(frame, "cmdSaveAanhef", QStringLiteral("Opslaan"), kLeft + 1680, 1380, 1560);
    cmdDeleteAanhef = button(frame, "cmdDeleteAanhef", QStringLiteral("Verwijderen"), kLeft + 3360, 1380, 1560,
                             QStringLiteral("Aanhef verwijderen"), QStringLiteral("Aanhef verwijderen?"));

    lvAanhef = new QTreeWidget(frame);
    lvAanhef->setObjectName(QStringLiteral("lvAanhef"));
    lvAanhef->setRootIsDecorated(false);
    lvAanhef->setUniformRowHeights(true);
    lvAanhef->setSelectionMode(QAbstractItemView::SingleSelection);
    // The last column is not stretched, so the three widths set in LoadAanhef are the widths
    // shown.
    lvAanhef->header()->setStretchLastSection(false);
    // The width runs from kLeft to 10515 twips.
    lvAanhef->setGeometry(twipsRectToPixels(kLeft, 1800, 10515 - kLeft, 4095));

    // The list keeps each row's key as a decimal string under ListItemTagRole, written in
    // LoadAanhef and parsed back here with toLongLong. The second function gives the shown key in
    // the same form, or a null QVariant when no row is shown.
    followRowAskingFirst(lvAanhef, *this,
                         {ListItemTagRole,
                          [this] { return m_shown ? QVariant(QString::number(m_shown->value)) : QVariant(); },
                          [this](const QModelIndex& row) {
                              showRow(SalutationKey{row.data(ListItemTagRole).toString().toLongLong()});
                          }});
    connect(cmdNewAanhef, &ZirbButton::Click, this, &SalutationsPage::cmdNewAanhef_Click);
    connect(cmdSaveAanhef, &ZirbButton::Click, this, &SalutationsPage::cmdSaveAanhef_Click);
    connect(cmdDeleteAanhef, &ZirbButton::Click, this, &SalutationsPage::cmdDeleteAanhef_Click);
    // Texts the boxes hold when the page is made count as the starting point, not as typing.
    m_baseline = boxTexts();
}

void SalutationsPage::LoadAanhef() {
    // Sorting is off while the list is cleared and filled, so inserted items are not re-sorted one
    // by one; it is switched on again once all rows are in.
    lvAanhef->setSortingEnabled(false);
    lvAanhef->clear();
    Connection* db = programConnection(QStringLiteral("LoadAanhef"));
    if (!db)
        return;
    const CoreOutcome<QList<SalutationRecord>> salutations = SalutationStore(*db).all();
    if (showDatabaseFailure(salutations, QStringLiteral("LoadAanhef")))
        return;
    // Captions and widths are set once, on the first successful load only.
    if (!m_bHeaders) {
        m_bHeaders = true;
        lvAanhef->setHeaderLabels({TranslateWord(QStringLiteral("Kenmerk")), TranslateWord(QStringLiteral("Tav")),
                                   TranslateWord(QStringLiteral("Aanhef"))});
        // The code column takes at least what its caption needs: a twentieth of the list cuts "Kenmerk" and
        // the codes under it. The other two share the rest of the room as equals.
        const int width = lvAanhef->width();
        // Example: a list 600 pixels wide gives 5% = 30; with a caption hint of 70 the code column
        // takes 70, rest is 570 - 70 = 500, and the other columns get 250 and 250. An odd rest
        // such as 501 gives 250 and 251.
        const int code = qMax(width * 5 / 100, lvAanhef->header()->sectionSizeHint(0));
        const int rest = width * 95 / 100 - code;
        lvAanhef->setColumnWidth(0, code);
        lvAanhef->setColumnWidth(1, rest / 2);
        lvAanhef->setColumnWidth(2, rest - rest / 2);
    }
    for (const SalutationRecord& salutation : salutations.value) {
        auto* item = new QTreeWidgetItem(lvAanhef, {salutation.code(), salutation.tav(), salutation.aanheftekst()});
        // The tag is the key's value as a decimal string; itemOf and the follow callback parse it
        // back.
        item->setData(0, ListItemTagRole, QString::number(salutation.key().value));
    }
    lvAanhef->setSortingEnabled(true);
    lvAanhef->sortByColumn(0, Qt::AscendingOrder);
    // The list is sorted on its codes without a sort arrow beside "Kenmerk".
    lvAanhef->header()->setSortIndicatorShown(false);
    // Nothing stays selected from before the reload unless the shown row is found below.
    lvAanhef->clearSelection();
    lvAanhef->setCurrentItem(nullptr);
    if (!m_shown)
        return;
    if (itemOf(*m_shown)) {
        highlight(*m_shown);
        return;
    }
    // Gone: the boxes keep their texts, which show no row any more.
    m_shown.reset();
    // With no row shown, the texts left in the boxes no longer count as typing.
    m_baseline = boxTexts();
}

QTreeWidgetItem* SalutationsPage::itemOf(SalutationKey key) const {
    // Linear scan of the top-level items; nullptr when no item's tag parses to the key's value.
    for (int i = 0; i < lvAanhef->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvAanhef->topLevelItem(i);
        if (item->data(0, ListItemTagRole).toString().toLongLong() == key.value)
            return item;
    }
    return nullptr;
}

Salutation SalutationsPage::typed() const {
    return {AanhefLetter->text(), Tav->text(), Aanhef->text()};
}

QStringList SalutationsPage::boxTexts() const {
    // Same three boxes in the same order as m_baseline, so the comparison in typedSinceShown is
    // box by box.
    return {AanhefLetter->text(), Tav->text(), Aanhef->text()};
}

// Example: baseline {"A", "T.a.v.", "Geachte"} and the Tav box cleared gives {"A", "", "Geachte"},
// which differs, so there is typing.
bool SalutationsPage::typedSinceShown() const {
    return boxTexts() != m_baseline;
}

bool SalutationsPage::holdsTyping() const {
    // A user who may not save is not asked, unless a save of the typing was refused: then it counts as before.
    return typedSinceShown() &&
           (m_saveRefused || RightRefusal::text({m_shown ? &clsUser::bEdit : &clsUser::bNew}, QString()).isEmpty());
}

bool SalutationsPage::mayOrSay(RightRefusal::Right right, const QString& notDone) {
    const bool may = RightRefusal::mayOrSay({right}, notDone);
    // The flag only turns on here; showRow and a successful add or save turn it off.
    m_saveRefused = m_saveRefused || !may;
    return may;
}

bool SalutationsPage::saveTyping() {
    if (m_shown)
        cmdSaveAanhef_Click();
    else
        cmdNewAanhef_Click();
    // True only when the command stored the boxes and moved the baseline to them; a refused right,
    // a taken code, a No to the question or a failed write all leave the typing in place and give
    // false.
    return !typedSinceShown();
}

void SalutationsPage::showRow(SalutationKey key) {
    // The row shown, highlighted again after the list was read, keeps what was typed for it.
    if (m_shown == key && typedSinceShown())
        return;
    Connection* db = programConnection(QStringLiteral("lvAanhef_ItemClick"));
    if (!db)
        return;
    // A failed read or a row no longer present leaves m_shown, the boxes and the baseline as they
    // were.
    const CoreOutcome<std::optional<SalutationRecord>> salutation = SalutationStore(*db).read(key);
    if (showDatabaseFailure(salutation, QStringLiteral("lvAanhef_ItemClick")) || !salutation.value)
        return;
    m_shown = key;
    // A refusal belonged to the typing for the previous row.
    m_saveRefused = false;
    AanhefLetter->setText(salutation.value->code());
    Tav->setText(salutation.value->tav());
    Aanhef->setText(salutation.value->aanheftekst());
    m_baseline = boxTexts();
}

void SalutationsPage::highlight(SalutationKey key) {
    // Does nothing when the key has no item in the list.
    if (QTreeWidgetItem* item = itemOf(key))
        lvAanhef->setCurrentItem(item);
}

bool SalutationsPage::refusedAsTaken(SalutationStore& store, SalutationKey except, const QString& procedure) {
    const CoreOutcome<bool> taken = store.codeTaken(AanhefLetter->text(), except);
    // A failed check counts as refused too, so callers stop without writing.
    if (showDatabaseFailure(taken, procedure))
        return true;
    // The matching row's key is excluded, so a row keeping its own code is not refused.
    if (taken.value) {
        MsgBox(g_sMsgItemBestaat, Vb::Information);
        AanhefLetter->setFocus();
    }
    return taken.value;
}

std::optional<SalutationsPage::ShownRow> SalutationsPage::shownRow(RightRefusal::Right right, const QString& notDone,
                                                                   const QString& procedure) {
    // Order of checks: the right, the connection, a shown row, then the carriers read, which also
    // finds out whether the row still exists.
    if (!mayOrSay(right, notDone))
        return std::nullopt;
    Connection* db = programConnection(procedure);
    if (!db)
        return std::nullopt;
    if (!m_shown) {
        MsgBox(g_sMsgGeenItem, Vb::Information);
        return std::nullopt;
    }
    const CoreOutcome<std::optional<SalutationCarriers>> carriers = SalutationStore(*db).carriers(*m_shown);
    if (showDatabaseFailure(carriers, procedure))
        return std::nullopt;
    if (!carriers.value) {
        // Deleted on another workstation meanwhile: the list shows what is left.
        MsgBox(g_sMsgRecordNietGevonden, Vb::Information, g_sMelding);
        LoadAanhef();
        return std::nullopt;
    }
    // carriers.code is the code as stored, which cmdSaveAanhef_Click compares with the typed one.
    return ShownRow{db, *m_shown, *carriers.value};
}

bool SalutationsPage::writtenAfterQuestion(RightRefusal::Right right, const char* notDone, const QString& procedure,
                                           SalutationKey key,
                                           const std::function<CoreOutcome<>(SalutationStore&)>& write) {
    Connection* db = programConnection(procedure);
    if (!db)
        return false;
    // writeOrSay gets the right, the read of the row to check, and the window, procedure and
    // translated message for a refusal; the lambda builds a store on the connection it is handed
    // and turns the store's outcome into a CheckedWrite.
    const CheckedWrite::Kind written = RightRefusal::writeOrSay(
        *db, {right}, {SalutationStore::readRow(key)},
        {WindowName::frmConfig, procedure, TranslateWord(QString::fromUtf8(notDone))}, [&](Connection& connection) {
            SalutationStore store(connection);
            return CheckedWrite::ofStore(write(store));
        });
    // A row gone when the write was tried makes the list be read again, which also clears m_shown.
    if (written == CheckedWrite::Kind::RowGone)
        LoadAanhef();
    return written == CheckedWrite::Kind::Written;
}

QStringList SalutationsPage::carriedBy(const SalutationCarriers& carriers) {
    // Example: 3 addresses and 0 contact persons give the single line "Adressen met dit kenmerk:
    // 3"; with 2 contact persons a second line follows.
    QStringList lines{TranslateWord(QStringLiteral("Adressen met dit kenmerk:")) + QLatin1Char(' ') +
                      QString::number(carriers.addresses)};
    if (carriers.persons > 0)
        lines << TranslateWord(QStringLiteral("Contactpersonen met dit kenmerk:")) + QLatin1Char(' ') +
                     QString::number(carriers.persons);
    return lines;
}

void SalutationsPage::cmdNewAanhef_Click() {
    const QString procedure = QStringLiteral("cmdNewAanhef_Click");
    if (!mayOrSay(&clsUser::bNew, TranslateWord(QStringLiteral("De aanhef is niet toegevoegd."))))
        return;
    // Unlike Opslaan, adding needs a code.
    if (AanhefLetter->text().isEmpty()) {
        MsgBox(TranslateWord(QStringLiteral("De aanhef is niet toegevoegd: het kenmerk is verplicht. Typ bij Kenmerk "
                                            "het teken dat adressen voor deze aanhef krijgen.")),
               Vb::Information, g_sMelding);
        AanhefLetter->setFocus();
        return;
    }
    Connection* db = programConnection(procedure);
    if (!db)
        return;
    SalutationStore store(*db);
    // A default-constructed key is passed as except: the add has no row of its own to leave out.
    if (refusedAsTaken(store, SalutationKey{}, procedure))
        return;
    if (showDatabaseFailure(store.add(typed()), procedure))
        return;
    // Stored: the boxes show the new row as it is kept.
    m_baseline = boxTexts();
    m_saveRefused = false;
    const QString added = AanhefLetter->text();
    LoadAanhef();
    // The new row is the one the boxes show.
    const QList<QTreeWidgetItem*> found = lvAanhef->findItems(added, Qt::MatchExactly, 0);
    if (!found.isEmpty())
        lvAanhef->setCurrentItem(found.first());
}

void SalutationsPage::cmdSaveAanhef_Click() {
    const QString procedure = QStringLiteral("cmdSaveAanhef_Click");
    const std::optional<ShownRow> shown =
        shownRow(&clsUser::bEdit, TranslateWord(QStringLiteral("De aanhef is niet opgeslagen.")), procedure);
    if (!shown)
        return;
    const SalutationKey key = shown->key;
    const SalutationCarriers& carriers = shown->carriers;
    SalutationStore store(*shown->db);
    // An empty code is allowed on save and skips the taken check.
    if (!AanhefLetter->text().isEmpty() && refusedAsTaken(store, key, procedure))
        return;
    const Salutation salutation = typed();
    // Addresses that carry the code follow it: the user hears how many first.
    if (carriers.any() && carriers.code != salutation.code) {
        const QString change = salutation.code.isEmpty()
                                   ? TranslateWord(QStringLiteral("Zij krijgen geen kenmerk meer."))
                                   : TranslateWord(QStringLiteral("Zij krijgen het kenmerk %1.")).arg(salutation.code);
        const QString question = DeleteQuestion(
            TranslateWord(QStringLiteral("Kenmerk %1 wijzigen?")).arg(carriers.code), carriedBy(carriers) << change);
        // DefaultButton2 makes No the default; any answer but Yes stops without writing.
        if (MsgBox(question, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) != Vb::Yes)
            return;
    }
    // The right and the row as they stand when the question is answered.
    if (!writtenAfterQuestion(&clsUser::bEdit, "De aanhef is niet opgeslagen.", procedure, key,
                              [&](SalutationStore& inTransaction) { return inTransaction.update(key, salutation); }))
        return;
    // Read again, the row shows as stored.
    m_baseline = boxTexts();
    m_saveRefused = false;
    LoadAanhef();
    highlight(key);
}

void SalutationsPage::cmdDeleteAanhef_Click() {
    const QString procedure = QStringLiteral("cmdDeleteAanhef_Click");
    const std::optional<ShownRow> shown =
        shownRow(&clsUser::bDelete, TranslateWord(QStringLiteral("De aanhef is niet verwijderd.")), procedure);
    if (!shown)
        return;
    const SalutationKey key = shown->key;
    const SalutationCarriers& carriers = shown->carriers;
    const QTreeWidgetItem* item = itemOf(key);
    // The first line names the row as the list shows it, "code (tav)", or the stored code when the
    // list has no item for it.
    QStringList named{item ? item->text(0) + QStringLiteral(" (") + item->text(1) + QLatin1Char(')') : carriers.code};
    named << carriedBy(carriers);
    if (carriers.any())
        named << TranslateWord(QStringLiteral("Hun kenmerk wordt leeggemaakt."));
    // The question text comes from the button's tag, set when the button was made.
    const bool confirmed = DeleteConfirmed(cmdDeleteAanhef->tag(), named);
    // A row the database does not let go stays in the list that is read again.
    if (confirmed)
        writtenAfterQuestion(&clsUser::bDelete, "De aanhef is niet verwijderd.", procedure, key,
                             [&](SalutationStore& inTransaction) { return inTransaction.remove(key); });
    // After a delete the reload finds the shown row gone and clears m_shown; after a failed write
    // it highlights the row that remains.
    LoadAanhef();
    // Kept, the row stays the one shown.
    if (!confirmed)
        highlight(key);
}

#include "moc_SalutationsPage.cpp"
