/*
 * Keeps the installed label job in a file-level pointer and runs one window-started label print
 * through it, turning each outcome kind into the box the user sees. printOne checks the key,
 * fetches the job, wraps the caller's print call in printing(true) and printing(false), then shows
 * the box for the outcome. writerFailure and stoppedBox are the boxes that other roads to the
 * label writer share.
 */
#include "framework/DymoLabelJob.h"

#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "platform/ui/MessageBox.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcForms)

namespace {
// Set only by install; a later install replaces it, and a null one makes installed() warn again.
DymoLabelJob* g_job = nullptr;
} // namespace

DymoLabelJob* DymoLabelJob::installed() {
    // Missing, it is a by-name miss of the program's set-up: every test fails on it.
    if (!g_job)
        qCWarning(lcForms) << "No DYMO label job is installed";
    return g_job;
}

void DymoLabelJob::install(DymoLabelJob* job) {
    g_job = job;
}

void DymoLabelJob::printOne(qint64 key, const std::function<Outcome(DymoLabelJob&)>& print,
                            const std::function<void(bool printing)>& printing, const QString& source,
                            const QString& procedure) {
    // A key below 1 never reaches the job, so printing() is not called for it either.
    if (key < 1) {
        MsgBox(g_sMsgActieMislukt, Vb::Exclamation, g_sMelding);
        return;
    }
    DymoLabelJob* job = installed();
    if (!job)
        return;
    // printing(false) follows the switch for every outcome kind, so the flag is reset whatever the
    // print gave.
    if (printing)
        printing(true);
    const Outcome outcome = print(*job);
    switch (outcome.kind) {
    case Outcome::Kind::NoAddress:
        MsgBox(g_sMsgActieMislukt, Vb::Exclamation, g_sMelding);
        break;
    case Outcome::Kind::NoLabelWriter:
        MsgBox(g_sMsgDymoNietGevonden, Vb::Information, g_sMelding);
        break;
    case Outcome::Kind::ReadFailed:
        ShowErrorBox(outcome.errorNumber, outcome.error, source, procedure);
        break;
    case Outcome::Kind::WriterFailed:
        writerFailure(outcome);
        break;
    case Outcome::Kind::Stopped:
        stoppedBox();
        break;
    case Outcome::Kind::Printed:
        break;
    }
    if (printing)
        printing(false);
}

void DymoLabelJob::writerFailure(const Outcome& outcome) {
    MsgBox(TranslateWord(QStringLiteral("Fout bij het afdrukken naar dit apparaat.")) + QStringLiteral("\r\n") +
               outcome.error,
           Vb::Exclamation, g_sMelding);
}

void DymoLabelJob::stoppedBox() {
    MsgBox(TranslateWord(QStringLiteral("Het afdrukken is gestopt: er is niets afgedrukt.")), Vb::Information,
           g_sMelding);
}
