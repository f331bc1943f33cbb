// The commands of the window's buttons: new, save, cancel, delete.
#include "framework/clsNavigation.h"

#include "controls/ZirbButton.h"
#include "core/CheckedWrite.h"
#include "core/DeletedRows.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/BoundTableWriter.h"
#include "framework/DeleteQuestion.h"
#include "framework/FieldText.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/RightRefusal.h"
#include "framework/UserSession.h"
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
        m_newRecord = true;
        m_keepChangesFor.clear();
        // A filter that no row passes (no key is 0) empties the window through the one fill.
        if (m_rsNav && !m_rsNav->fields().isEmpty())
            m_rsNav->setFilter(m_rsNav->fields().first().name + QStringLiteral("=0"));
        fill();
        if (!self)
            return;
        if (m_rsNav)
            m_rsNav->setFilter(QString());
    }
    enable(Delete, false);
    emit NewClicked();
    // The values the window puts into a new record (its defaults) are what it shows, not the user's changes.
    if (self && m_form)
        rememberShown();
}

bool clsNavigation::bCheckVerplicht() {
    if (!m_form)
        return true;
    for (QWidget* control : controlsInOrder(m_form)) {
        if (!ControlTag::of(control).has(ControlTag::Verplicht))
            continue;
        const std::optional<QString> text = ControlText::read(control);
        if (!text)
            return true; // a control without a text ends the check
        if (!text->isEmpty())
            continue;
        m_form->setEnabled(true);
        MsgBox(g_sMsgVerplichtVeld, Vb::Information, g_sMelding);
        if (control->isVisible())
            control->setFocus();
        return false;
    }
    return true;
}

void clsNavigation::cmdSave_Click() {
    QPointer<clsNavigation> self(this);
    if (m_cancelSave) {
        m_cancelSave = false;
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
        m_form->setEnabled(true);
        FieldText::refuse(refused, refusalOf(refused));
        if (!self || !m_form)
            return;
        saveEndedUnwritten();
        return;
    }
    if (m_bActivateRecordset) {
        const bool written = saveRecord(typed);
        if (!self || !m_form || !written)
            return;
    }
    if (m_closeOnSave)
        unloadWindow();
}

bool clsNavigation::saveRecord(const QList<Typed>& typed) {
    QPointer<clsNavigation> self(this);
    if (!m_rsNav) {
        rowNotFound(false);
        return false;
    }
    const bool adding = m_newRecord;
    // The rights as they stand now: another workstation may have taken one away since the window was filled.
    if (!RightRefusal::mayOrSay({adding ? &clsUser::bNew : &clsUser::bEdit}, g_sMsgNietOpgeslagen)) {
        if (self && m_form) {
            setButtonsByRights();
            m_refusedForRights = true;
            saveEndedUnwritten();
        }
        return false;
    }
    if (!adding && m_rsNav->eof()) {
        // No row to write: the input would be lost, so it is not reported as saved.
        rowNotFound(false);
        return false;
    }
    if (!adding) {
        if (!m_rsNav->resync()) {
            if (rowGone(*m_rsNav))
                rowNotFound(true);
            else
                showFailure(QStringLiteral("cmdSave_Click"), m_rsNav->lastError());
            return false;
        }
        // A row stored under the key now that is not the one the window read: that one was deleted.
        if (goneSinceRead()) {
            rowNotFound(true);
            return false;
        }
        if (conflictsWithStored(typed)) {
            refuseOverChange();
            return false;
        }
    }
    emit VoorUpdateForm();
    if (!self || !m_form)
        return false;
    const qint64 currentBefore = m_currentKey;
    const qint64 newBefore = m_newKey;
    if (!writeThroughWriter(rowToWrite(typed, adding), adding)) {
        // A new record not stored gives its key back: the window stays in new-record mode with what was typed.
        if (self && adding) {
            m_currentKey = currentBefore;
            m_newKey = newBefore;
        }
        return false;
    }
    if (!self || !m_form)
        return false;
    m_newRecord = false;
    m_refusedForRights = false;
    m_keepChangesFor.clear();
    // The window shows the row as stored now, with what other workstations saved meanwhile to the fields the user
    // left alone: what the user sees is what the next save is judged against.
    fill();
    if (!self || !m_form)
        return false;
    enable(New, userMay(&clsUser::bNew));
    enable(Delete, userMay(&clsUser::bDelete));
    enable(Edit, userMay(&clsUser::bEdit));
    if (m_buttons[Edit])
        enable(Undo, isEnabled(Edit));
    emit RecordOpgeslagen();
    return true;
}

bool clsNavigation::goneSinceRead() {
    Connection* db = connection();
    return db && m_currentKey > 0 && DeletedRows::since(*db, m_tableName, m_currentKey, m_readMark).value_or(false);
}

StoredRecord clsNavigation::rowToWrite(const QList<Typed>& typed, bool adding) const {
    std::vector<Variant> read;
    if (!adding && !m_rsNav->bof() && !m_rsNav->eof())
        for (int i = 0; i < m_rsNav->fields().size(); ++i)
            read.push_back(m_rsNav->value(i));
    StoredRecord row(m_rsNav->fields(), std::move(read));
    for (const Typed& value : typed)
        row.set(value.field, value.value);
    return row;
}

bool clsNavigation::writeThroughWriter(StoredRecord row, bool adding) {
    QPointer<clsNavigation> self(this);
    m_saving = &row;
    emit VoorOpslaanRecord();
    if (!self)
        return false;
    m_saving = nullptr;
    if (!m_form)
        return false;
    Connection* db = connection();
    if (!db) {
        showFailure(QStringLiteral("cmdSave_Click"), QStringLiteral("The connection is closed"));
        return false;
    }
    // One write transaction: the user's right read in it, the new key taken in it, the row found not deleted
    // meanwhile, and written.
    const Right right = adding ? &clsUser::bNew : &clsUser::bEdit;
    WriteResult result;
    const CoreOutcome<CheckedWrite::Kind> checked = CheckedWrite::run(*db, {right}, {}, [&](Connection& inTransaction) {
        result = writeInTransaction(inTransaction, row, adding);
        return result;
    });
    if (!self || !m_form)
        return false;
    if (checked.value == CheckedWrite::Kind::RightMissing || checked.value == CheckedWrite::Kind::UserGone) {
        refusedForRights({right}, g_sMsgNietOpgeslagen, checked.value);
        if (self && m_form)
            saveEndedUnwritten();
        return false;
    }
    if (checked.failure)
        result = {WriteResult::Kind::Failed, checked.failure->number, checked.failure->description};
    if (checked.value != CheckedWrite::Kind::Written) {
        tellUnwritten(result);
        return false;
    }
    if (!adding)
        return true;
    // The new row becomes the record set's current one; a failed read leaves the record set as it was, the row
    // written all the same. The fill after the save reads a stored one again.
    if (const std::optional<BoundQuery> query = m_rowWriter ? m_rowWriter->rowQuery(m_newKey) : std::nullopt)
        bindRow(*query);
    else if (!m_rsNav->addStored(row.storedValues()))
        qCWarning(lcNavigation).noquote() << "The saved row cannot be shown:" << m_rsNav->lastError();
    return true;
}

WriteResult clsNavigation::writeInTransaction(Connection& db, StoredRecord& row, bool adding) {
    if (adding) {
        // Every new key comes from the allocator, so that a key handed out before on any workstation, its row deleted
        // since or not, is never given twice.
        const qint64 key = g_clsConnection ? g_clsConnection->GetID(m_tableName, m_sIndex) : 0;
        if (key <= 0 || !row.set(m_sIndex, Variant(key)))
            return {WriteResult::Kind::Failed, AdoError::kProviderFailed,
                    !db.lastError().isEmpty() ? db.lastError()
                                              : QStringLiteral("No new record number for ") + m_tableName};
        m_newKey = key;
        m_currentKey = key;
    } else if (goneSinceRead()) {
        return {WriteResult::Kind::RowDeleted, AdoError::kProviderFailed, QString()};
    }
    return m_rowWriter ? m_rowWriter->writeRow(row, adding)
                       : BoundTableWriter(&db, m_parentRow, m_belonging, m_readMark).writeRow(row, adding);
}

void clsNavigation::tellUnwritten(const WriteResult& result) {
    // Changed or deleted elsewhere after the check before the write: refused as a change found by the check is.
    if (result.kind == WriteResult::Kind::RowChanged)
        refuseOverChange();
    else if (result.kind == WriteResult::Kind::RowDeleted)
        rowNotFound(true);
    else
        showFailure(QStringLiteral("cmdSave_Click"), result.error);
}

bool clsNavigation::standsOnRow() {
    if (!m_rsNav)
        return false;
    // Bound again, the window reads its rows from the event loop; a command on the row it shows reads them now.
    QPointer<clsNavigation> self(this);
    m_rsNav->finishFetch();
    return self && m_rsNav && !m_rsNav->bof() && !m_rsNav->eof();
}

void clsNavigation::refuseOverChange() {
    QPointer<clsNavigation> self(this);
    // The window shows the row as stored now with the user's changes on top, and keeps them so while the address
    // list's reload brings the row back: saving again writes what was refused.
    m_keepChangesFor = m_sSQLGiven;
    fill();
    if (self)
        refused(g_sMsgRecordGewijzigd, true);
}

CheckedWrite::Kind clsNavigation::deleteRow() {
    const QString procedure = QStringLiteral("cmdDelete_Click");
    // Read again first: a change made elsewhere meanwhile (a mark set on another workstation) must not stop the
    // delete unseen.
    if (!m_rsNav->resync()) {
        if (!rowGone(*m_rsNav)) {
            ShowErrorBox(AdoError::kProviderFailed, m_rsNav->lastError(), kClsNavigationCommandsSource, procedure);
            return CheckedWrite::Kind::Failed;
        }
        MsgBox(g_sMsgRecordNietGevonden, Vb::Information, g_sMelding);
        return CheckedWrite::Kind::RowGone;
    }
    Connection* db = connection();
    if (!db) {
        ShowErrorBox(AdoError::kProviderFailed, QStringLiteral("The connection is closed"),
                     kClsNavigationCommandsSource, procedure);
        return CheckedWrite::Kind::Failed;
    }
    // The row with the rows that belong to it, in the transaction that found the right and the row as read: the row
    // under the key now may be another one.
    return RightRefusal::writeOrSay(
        *db, {&clsUser::bDelete}, {ReadRow{m_tableName, m_sIndex, m_currentKey, m_readMark}},
        {kClsNavigationCommandsSource, procedure, g_sMsgNietVerwijderd}, [this](Connection&) {
            QString error;
            if ((!m_belonging || m_belonging->deleteBelonging(*m_rsNav, error)) && m_rsNav->deleteCurrent() &&
                m_rsNav->updateBatch(RecordSet::Affect::All))
                return WriteResult{WriteResult::Kind::Written, 0, QString()};
            if (rowGone(*m_rsNav))
                return WriteResult{WriteResult::Kind::RowDeleted, AdoError::kProviderFailed, m_rsNav->lastError()};
            return WriteResult{WriteResult::Kind::Failed, AdoError::kProviderFailed,
                               error.isEmpty() ? m_rsNav->lastError() : error};
        });
}

void clsNavigation::refusedForRights(std::initializer_list<Right> rights, const QString& notDone,
                                     CheckedWrite::Kind why) {
    QPointer<clsNavigation> self(this);
    if (why == CheckedWrite::Kind::UserGone)
        TellUserGone();
    else
        MsgBox(RightRefusal::text(rights, notDone), Vb::Exclamation, g_sMelding);
    if (self && m_form) {
        setButtonsByRights();
        m_refusedForRights = true;
    }
}

bool clsNavigation::WriteCurrent() {
    if (!m_rsNav || m_newRecord || m_rsNav->bof() || m_rsNav->eof())
        return false;
    if (goneSinceRead()) {
        MsgBox(g_sMsgRecordNietGevonden, Vb::Information, g_sMelding);
        return false;
    }
    QWidget* refused = nullptr;
    StoredRecord row = rowToWrite(typedValues(refused), false);
    const WriteResult result =
        BoundTableWriter(connection(), m_parentRow, m_belonging, m_readMark).writeRow(row, false);
    if (result.written()) {
        // As after a save: the window shows the row as stored now.
        fill();
        return true;
    }
    // The window keeps its texts.
    if (result.kind == WriteResult::Kind::RowChanged)
        MsgBox(g_sMsgRecordGewijzigd, Vb::Information, g_sMelding);
    else if (result.kind == WriteResult::Kind::RowDeleted)
        MsgBox(g_sMsgRecordNietGevonden, Vb::Information, g_sMelding);
    else
        ShowErrorBox(AdoError::kProviderFailed, result.error, kClsNavigationCommandsSource,
                     QStringLiteral("WriteCurrent"));
    return false;
}

void clsNavigation::saveEndedUnwritten() {
    if (!m_form)
        return;
    m_form->setEnabled(true);
    if (NavigatedWindow* window = navigatedWindow())
        window->saveNotWritten();
}

void clsNavigation::rowNotFound(bool reloadList) {
    refused(g_sMsgRecordNietGevonden, reloadList);
}

void clsNavigation::refused(const QString& message, bool reloadList) {
    QPointer<clsNavigation> self(this);
    MsgBox(message, Vb::Information, g_sMelding);
    if (reloadList) {
        if (MainListWindow* main = MainListWindow::loaded()) {
            // The reload is no move of the user's: the address card stays on its address with what was typed, and
            // that address stays the list's current one.
            const AddressCardWindow* card = Forms::loadedAs<AddressCardWindow>();
            const clsNavigation* cardNavigator = card ? card->navigator() : nullptr;
            main->reloadListKeeping(cardNavigator && !cardNavigator->m_newRecord ? card->currentKey() : AddressKey{});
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
    if (!standsOnRow())
        return;
    if (MsgBox(g_sMsgAnnulerenHerladen, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) != Vb::Yes)
        return;
    if (!standsOnRow())
        return;
    if (!m_rsNav->resync()) {
        if (rowGone(*m_rsNav))
            rowNotFound(true);
        else
            showFailure(QStringLiteral("cmdEdit_Click"), m_rsNav->lastError());
        return;
    }
    QPointer<clsNavigation> self(this);
    m_newRecord = false;
    m_keepChangesFor.clear();
    fill();
    if (self)
        emit FormCanceled();
}

void clsNavigation::cmdDelete_Click() {
    // A window emptied for a new record still stands on the row it showed before: that row is not the one to go.
    if (!m_bActivateRecordset || m_newRecord || m_currentKey <= 0 || !standsOnRow())
        return;
    QPointer<clsNavigation> guard(this);
    if (!RightRefusal::mayOrSay({&clsUser::bDelete}, g_sMsgNietVerwijderd)) {
        if (guard && m_form)
            setButtonsByRights();
        return;
    }
    if (!guard || !m_form || !standsOnRow())
        return;
    const qint64 asked = m_currentKey;
    const NavigatedWindow* window = navigatedWindow();
    const QString question = DeleteQuestion(m_buttons[Delete] ? m_buttons[Delete]->tag() : QString(),
                                            window ? window->deletedNames() : QStringList());
    if (MsgBox(question, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) != Vb::Yes)
        return;
    // The window may have been bound again while the question was open: only the row it named goes.
    if (!standsOnRow() || m_newRecord || m_currentKey != asked)
        return;
    // A right taken away while the question was open holds before anything is done about the row (its appointment
    // in the calendar); the delete itself reads it again.
    if (!RightRefusal::mayOrSay({&clsUser::bDelete}, g_sMsgNietVerwijderd)) {
        if (guard && m_form)
            setButtonsByRights();
        return;
    }
    if (!guard || !m_form || !standsOnRow() || m_currentKey != asked)
        return;
    QPointer<clsNavigation> self(this);
    emit VoorRecordVerwijderd();
    if (!self || !m_form || !m_rsNav)
        return;
    const CheckedWrite::Kind deleted = deleteRow();
    if (!self || !m_form)
        return;
    if (deleted == CheckedWrite::Kind::RightMissing || deleted == CheckedWrite::Kind::UserGone)
        setButtonsByRights();
    // Deleted elsewhere meanwhile, as the user was told: the address list shows what is stored.
    if (deleted == CheckedWrite::Kind::RowGone)
        cmdLast_Click();
    if (deleted != CheckedWrite::Kind::Written)
        return;
    m_keepChangesFor.clear();
    emit RecordVerwijderd();
    if (!self || !m_form)
        return;
    m_currentKey = 0;
    if (!m_rsNav->bof())
        m_rsNav->movePrevious();
    if (m_rsNav->bof() && !m_rsNav->eof())
        m_rsNav->moveFirst();
    fill();
    if (!self)
        return;
    loadDetails();
    if (self && m_closeOnSave)
        unloadWindow();
}
