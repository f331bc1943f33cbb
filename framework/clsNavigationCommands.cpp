// The commands of the window's buttons: new, save, cancel, delete.
#include "framework/clsNavigation.h"

#include "controls/ZirbButton.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/FieldText.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/WindowHandovers.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlKind.h"
#include "platform/ui/ControlTag.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/MessageBox.h"

#include <QLoggingCategory>
#include <QWidget>

Q_DECLARE_LOGGING_CATEGORY(lcNavigation)

namespace {
const QString kClsNavigationCommandsSource = QStringLiteral("clsNavigation");

bool rowGone(const RecordSet& records) {
    const RecordSet::ErrorKind kind = records.lastErrorKind();
    return kind == RecordSet::ErrorKind::RowDeleted || kind == RecordSet::ErrorKind::RowChanged;
}
} // namespace

void clsNavigation::cmdNew_Click() {
    QPointer<clsNavigation> self(this);
    enable(New, false);
    if (m_bActivateRecordset) {
        bNewRecord = true;
        m_keepChangesFor.clear();
        // A filter that no row passes (no key is 0) empties the window through the one fill.
        if (rsNav && !rsNav->fields().isEmpty())
            rsNav->setFilter(rsNav->fields().first().name + QStringLiteral("=0"));
        fill();
        if (!self)
            return;
        if (rsNav)
            rsNav->setFilter(QString());
    }
    enable(Delete, false);
    emit NewClicked();
    // The values the window puts into a new record (its defaults) are what it shows, not the user's changes.
    if (self && m_Form)
        rememberShown();
}

bool clsNavigation::bCheckVerplicht() {
    if (!m_Form)
        return true;
    for (QWidget* control : controlsInOrder(m_Form)) {
        if (!ControlTag::of(control).has(ControlTag::Verplicht))
            continue;
        const std::optional<QString> text = ControlText::read(control);
        if (!text)
            return true; // a control without a text ends the check
        if (!text->isEmpty())
            continue;
        m_Form->setEnabled(true);
        MsgBox(g_sMsgVerplichtVeld, Vb::Information, g_sMelding);
        if (control->isVisible())
            control->setFocus();
        return false;
    }
    return true;
}

void clsNavigation::cmdSave_Click() {
    QPointer<clsNavigation> self(this);
    if (g_bCancelSave) {
        g_bCancelSave = false;
        saveEndedUnwritten();
        return;
    }
    if (!bCheckVerplicht()) {
        if (self)
            saveEndedUnwritten();
        return;
    }
    // Each typed value is read from its control once: the refusal, the check against the stored row and the write
    // take it from here.
    QWidget* refused = nullptr;
    const QList<Typed> typed = typedValues(refused);
    if (refused) {
        m_Form->setEnabled(true);
        FieldText::refuse(refused);
        if (!self || !m_Form)
            return;
        saveEndedUnwritten();
        return;
    }
    if (m_bActivateRecordset) {
        const bool written = saveRecord(typed);
        if (!self || !m_Form || !written)
            return;
    }
    if (m_CloseFormOnSave)
        unloadWindow();
}

bool clsNavigation::saveRecord(const QList<Typed>& typed) {
    QPointer<clsNavigation> self(this);
    if (!rsNav) {
        rowNotFound(false);
        return false;
    }
    const bool adding = bNewRecord;
    const double currentBefore = g_dCurrentIndex;
    const double newBefore = g_dNewIndex;
    const int positionBefore = rsNav->absolutePosition();
    if (adding) {
        // Every new key comes from the allocator, so that a key handed out meanwhile on this workstation (an
        // e-mail logged from the list, an import) is never given twice.
        const double key = g_clsConnection ? g_clsConnection->GetID(sBaseTableName, m_sIndex) : 0;
        if (key <= 0) {
            Connection* db = connection();
            showFailure(QStringLiteral("cmdSave_Click"),
                        db && !db->lastError().isEmpty()
                            ? db->lastError()
                            : QStringLiteral("No new record number for ") + sBaseTableName);
            return false;
        }
        // A row writer writes the new row itself; the record set takes it once it is stored.
        if (!rowWriter && !rsNav->addNew()) {
            showFailure(QStringLiteral("cmdSave_Click"), rsNav->lastError());
            return false;
        }
        g_dNewIndex = key;
        g_dCurrentIndex = g_dNewIndex;
        if (!rowWriter) {
            rsNav->setValue(m_sIndex, Variant(key));
            rsNav->update();
            rsNav->moveLast();
        }
    }
    if (!adding && rsNav->eof()) {
        // No row to write: the input would be lost, so it is not reported as saved.
        rowNotFound(false);
        return false;
    }
    if (!adding) {
        if (!rsNav->resync()) {
            if (rowGone(*rsNav))
                rowNotFound(true);
            else
                showFailure(QStringLiteral("cmdSave_Click"), rsNav->lastError());
            return false;
        }
        if (conflictsWithStored(typed)) {
            refuseOverChange();
            return false;
        }
    }
    emit VoorUpdateForm();
    if (!self || !m_Form)
        return false;
    if (rowWriter) {
        if (!writeThroughWindow(typed, adding)) {
            if (self && adding) {
                g_dCurrentIndex = currentBefore;
                g_dNewIndex = newBefore;
            }
            return false;
        }
    } else {
        writeTyped(typed);
        emit VoorOpslaanRecord();
        if (!self || !m_Form)
            return false;
        bool parentGone = false;
        QString error;
        if (!writeRow(parentGone, error)) {
            const bool gone = parentGone || rowGone(*rsNav);
            if (adding)
                dropPendingNewRow(currentBefore, newBefore, positionBefore);
            if (gone)
                rowNotFound(true);
            else
                showFailure(QStringLiteral("cmdSave_Click"), error);
            return false;
        }
    }
    if (!self || !m_Form)
        return false;
    bNewRecord = false;
    m_keepChangesFor.clear();
    enable(New, userMay(&clsUser::bNew));
    enable(Delete, userMay(&clsUser::bDelete));
    enable(Edit, userMay(&clsUser::bEdit));
    if (m_buttons[Edit])
        enable(Undo, isEnabled(Edit));
    rememberShown();
    emit RecordOpgeslagen();
    return true;
}

bool clsNavigation::writeThroughWindow(const QList<Typed>& typed, bool adding) {
    QPointer<clsNavigation> self(this);
    // The row as read now (resynced above), or an empty row for a new one with its key.
    std::vector<Variant> read;
    if (!adding)
        for (int i = 0; i < rsNav->fields().size(); ++i)
            read.push_back(rsNav->value(i));
    StoredRecord row(rsNav->fields(), std::move(read));
    if (adding)
        row.set(m_sIndex, Variant(g_dNewIndex));
    for (const Typed& value : typed)
        row.set(value.field, value.value);
    emit VoorOpslaanRecord();
    if (!self || !m_Form)
        return false;
    const WriteResult result = rowWriter->writeRow(std::move(row), adding);
    if (!self || !m_Form)
        return false;
    // Changed elsewhere after the check above: refused as a change found by the check is.
    if (result.kind == WriteResult::Kind::RowChanged)
        refuseOverChange();
    else if (result.kind == WriteResult::Kind::RowDeleted)
        rowNotFound(true);
    else if (!result.written())
        showFailure(QStringLiteral("cmdSave_Click"), result.error);
    if (!result.written())
        return false;
    // The record set follows the row as stored now; a failed read leaves it as it was, the row written all the same.
    if (adding)
        bindRow(rowWriter->rowQuery(g_dNewIndex));
    else
        rsNav->resync();
    return true;
}

void clsNavigation::refuseOverChange() {
    QPointer<clsNavigation> self(this);
    // The window shows the row as stored now with the user's changes on top, and keeps them so while the address
    // list's reload brings the row back: saving again writes what was refused.
    m_keepChangesFor = m_sSQLGiven;
    fill();
    if (self)
        rowNotFound(true);
}

bool clsNavigation::writeRow(bool& parentGone, QString& error) {
    Connection* db = connection();
    const bool checked = parentRow && parentRow->key > 0 && db;
    if (checked) {
        if (!db->beginTransaction()) {
            error = db->lastError();
            return false;
        }
        const Variant there = db->scalar(QStringLiteral("SELECT Count(*) FROM ") + parentRow->table +
                                             QStringLiteral(" WHERE ") + parentRow->keyField + QStringLiteral("=?"),
                                         {Variant(parentRow->key)});
        parentGone = !there.isEmpty() && there.toLong() == 0;
        if (there.isEmpty() || parentGone) {
            error = db->lastError();
            db->rollback();
            return false;
        }
    }
    bool written = (rsNav->editMode() == RecordSet::EditMode::None || rsNav->update()) &&
                   rsNav->updateBatch(RecordSet::Affect::Current);
    if (!written)
        error = rsNav->lastError();
    if (checked) {
        if (written && !db->commit()) {
            written = false;
            error = db->lastError();
        }
        if (!written)
            db->rollback();
    }
    return written;
}

bool clsNavigation::WriteCurrent() {
    if (!rsNav || bNewRecord || rsNav->bof() || rsNav->eof())
        return false;
    UpdateForm();
    if (rsNav->updateBatch(RecordSet::Affect::Current)) {
        rememberShown();
        return true;
    }
    const bool gone = rowGone(*rsNav);
    const QString error = rsNav->lastError();
    // Nothing refused stays pending for a later write; the window keeps its texts.
    rsNav->resync();
    if (gone)
        MsgBox(g_sMsgRecordNietGevonden, Vb::Information, g_sMelding);
    else
        ShowErrorBox(AdoError::kProviderFailed, error, kClsNavigationCommandsSource, QStringLiteral("WriteCurrent"));
    return false;
}

// A new row whose save failed leaves the record set, so that no later batch writes it; the window keeps its
// texts and stays in new-record mode.
void clsNavigation::dropPendingNewRow(double currentBefore, double newBefore, int positionBefore) {
    if (rsNav->editMode() != RecordSet::EditMode::None)
        rsNav->cancelUpdate();
    else
        rsNav->deleteCurrent();
    g_dCurrentIndex = currentBefore;
    g_dNewIndex = newBefore;
    if (positionBefore >= 1)
        rsNav->setAbsolutePosition(positionBefore);
}

void clsNavigation::saveEndedUnwritten() {
    if (!m_Form)
        return;
    m_Form->setEnabled(true);
    if (NavigatedWindow* window = navigatedWindow())
        window->saveNotWritten();
}

void clsNavigation::rowNotFound(bool reloadList) {
    QPointer<clsNavigation> self(this);
    MsgBox(g_sMsgRecordNietGevonden, Vb::Information, g_sMelding);
    if (reloadList) {
        if (MainListWindow* main = MainListWindow::loaded()) {
            // The reload is no move of the user's: the address card stays on its address with what was typed, and
            // that address stays the list's current one.
            const AddressCardWindow* card = Forms::loadedAs<AddressCardWindow>();
            const clsNavigation* cardNavigator = card ? card->navigator() : nullptr;
            main->reloadListKeeping(cardNavigator && !cardNavigator->bNewRecord ? card->currentKey() : AddressKey{});
        } else {
            qCInfo(lcNavigation) << "No main window whose address list could be reloaded";
        }
    }
    if (self)
        saveEndedUnwritten();
}

void clsNavigation::showFailure(const QString& procedure, const QString& description) {
    ShowErrorBox(AdoError::kProviderFailed, description, kClsNavigationCommandsSource, procedure);
    saveEndedUnwritten();
}

void clsNavigation::cmdEdit_Click() {
    if (!rsNav || rsNav->eof())
        return;
    if (MsgBox(g_sMsgAnnulerenHerladen, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) != Vb::Yes)
        return;
    if (!rsNav->resync()) {
        if (rowGone(*rsNav))
            rowNotFound(true);
        else
            showFailure(QStringLiteral("cmdEdit_Click"), rsNav->lastError());
        return;
    }
    QPointer<clsNavigation> self(this);
    bNewRecord = false;
    m_keepChangesFor.clear();
    fill();
    if (self)
        emit FormCanceled();
}

void clsNavigation::cmdDelete_Click() {
    // A window emptied for a new record still stands on the row it showed before: that row is not the one to go.
    if (!m_bActivateRecordset || bNewRecord || g_dCurrentIndex <= 0 || !rsNav || rsNav->bof())
        return;
    const NavigatedWindow* window = navigatedWindow();
    const QString question = DeleteQuestion(m_buttons[Delete] ? m_buttons[Delete]->tag() : QString(),
                                            window ? window->deletedNames() : QStringList());
    if (MsgBox(question, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) != Vb::Yes)
        return;
    QPointer<clsNavigation> self(this);
    emit VoorRecordVerwijderd();
    if (!self || !m_Form || !rsNav)
        return;
    // Read again first: a change made elsewhere meanwhile (a mark set on another workstation) must not stop the
    // delete unseen.
    if (!rsNav->resync() || !rsNav->deleteCurrent() || !rsNav->updateBatch(RecordSet::Affect::All)) {
        if (rowGone(*rsNav))
            cmdLast_Click();
        else
            ShowErrorBox(AdoError::kProviderFailed, rsNav->lastError(), kClsNavigationCommandsSource,
                         QStringLiteral("cmdDelete_Click"));
        return;
    }
    m_keepChangesFor.clear();
    emit RecordVerwijderd();
    if (!self || !m_Form)
        return;
    g_dCurrentIndex = 0;
    if (!rsNav->bof())
        rsNav->movePrevious();
    if (rsNav->bof() && !rsNav->eof())
        rsNav->moveFirst();
    fill();
    if (!self)
        return;
    loadDetails();
    if (self && m_CloseFormOnSave)
        unloadWindow();
}
