#include "config/SalutationsPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/SalutationStore.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "framework/ListHelpers.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QTreeWidget>

using namespace ConfigControls;

namespace {
constexpr int kLeft = 5400;
constexpr int kSalutationsPageInputLeft = 6600;
} // namespace

SalutationsPage::SalutationsPage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblKenmerk", QStringLiteral("Kenmerk"), kLeft, 120, 1100);
    AanhefLetter = text(frame, "AanhefLetter", kSalutationsPageInputLeft, 120, 480, QStringLiteral("*Verplicht*"));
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
    lvAanhef->header()->setStretchLastSection(false);
    lvAanhef->setGeometry(twipsRectToPixels(kLeft, 1800, 10515 - kLeft, 4095));

    connect(lvAanhef, &QTreeWidget::itemClicked, this, &SalutationsPage::lvAanhef_ItemClick);
    connect(cmdNewAanhef, &ZirbButton::Click, this, &SalutationsPage::cmdNewAanhef_Click);
    connect(cmdSaveAanhef, &ZirbButton::Click, this, &SalutationsPage::cmdSaveAanhef_Click);
    connect(cmdDeleteAanhef, &ZirbButton::Click, this, &SalutationsPage::cmdDeleteAanhef_Click);
}

void SalutationsPage::LoadAanhef() {
    lvAanhef->setSortingEnabled(false);
    lvAanhef->clear();
    Connection* db = programConnection(QStringLiteral("LoadAanhef"));
    if (!db)
        return;
    const CoreOutcome<QList<SalutationRecord>> salutations = SalutationStore(*db).all();
    if (showDatabaseFailure(salutations, QStringLiteral("LoadAanhef")))
        return;
    if (!m_bHeaders) {
        m_bHeaders = true;
        lvAanhef->setHeaderLabels({TranslateWord(QStringLiteral("Kenmerk")), TranslateWord(QStringLiteral("Tav")),
                                   TranslateWord(QStringLiteral("Aanhef"))});
        // The code column takes at least what its caption needs: a twentieth of the list cuts "Kenmerk" and
        // the codes under it. The other two share the rest of the room as equals.
        const int width = lvAanhef->width();
        const int code = qMax(width * 5 / 100, lvAanhef->header()->sectionSizeHint(0));
        const int rest = width * 95 / 100 - code;
        lvAanhef->setColumnWidth(0, code);
        lvAanhef->setColumnWidth(1, rest / 2);
        lvAanhef->setColumnWidth(2, rest - rest / 2);
    }
    for (const SalutationRecord& salutation : salutations.value) {
        auto* item = new QTreeWidgetItem(lvAanhef, {salutation.code(), salutation.tav(), salutation.aanheftekst()});
        item->setData(0, ListItemTagRole, QString::number(salutation.key().value));
    }
    lvAanhef->setSortingEnabled(true);
    lvAanhef->sortByColumn(0, Qt::AscendingOrder);
    // The list is sorted on its codes without a sort arrow beside "Kenmerk".
    lvAanhef->header()->setSortIndicatorShown(false);
    lvAanhef->clearSelection();
    lvAanhef->setCurrentItem(nullptr);
}

QTreeWidgetItem* SalutationsPage::selectedItem() const {
    return lvAanhef->selectedItems().value(0);
}

SalutationKey SalutationsPage::keyOf(const QTreeWidgetItem* item) {
    return SalutationKey{item->data(0, ListItemTagRole).toString().toLongLong()};
}

Salutation SalutationsPage::typed() const {
    return {AanhefLetter->text(), Tav->text(), Aanhef->text()};
}

void SalutationsPage::lvAanhef_ItemClick(QTreeWidgetItem* Item) {
    if (!Item)
        return;
    Connection* db = programConnection(QStringLiteral("lvAanhef_ItemClick"));
    if (!db)
        return;
    const CoreOutcome<std::optional<SalutationRecord>> salutation = SalutationStore(*db).read(keyOf(Item));
    if (showDatabaseFailure(salutation, QStringLiteral("lvAanhef_ItemClick")) || !salutation.value)
        return;
    AanhefLetter->setText(salutation.value->code());
    Tav->setText(salutation.value->tav());
    Aanhef->setText(salutation.value->aanheftekst());
}

bool SalutationsPage::refusedAsTaken(SalutationStore& store, SalutationKey except, const QString& procedure) {
    const CoreOutcome<bool> taken = store.codeTaken(AanhefLetter->text(), except);
    if (showDatabaseFailure(taken, procedure))
        return true;
    if (taken.value) {
        MsgBox(g_sMsgItemBestaat, Vb::Information);
        AanhefLetter->setFocus();
    }
    return taken.value;
}

void SalutationsPage::cmdNewAanhef_Click() {
    const QString procedure = QStringLiteral("cmdNewAanhef_Click");
    if (AanhefLetter->text().isEmpty())
        return;
    Connection* db = programConnection(procedure);
    if (!db)
        return;
    SalutationStore store(*db);
    if (refusedAsTaken(store, SalutationKey{}, procedure))
        return;
    if (showDatabaseFailure(store.add(typed()), procedure))
        return;
    LoadAanhef();
}

void SalutationsPage::cmdSaveAanhef_Click() {
    const QString procedure = QStringLiteral("cmdSaveAanhef_Click");
    const QTreeWidgetItem* item = selectedItem();
    if (!item) {
        MsgBox(g_sMsgGeenItem, Vb::Information);
        return;
    }
    Connection* db = programConnection(procedure);
    if (!db)
        return;
    SalutationStore store(*db);
    const SalutationKey key = keyOf(item);
    if (!AanhefLetter->text().isEmpty() && refusedAsTaken(store, key, procedure))
        return;
    showDatabaseFailure(store.update(key, typed()), procedure);
}

void SalutationsPage::cmdDeleteAanhef_Click() {
    const QTreeWidgetItem* item = selectedItem();
    if (!item) {
        MsgBox(g_sMsgGeenItem, Vb::Information);
        return;
    }
    const QString named = item->text(0) + QStringLiteral(" (") + item->text(1) + QLatin1Char(')');
    if (MsgBox(DeleteQuestion(cmdDeleteAanhef->tag(), {named}), Vb::YesNo | Vb::Question, g_sMelding) == Vb::Yes) {
        // A row the database does not let go stays in the list that is read again.
        if (Connection* db = ProgramConnection())
            (void)SalutationStore(*db).remove(keyOf(item));
    }
    LoadAanhef();
}

#include "moc_SalutationsPage.cpp"
