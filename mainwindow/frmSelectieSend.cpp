// Sending the selection's result on: to the spreadsheet export, one e-mail, labels, letters and the DYMO printer.
#include "mainwindow/frmSelectie.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "core/ByName.h"
#include "core/DymoLabelText.h"
#include "core/Forms.h"
#include "core/Globals.h"
#include "core/MailWindow.h"
#include "core/SqlHelpers.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "mainwindow/SelectionMail.h"
#include "platform/db/ForwardCursor.h"
#include "platform/print/LabelWriter.h"

namespace {
QWidget* ownerWindow() {
    return Forms::find(QStringLiteral("mdiMain"));
}

// Loads the window and shows it modal over the main window; false when no window has that name.
bool showOverMain(const QString& name, const std::function<void(QWidget*)>& prepare = {}) {
    QWidget* window = Forms::load(name);
    if (!window)
        return false;
    if (prepare)
        prepare(window);
    Forms::show(window, Forms::Modality::Modal, ownerWindow());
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
            showOverMain(QStringLiteral("frmExcel"), [this](QWidget* excel) {
                ByName::set(excel, "sSQL_RESULT", sSQL_RESULT);
                ByName::call(excel, "LoadListViews");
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
            SelectionMail::recipientsFor(SelectionMail::recipientsOfResult(database(), ZirbFlexPager1->m_SQL));
        OpenMailWindow(recipients.to, recipients.toName, recipients.bcc);
    });
}

void frmSelectie::cmdPrintLabel_Click() {
    if (!hasResult())
        return;
    guarded("cmdPrintLabel_Click", [&] { showOverMain(QStringLiteral("frmPrintEtiket")); });
}

void frmSelectie::cmdWord_Click() {
    if (!hasResult())
        return;
    showOverMain(QStringLiteral("frmWord"));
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
            ForwardCursor rows(database());
            if (!rows.open(sSQL_RESULT))
                throw VbError(-2147217900, rows.lastError());
            for (; !rows.eof(); rows.moveNext())
                writer->AddAddress(DymoLabelText(DymoAddressOfRow(rows), g_aAanhef));
            if (!rows.lastError().isEmpty())
                throw VbError(-2147217900, rows.lastError());
            writer->ShowPrintDlg(this, true);
        },
        [](long, const QString&) {});
    writer.reset();
    cmdDymo->writeEnabled(true);
    if (!done)
        MsgBox(g_sMsgDymoNietGevonden, Vb::Information, g_sMelding);
}
