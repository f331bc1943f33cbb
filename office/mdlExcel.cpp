#include "office/mdlExcel.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/ListHelpers.h"
#include "office/MergeProgress.h"
#include "office/SpreadsheetExport.h"
#include "platform/db/RecordSet.h"
#include "platform/os/DefaultApplication.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WorkerWait.h"

#include <QElapsedTimer>
#include <QLocale>

namespace {
const QString kMdlExcelModule = QStringLiteral("mdlExcel");
const QString kMdlExcelProcedure = QStringLiteral("ExportExcel");
// ADO's number for a connection that is not open, VB's for a program that cannot be started.
constexpr long kConnectionClosed = 3704;
constexpr long kFileNotFound = 53;
constexpr qint64 kProgressIntervalMs = 50;

// The main window's progress bar over panel 2 of its status bar, at 0; null without a main window.
std::unique_ptr<JobProgress> showProgress() {
    std::unique_ptr<JobProgress> bar = MainJobProgress();
    if (bar)
        bar->showPercent(0);
    return bar;
}

QString temporaryFolder() {
    return g_clsConfig && !g_clsConfig->TempPad.isEmpty() ? g_clsConfig->TempPad : g_sTempPad;
}

void showFailure(long number, const QString& description) {
    MsgBox(g_sMsgExcelMislukt + QStringLiteral("\r\n") +
           ErrorBoxText(number, description, kMdlExcelModule, kMdlExcelProcedure));
}

// One road for every export: a query on a worker, or a record set given.
void exportRows(const QString& sSQL, const QList<Variant>& values, RecordSet* oRecordset, int iFirstColumn,
                const std::function<void(const QString&)>& fileClosed) {
    const std::unique_ptr<JobProgress> bar = showProgress();
    const QString folder = withSlash(temporaryFolder());

    SpreadsheetExport::Job job;
    job.sql = sSQL;
    job.params = values;
    job.firstColumn = iFirstColumn;
    // The spreadsheet program reads the file in the computer's notation, not the program's.
    job.decimalPoint = QLocale::system().decimalPoint().toUtf8();
    // Every export a name of its own: the earlier ones stay until the program quits, as the box after an export says,
    // also one the spreadsheet program closed meanwhile.
    job.path = GetUniqueFileName(folder + QStringLiteral("Export.csv"));
    job.fileClosed = fileClosed;
    // The bar moves at most about 20 times a second, and once more at the last row.
    ProgressForwarder progress(bar.get());
    QElapsedTimer sinceReported;
    job.rowWritten = [&](qint64 j, qint64 count) {
        const bool last = j == count - 1;
        if (count <= 1 || (!last && sinceReported.isValid() && sinceReported.elapsed() < kProgressIntervalMs))
            return;
        sinceReported.start();
        progress.report(float(std::min(100.0, 100.0 * double(j) / double(count - 1))), last);
    };

    SpreadsheetExport::Outcome outcome;
    if (oRecordset) {
        outcome = SpreadsheetExport::writeRecordSet(*oRecordset, job);
    } else if (!g_clsConnection || !g_clsConnection->Connection() || !g_clsConnection->Connection()->isOpen()) {
        outcome = {false, kConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed.")};
    } else {
        job.database = g_clsConnection->Connection()->path();
        RunWhileWaiting([&] { outcome = SpreadsheetExport::writeQuery(job); });
    }
    // The last progress the run sent arrives before the bar goes.
    progress.showSent();

    if (!outcome.ok)
        showFailure(outcome.number, outcome.description);
    else if (GetExcelPath().isEmpty())
        MsgBox(DocumentMadeNotOpened(job.path), Vb::Exclamation, g_sMelding);
    else if (!OpenWithDesktop(job.path))
        showFailure(kFileNotFound, QStringLiteral("File not found: ") + job.path);
    if (bar)
        bar->hideBar();
}
} // namespace

void ExportExcel(const QString& sSQL, RecordSet* oRecordset, int iFirstColumn) {
    ExportExcel(sSQL, oRecordset, iFirstColumn, {});
}

void ExportExcel(const QString& sSQL, const QList<Variant>& values, int iFirstColumn) {
    exportRows(sSQL, values, nullptr, iFirstColumn, {});
}

void ExportExcel(const QString& sSQL, RecordSet* oRecordset, int iFirstColumn,
                 const std::function<void(const QString&)>& fileClosed) {
    exportRows(sSQL, {}, oRecordset, iFirstColumn, fileClosed);
}

QString GetExcelPath() {
    return GetFilePath(DefaultApplicationProgram(QStringLiteral("text/csv")));
}
