// Sending the selection's result on: to the spreadsheet export, one e-mail, labels, letters and the DYMO printer.
#include "mainwindow/frmSelectie.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "core/DymoLabelText.h"
#include "core/Globals.h"
#include "core/SendOnAddresses.h"
#include "core/SqlHelpers.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/MailWindow.h"
#include "framework/MainListWindow.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowNames.h"
#include "mainwindow/SelectionMail.h"
#include "platform/db/RecordSet.h"
#include "platform/print/LabelWriter.h"

namespace {
QWidget* mainWindow() {
    return MainListWindow::loadedWindow();
}

// Loads the window and shows it modal over the main window; false when no window has that name.
bool showOverMain(const QString& name, const std::function<void(QWidget*)>& prepare = {}) {
    QWidget* window = Forms::load(name);
    if (!window)
        return false;
    if (prepare)
        prepare(window);
    Forms::show(window, Forms::Modality::Modal, mainWindow());
    return true;
}
} // namespace

bool frmSelectie::hasResult() {
    if (!ZirbFlexPager1->isHidden())
        return true;
    MsgBox(cmdExportExcel->tag(), Vb::Information, g_sMelding);
    return false;
}

void frmSelectie::cmdExportExcel_Click() {
    if (!hasResult())
        return;
    const bool done = catchVbError(
        [&] {
            showOverMain(WindowName::frmExcel, [this](QWidget* excel) {
                if (auto* export_ = Forms::handover<SpreadsheetExportWindow>(excel))
                    export_->exportResult(sSQL_RESULT);
            });
        },
        [](long, const QString&) {});
    if (!done)
        g_bBezig = false; // the export ended early: nothing runs any longer
}

void frmSelectie::cmdMail_Click() {
    if (!hasResult())
        return;
    guarded("cmdMail_Click", [&] {
        const SelectionMail::Recipients recipients =
            SelectionMail::recipientsFor(SelectionMail::recipientsOfResult(database(), resultKeys()));
        OpenMailWindow(recipients.to, recipients.toName, recipients.bcc);
    });
}

QList<qint64> frmSelectie::resultKeys() const {
    QList<qint64> keys;
    if (const RecordSet* keySet = ZirbFlexPager1->keySet()) {
        keys.reserve(keySet->recordCount());
        for (int position = 1; position <= keySet->recordCount(); ++position)
            keys.append(keySet->valueAt(position, 0).toLong());
    }
    return keys;
}

void frmSelectie::cmdPrintLabel_Click() {
    if (!hasResult())
        return;
    guarded("cmdPrintLabel_Click", [&] { showOverMain(WindowName::frmPrintEtiket); });
}

void frmSelectie::cmdWord_Click() {
    if (!hasResult())
        return;
    showOverMain(WindowName::frmWord);
}

void frmSelectie::cmdDymo_Click() {
    if (!hasResult())
        return;
    std::unique_ptr<LabelWriter> writer = LabelWriters::create(LabelWriters::Dymo);
    if (!writer) {
        MsgBox(g_sMsgDymoNietGevonden, Vb::Information, g_sMelding);
        return;
    }
    cmdDymo->writeEnabled(false);
    const bool done = catchVbError(
        [&] {
            // A label per result row: an address listed with each of its contact persons prints once for each.
            SendOnAddresses result(database());
            const std::optional<QStringList> labels =
                DymoLabelTexts(result, resultKeys(), DymoCountryLine::Always, g_aAanhef);
            if (!labels)
                throw VbError(result.errorNumber(), result.error());
            for (const QString& label : *labels)
                writer->AddAddress(label);
            writer->ShowPrintDlg(this, true);
        },
        [](long, const QString&) {});
    writer.reset();
    cmdDymo->writeEnabled(true);
    if (!done)
        MsgBox(g_sMsgDymoNietGevonden, Vb::Information, g_sMelding);
}
