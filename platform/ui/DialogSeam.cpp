/*
 * Routes the common dialogs and the input box through one program-wide state. Each Show function
 * first logs the request (for the structured kinds). It then takes the front of that kind's
 * scripted queue. When the queue is empty and the seam is automatic, it takes a default answer,
 * which is a cancel; only otherwise does it open the real dialog in RealDialogs. Whatever the
 * answer, it is appended to the shown list with its kind, caption, start folder and a text form of
 * the answer. Tests fill the queues and read the requests and the shown list through the
 * DialogSeam functions.
 */
#include "platform/ui/DialogSeam.h"

#include "platform/ui/RealDialogs.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

namespace {
// All seam state sits in one struct so that clear can reset it by assigning a fresh instance. The
// default for automatic reads the environment variable each time an instance is built.
struct DialogSeamState {
    bool automatic = qEnvironmentVariableIsSet("QUORVEL_MESSAGE_LOG");
    QList<QString> scripted;
    QList<DialogSeam::FileAnswer> files;
    QList<DialogSeam::ColorAnswer> colors;
    QList<DialogSeam::FontAnswer> fonts;
    QList<DialogSeam::PrintAnswer> prints;
    QList<DialogSeam::PageAnswer> pages;
    QList<QString> inputs;
    QList<DialogSeam::Shown> shown;
    QList<DialogSeam::FileRequest> fileRequests;
    QList<DialogSeam::ColorRequest> colorRequests;
    QList<DialogSeam::FontRequest> fontRequests;
    QList<DialogSeam::PrintRequest> printRequests;
    QList<DialogSeam::PageRequest> pageRequests;
};

// A function-local static, built on first call, so the environment variable is read when a seam
// function or dialog is first used, not at program start.
DialogSeamState& dialogSeam() {
    static DialogSeamState s;
    return s;
}

// The scripted answer of a kind when there is one or the seam is automatic (a cancel when none is left);
// nothing when the real dialog must be shown.
template <typename Answer> std::optional<Answer> scripted(QList<Answer>& queue) {
    // A scripted answer wins whether or not the seam is automatic, and answers of a kind are taken
    // first in, first out.
    if (!queue.isEmpty())
        return queue.takeFirst();
    // A default answer has accepted false for the structured kinds and empty text for the folder
    // and input kinds, which callers read as a cancel.
    if (dialogSeam().automatic)
        return Answer{};
    return std::nullopt;
}

// Only InputBox passes a prompt; every other kind records it empty.
void record(const QString& kind, const QString& caption, const QString& startFolder, const QString& answer,
            const QString& prompt = QString()) {
    dialogSeam().shown.append({kind, caption, startFolder, answer, prompt});
}

// Example: a family "Sans" at 10.5 points records as "Sans 10.5", and at 12 points as "Sans 12".
QString fontText(const QFont& font) {
    return font.family() + QLatin1Char(' ') + QString::number(font.pointSizeF());
}
} // namespace

namespace DialogSeam {
void setAutomatic(bool on) {
    dialogSeam().automatic = on;
}
bool isAutomatic() {
    return dialogSeam().automatic;
}
void scriptAnswer(const QString& answer) {
    dialogSeam().scripted.append(answer);
}
void scriptFiles(const FileAnswer& answer) {
    dialogSeam().files.append(answer);
}
void scriptColor(const ColorAnswer& answer) {
    dialogSeam().colors.append(answer);
}
void scriptFont(const FontAnswer& answer) {
    dialogSeam().fonts.append(answer);
}
void scriptPrint(const PrintAnswer& answer) {
    dialogSeam().prints.append(answer);
}
void scriptPage(const PageAnswer& answer) {
    dialogSeam().pages.append(answer);
}
void scriptInput(const QString& text) {
    dialogSeam().inputs.append(text);
}
QList<Shown> shown() {
    return dialogSeam().shown;
}
QList<FileRequest> fileRequests() {
    return dialogSeam().fileRequests;
}
QList<ColorRequest> colorRequests() {
    return dialogSeam().colorRequests;
}
QList<FontRequest> fontRequests() {
    return dialogSeam().fontRequests;
}
QList<PrintRequest> printRequests() {
    return dialogSeam().printRequests;
}
QList<PageRequest> pageRequests() {
    return dialogSeam().pageRequests;
}
// A fresh state would take automatic from the environment again, so the current switch is carried
// over; a test that turned it on or off keeps its choice.
void clear() {
    const bool automatic = dialogSeam().automatic;
    dialogSeam() = DialogSeamState();
    dialogSeam().automatic = automatic;
}
} // namespace DialogSeam

QString ShowFolderDialog(QWidget* owner, const QString& caption, const QString& startFolder, bool includeFiles) {
    // A scripted empty text passes through as the answer, the same text a cancelled real dialog
    // gives.
    const auto given = scripted(dialogSeam().scripted);
    const QString answer = given ? *given : RealDialogs::folder(owner, caption, startFolder, includeFiles);
    record(QStringLiteral("folder"), caption, startFolder, answer);
    return answer;
}

DialogSeam::FileAnswer ShowFileDialog(QWidget* owner, const DialogSeam::FileRequest& request) {
    // Logged before the answer is looked up, so fileRequests holds the request even when the real
    // dialog is shown.
    dialogSeam().fileRequests.append(request);
    const auto given = scripted(dialogSeam().files);
    const DialogSeam::FileAnswer answer = given ? *given : RealDialogs::files(owner, request);
    // Several chosen files are joined with '|': two files a and b record as "a|b".
    record(request.save ? QStringLiteral("save") : QStringLiteral("open"), request.caption, request.folder,
           answer.accepted ? answer.files.join(QLatin1Char('|')) : QString());
    return answer;
}

DialogSeam::ColorAnswer ShowColorDialog(QWidget* owner, const DialogSeam::ColorRequest& request) {
    // The logged request has its custom colours replaced by those QColorDialog holds right now, so
    // a test sees what the dialog offers rather than what the caller passed.
    DialogSeam::ColorRequest offered = request;
    offered.customColors.clear();
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        offered.customColors.append(QColorDialog::customColor(i));
    dialogSeam().colorRequests.append(offered);
    DialogSeam::ColorAnswer answer;
    // A scripted answer's custom colours are written into QColorDialog by index, so a later colour
    // dialog offers them as it would after the user defined them.
    if (const auto given = scripted(dialogSeam().colors)) {
        answer = *given;
        // The user defined them in the dialog, where the program keeps them.
        for (auto it = answer.customColors.cbegin(); it != answer.customColors.cend(); ++it)
            QColorDialog::setCustomColor(it.key(), it.value());
    } else {
        // The real dialog gets the caller's request as given, not the copy with the offered
        // colours.
        answer = RealDialogs::color(owner, request);
    }
    // QColor::name gives "#rrggbb", so an accepted red records as "#ff0000".
    record(QStringLiteral("colour"), QString(), QString(), answer.accepted ? answer.color.name() : QString());
    return answer;
}

DialogSeam::FontAnswer ShowFontDialog(QWidget* owner, const DialogSeam::FontRequest& request) {
    dialogSeam().fontRequests.append(request);
    const auto given = scripted(dialogSeam().fonts);
    const DialogSeam::FontAnswer answer = given ? *given : RealDialogs::font(owner, request);
    record(QStringLiteral("font"), QString(), QString(), answer.accepted ? fontText(answer.font) : QString());
    return answer;
}

bool ShowPrintDialog(QWidget* owner, QPrinter& printer, const DialogSeam::PrintRequest& request) {
    dialogSeam().printRequests.append(request);
    bool accepted = false;
    // A scripted answer is applied to the printer as the dialog would leave it; a cancelled one
    // leaves the printer untouched.
    if (const auto given = scripted(dialogSeam().prints)) {
        accepted = given->accepted;
        if (accepted) {
            if (!given->printerName.isEmpty())
                printer.setPrinterName(given->printerName);
            // Range 1 maps to PageRange, 2 to Selection, and any other value, 0 included, to
            // AllPages.
            printer.setPrintRange(given->range == 1   ? QPrinter::PageRange
                                  : given->range == 2 ? QPrinter::Selection
                                                      : QPrinter::AllPages);
            printer.setFromTo(given->fromPage, given->toPage);
            printer.setCopyCount(given->copies);
            printer.setCollateCopies(given->collate);
            // Set even when empty; an empty name turns printing to a file off.
            printer.setOutputFileName(given->outputFile);
            // The page size is matched by key among the sizes the printer reports; with no match
            // the printer's page size stays.
            for (const QPageSize& size : QPrinterInfo(printer).supportedPageSizes())
                if (size.key() == given->pageSize)
                    printer.setPageSize(size);
        }
    } else {
        accepted = RealDialogs::print(owner, printer, request);
    }
    // Recorded after the answer took effect, so a scripted printer name shows here.
    record(QStringLiteral("print"), QString(), QString(), accepted ? printer.printerName() : QString());
    return accepted;
}

bool ShowPageSetupDialog(QWidget* owner, QPrinter& printer, const DialogSeam::PageRequest& request) {
    dialogSeam().pageRequests.append(request);
    bool accepted = false;
    if (const auto given = scripted(dialogSeam().pages)) {
        accepted = given->accepted;
        if (accepted)
            printer.setPageLayout(given->layout);
    } else {
        accepted = RealDialogs::pageSetup(owner, printer, request);
    }
    // The record holds the chosen paper's name, such as "A4", not the whole layout.
    record(QStringLiteral("page"), QString(), QString(), accepted ? printer.pageLayout().pageSize().name() : QString());
    return accepted;
}

QString InputBox(QWidget* owner, const QString& prompt, const QString& title, const QString& defaultValue) {
    const auto given = scripted(dialogSeam().inputs);
    const QString answer = given ? *given : RealDialogs::input(owner, prompt, title, defaultValue);
    // The default text stands where a folder dialog records its start folder.
    record(QStringLiteral("input"), title, defaultValue, answer, prompt);
    return answer;
}

// Only visible top-level widgets of these dialog classes, or of classes derived from them, count;
// a dialog embedded in another window is not seen.
bool PlatformDialogOpen() {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows) {
        if (!w->isVisible())
            continue;
        if (qobject_cast<const QFileDialog*>(w) || qobject_cast<const QColorDialog*>(w) ||
            qobject_cast<const QFontDialog*>(w) || qobject_cast<const QInputDialog*>(w) ||
            qobject_cast<const QMessageBox*>(w) || qobject_cast<const QAbstractPrintDialog*>(w) ||
            qobject_cast<const QPageSetupDialog*>(w))
            return true;
    }
    return false;
}
