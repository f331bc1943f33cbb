#include "office/mdlWord.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MergeTable.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/JobProgress.h"
#include "framework/RightRefusal.h"
#include "framework/UserSession.h"
#include "office/AanhefTav.h"
#include "office/MergeProgress.h"
#include "office/MergeRun.h"
#include "platform/db/AdoError.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WorkerWait.h"
#include "platform/vb/Clock.h"

#include <QApplication>
#include <QLoggingCategory>

QString g_sAanhef;
QString g_sTav;

Q_LOGGING_CATEGORY(lcWord, "quorvel.office.word")

namespace {
const QString kMdlWordModule = QStringLiteral("mdlWord");

void resetBar(JobProgress* progress) {
    if (progress)
        progress->clearBar();
}
} // namespace

void GetAanhefTav(const QString& sAdresID) {
    g_sAanhef.clear();
    g_sTav.clear();
    if (!g_clsConnection || !g_clsConnection->Connection())
        return;
    AanhefTavLookup lookup(*g_clsConnection->Connection());
    long number = 0;
    QString error;
    const AanhefTav lines = lookup.lookup(Variant(sAdresID), g_aAanhef, &number, &error);
    g_sAanhef = lines.aanhef;
    g_sTav = lines.tav;
    if (!error.isEmpty())
        ShowErrorBox(number, error, kMdlWordModule, QStringLiteral("GetAanhefTav"));
}

bool MailMergeDocument(const QString& sSQL, const QString& sTemplate, bool bMerge, JobProgress* oProgress,
                       const QString& sOutputFile) {
    return MailMergeDocument(sSQL, sTemplate, bMerge, oProgress, sOutputFile, {});
}

bool MailMergeDocument(const QString& sSQL, const QString& sTemplate, bool bMerge, JobProgress* oProgress,
                       const QString& sOutputFile, const std::function<void(qint64, qint64)>& afterRow) {
    return MailMergeDocument(sSQL, {}, sTemplate, bMerge, oProgress, sOutputFile, afterRow);
}

bool MailMergeDocument(const QString& sSQL, const QList<Variant>& params, const QString& sTemplate, bool bMerge,
                       JobProgress* oProgress, const QString& sOutputFile,
                       const std::function<void(qint64, qint64)>& afterRow, QList<qint64>* filedOn) {
    MergeJob job;
    job.master = g_sAppPad + QStringLiteral("Export.db3");
    if (!FileExists(job.master) || !FileExists(sTemplate))
        return false;
    job.sql = sSQL;
    job.params = params;
    job.templatePath = sTemplate;
    job.merge = bMerge;
    job.outputFile = sOutputFile;
    job.addressBook = g_clsConnection ? g_clsConnection->sDB : QString();
    job.workingCopy = g_sUserPad + QStringLiteral("Export.db3");
    job.fieldList = g_sUserPad + QStringLiteral("Samenvoegvelden.csv");
    job.tempFolder = g_clsConfig ? g_clsConfig->TempPad : g_sTempPad;
    job.table = MergeTable::name(g_clsConfig ? g_clsConfig->lWerkPlekNr : 0);
    job.salutations = g_aAanhef;
    job.cancel = &g_bAnnuleren;
    job.ending = &WorkersAskedToStop();
    // A user who may not edit addresses gets the lines in the letters only; one who may not add gets no filed copy,
    // and is told so before the letters are made. The rights are those the address book holds now.
    if (!RightsReadAgain())
        return false;
    job.storeLines = userMay(&clsUser::bEdit);
    job.fileLetters = filedOn != nullptr && userMay(&clsUser::bNew);
    if (filedOn && !job.fileLetters)
        MsgBox(RightRefusal::text({&clsUser::bNew}, TranslateWord(QStringLiteral(
                                                        "De brief wordt gemaakt, maar niet bij het adres bewaard."))),
               Vb::Information, g_sMelding);
    job.today = Clock::today();

    ProgressForwarder progress(oProgress);
    job.rowWritten = [&](qint64 k, qint64 n) {
        progress.report(MergeProgress::afterRow(k, n), k == 0 || k == n - 1);
        if (afterRow)
            afterRow(k, n);
    };
    job.letterWritten = [&](qint64 i, qint64 n) { progress.report(MergeProgress::afterLetter(i, n), i == n - 1); };
    // Boxes belong to the user-interface thread; the merge waits until this one is answered.
    job.aanhefTavFailed = [](long number, const QString& description) {
        AskWindowThread([&] { ShowErrorBox(number, description, kMdlWordModule, QStringLiteral("GetAanhefTav")); });
    };

    // The caller waits here with its windows painting and taking input (the Esc key that asks to cancel).
    MergeResult result;
    RunOnWorker([&] { result = MergeRun(job).run(); });
    progress.showSent();
    // The program is ending: it was asked to stop, and says nothing of it.
    if (result.outcome == MergeResult::Outcome::Cancelled && WorkersAskedToStop()) {
        resetBar(oProgress);
        return false;
    }

    switch (result.outcome) {
    case MergeResult::Outcome::Done:
        resetBar(oProgress);
        if (filedOn)
            *filedOn = result.filedOn;
        if (!result.fileError.isEmpty())
            ShowErrorBox(AdoError::kProviderFailed, result.fileError, kMdlWordModule,
                         QStringLiteral("MailMergeDocument"));
        // Without a word processor the document is made all the same: it stays where it was written, counts as
        // made (a letter is filed), and the user learns where it is.
        // A template opened to be edited is named as a template.
        if (!OpenWithDesktopProgram(result.document))
            MsgBox(bMerge ? DocumentMadeNotOpened(result.document)
                          : TranslateWord(QStringLiteral("Er is geen programma gevonden om het sjabloon te openen. Het "
                                                         "sjabloon is opgeslagen als:")) +
                                QLatin1Char(' ') + result.document,
                   Vb::Exclamation, g_sMelding);
        return true;
    case MergeResult::Outcome::NoPackage:
        resetBar(oProgress);
        // The user learns what to do with the template; the reader's own words go to the log.
        qCWarning(lcWord).noquote() << "Letter template refused:" << result.error;
        MsgBox(g_sMsgSjabloonOnbruikbaar + QStringLiteral("\r\n") + sTemplate, Vb::Exclamation, g_sMelding);
        return false;
    case MergeResult::Outcome::NoDataSource:
        ShowErrorBox(result.errorNumber, result.error, kMdlWordModule, QStringLiteral("MailMergeDocument 2"));
        return false;
    default:
        MsgBox(g_sMsgWordMislukt, Vb::Exclamation, g_sMelding);
        return false;
    }
}
