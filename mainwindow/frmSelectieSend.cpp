// Sending the selection's result on: to the spreadsheet export, one e-mail, labels, letters and the DYMO printer.
#include "mainwindow/frmSelectie.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "core/DymoLabelText.h"
#include "core/Globals.h"
#include "core/SqlHelpers.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/DymoLabelJob.h"
#include "framework/Forms.h"
#include "framework/MailWindow.h"
#include "framework/MainListWindow.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowNames.h"
#include "mainwindow/SelectionMail.h"
#include "platform/db/RecordSet.h"

namespace {
QWidget* mainWindow() {
    return MainListWindow::loadedWindow();
}

// Loads the window and shows it modal over the main window; false when no window has that name.
bool showOverMain(const QString& name, const std::function<void(QWidget*)>& prepare = {}) {
    // Forms::load gives null when no window has that name; the caller is then told only through
    // the false result.
    QWidget* window = Forms::load(name);
    if (!window)
        return false;
    // The preparation runs before Forms::show, so a window can receive the result before it
    // appears over the main window.
    if (prepare)
        prepare(window);
    Forms::show(window, Forms::Modality::Modal, mainWindow());
    return true;
}
} // namespace

// The pager stays hidden until a criterion loads the grid, so its visibility stands for "a result
// exists"; the message shown is the text kept in the export button's tag.
bool frmSelectie::hasResult() {
    if (!ZirbFlexPager1->isHidden())
        return true;
    MsgBox(cmdExportExcel->tag(), Vb::Information, g_sMelding);
    return false;
}

void frmSelectie::cmdExportExcel_Click() {
    whenResultRead([this] {
        if (!hasResult())
            return;
        // Errors here show no box: the empty handler swallows them, and catchVbError's false
        // result only serves to clear g_bBezig.
        const bool done = catchVbError(
            [&] {
                showOverMain(WindowName::frmExcel, [this](QWidget* excel) {
                    // A window that offers no SpreadsheetExportWindow handover gets no query and
                    // exports nothing.
                    if (auto* export_ = Forms::handover<SpreadsheetExportWindow>(excel))
                        export_->exportResult(sSQL_RESULT);
                });
            },
            [](long, const QString&) {});
        if (!done)
            g_bBezig = false; // the export ended early: nothing runs any longer
    });
}

void frmSelectie::cmdMail_Click() {
    whenResultRead([this] {
        if (!hasResult())
            return;
        guarded("cmdMail_Click", [&] {
            // The keys come one per grid row, so an address with several contact persons is passed
            // more than once.
            const SelectionMail::Recipients recipients =
                SelectionMail::recipientsFor(SelectionMail::recipientsOfResult(database(), resultKeys()));
            OpenMailWindow(recipients.to, recipients.toName, recipients.bcc);
        });
    });
}

QList<qint64> frmSelectie::resultKeys() const {
    QList<qint64> keys;
    // Without a key set no result is loaded and the list stays empty. Positions are 1-based and
    // column 0 holds the key; for three rows the loop reads valueAt(1,0), valueAt(2,0) and
    // valueAt(3,0).
    if (const RecordSet* keySet = ZirbFlexPager1->keySet()) {
        keys.reserve(keySet->recordCount());
        for (int position = 1; position <= keySet->recordCount(); ++position)
            keys.append(keySet->valueAt(position, 0).toLong());
    }
    return keys;
}

std::optional<QList<AddressKey>> frmSelectie::resultGridKeys() const {
    // Null while there is no key set or the grid is still loading, so a caller can tell "not read
    // yet" from an empty result.
    if (!ZirbFlexPager1->keySet() || ZirbFlexPager1->loading())
        return std::nullopt;
    QList<AddressKey> keys;
    const QList<qint64> numbers = resultKeys();
    keys.reserve(numbers.size());
    for (const qint64 number : numbers)
        keys.append(AddressKey{number});
    return keys;
}

void frmSelectie::cmdPrintLabel_Click() {
    whenResultRead([this] {
        if (!hasResult())
            return;
        guarded("cmdPrintLabel_Click", [&] { showOverMain(WindowName::frmPrintEtiket); });
    });
}

void frmSelectie::cmdWord_Click() {
    whenResultRead([this] {
        if (!hasResult())
            return;
        showOverMain(WindowName::frmWord);
    });
}

void frmSelectie::cmdDymo_Click() {
    whenResultRead([this] {
        if (!hasResult())
            return;
        DymoLabelJob* job = DymoLabelJob::installed();
        if (!job)
            return;
        // The button stays disabled while print runs with this window as parent, so a second job
        // cannot start before the first returns.
        cmdDymo->writeEnabled(false);
        // A label per result row: an address listed with each of its contact persons prints once for each.
        QList<AddressKey> keys;
        for (const qint64 key : resultKeys())
            keys.append(AddressKey{key});
        const DymoLabelJob::Outcome outcome = job->print(keys, DymoCountryLine::Always, this);
        cmdDymo->writeEnabled(true);
        switch (outcome.kind) {
        // A missing label writer and a failed read give the user the same not-found message.
        case DymoLabelJob::Outcome::Kind::NoLabelWriter:
        case DymoLabelJob::Outcome::Kind::ReadFailed:
            MsgBox(g_sMsgDymoNietGevonden, Vb::Information, g_sMelding);
            break;
        case DymoLabelJob::Outcome::Kind::WriterFailed:
            DymoLabelJob::writerFailure(outcome);
            break;
        case DymoLabelJob::Outcome::Kind::Stopped:
            DymoLabelJob::stoppedBox();
            break;
        case DymoLabelJob::Outcome::Kind::Printed:
        case DymoLabelJob::Outcome::Kind::NoAddress: // every address of the result deleted meanwhile: no label
            break;
        }
    });
}
