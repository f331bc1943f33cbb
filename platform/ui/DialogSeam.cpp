#include "platform/ui/DialogSeam.h"

#include "platform/ui/RealDialogs.h"

#include <QColorDialog>
#include <QPrinter>
#include <optional>

namespace {
struct SeamState {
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

SeamState& state() {
    static SeamState s;
    return s;
}

// The scripted answer of a kind when there is one or the seam is automatic (a cancel when none is left);
// nothing when the real dialog must be shown.
template <typename Answer> std::optional<Answer> scripted(QList<Answer>& queue) {
    if (!queue.isEmpty())
        return queue.takeFirst();
    if (state().automatic)
        return Answer{};
    return std::nullopt;
}

void record(const QString& kind, const QString& caption, const QString& startFolder, const QString& answer,
            const QString& prompt = QString()) {
    state().shown.append({kind, caption, startFolder, answer, prompt});
}

QString fontText(const QFont& font) {
    return font.family() + QLatin1Char(' ') + QString::number(font.pointSizeF());
}
} // namespace

namespace DialogSeam {
void setAutomatic(bool on) {
    state().automatic = on;
}
bool isAutomatic() {
    return state().automatic;
}
void scriptAnswer(const QString& answer) {
    state().scripted.append(answer);
}
void scriptFiles(const FileAnswer& answer) {
    state().files.append(answer);
}
void scriptColor(const ColorAnswer& answer) {
    state().colors.append(answer);
}
void scriptFont(const FontAnswer& answer) {
    state().fonts.append(answer);
}
void scriptPrint(const PrintAnswer& answer) {
    state().prints.append(answer);
}
void scriptPage(const PageAnswer& answer) {
    state().pages.append(answer);
}
void scriptInput(const QString& text) {
    state().inputs.append(text);
}
QList<Shown> shown() {
    return state().shown;
}
QList<FileRequest> fileRequests() {
    return state().fileRequests;
}
QList<ColorRequest> colorRequests() {
    return state().colorRequests;
}
QList<FontRequest> fontRequests() {
    return state().fontRequests;
}
QList<PrintRequest> printRequests() {
    return state().printRequests;
}
QList<PageRequest> pageRequests() {
    return state().pageRequests;
}
void clear() {
    const bool automatic = state().automatic;
    state() = SeamState();
    state().automatic = automatic;
}
} // namespace DialogSeam

QString ShowFolderDialog(QWidget* owner, const QString& caption, const QString& startFolder, bool includeFiles) {
    const auto given = scripted(state().scripted);
    const QString answer = given ? *given : RealDialogs::folder(owner, caption, startFolder, includeFiles);
    record(QStringLiteral("folder"), caption, startFolder, answer);
    return answer;
}

DialogSeam::FileAnswer ShowFileDialog(QWidget* owner, const DialogSeam::FileRequest& request) {
    state().fileRequests.append(request);
    const auto given = scripted(state().files);
    const DialogSeam::FileAnswer answer = given ? *given : RealDialogs::files(owner, request);
    record(request.save ? QStringLiteral("save") : QStringLiteral("open"), request.caption, request.folder,
           answer.accepted ? answer.files.join(QLatin1Char('|')) : QString());
    return answer;
}

DialogSeam::ColorAnswer ShowColorDialog(QWidget* owner, const DialogSeam::ColorRequest& request) {
    DialogSeam::ColorRequest offered = request;
    offered.customColors.clear();
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        offered.customColors.append(QColorDialog::customColor(i));
    state().colorRequests.append(offered);
    DialogSeam::ColorAnswer answer;
    if (const auto given = scripted(state().colors)) {
        answer = *given;
        // The user defined them in the dialog, where the program keeps them.
        for (auto it = answer.customColors.cbegin(); it != answer.customColors.cend(); ++it)
            QColorDialog::setCustomColor(it.key(), it.value());
    } else {
        answer = RealDialogs::color(owner, request);
    }
    record(QStringLiteral("colour"), QString(), QString(), answer.accepted ? answer.color.name() : QString());
    return answer;
}

DialogSeam::FontAnswer ShowFontDialog(QWidget* owner, const DialogSeam::FontRequest& request) {
    state().fontRequests.append(request);
    const auto given = scripted(state().fonts);
    const DialogSeam::FontAnswer answer = given ? *given : RealDialogs::font(owner, request);
    record(QStringLiteral("font"), QString(), QString(), answer.accepted ? fontText(answer.font) : QString());
    return answer;
}

bool ShowPrintDialog(QWidget* owner, QPrinter& printer, const DialogSeam::PrintRequest& request) {
    state().printRequests.append(request);
    bool accepted = false;
    if (const auto given = scripted(state().prints)) {
        accepted = given->accepted;
        if (accepted) {
            if (!given->printerName.isEmpty())
                printer.setPrinterName(given->printerName);
            printer.setPrintRange(given->range == 1   ? QPrinter::PageRange
                                  : given->range == 2 ? QPrinter::Selection
                                                      : QPrinter::AllPages);
            printer.setFromTo(given->fromPage, given->toPage);
            printer.setCopyCount(given->copies);
            printer.setCollateCopies(given->collate);
            printer.setOutputFileName(given->outputFile);
        }
    } else {
        accepted = RealDialogs::print(owner, printer, request);
    }
    record(QStringLiteral("print"), QString(), QString(), accepted ? printer.printerName() : QString());
    return accepted;
}

bool ShowPageSetupDialog(QWidget* owner, QPrinter& printer, const DialogSeam::PageRequest& request) {
    state().pageRequests.append(request);
    bool accepted = false;
    if (const auto given = scripted(state().pages)) {
        accepted = given->accepted;
        if (accepted)
            printer.setPageLayout(given->layout);
    } else {
        accepted = RealDialogs::pageSetup(owner, printer, request);
    }
    record(QStringLiteral("page"), QString(), QString(), accepted ? printer.pageLayout().pageSize().name() : QString());
    return accepted;
}

QString InputBox(QWidget* owner, const QString& prompt, const QString& title, const QString& defaultValue) {
    const auto given = scripted(state().inputs);
    const QString answer = given ? *given : RealDialogs::input(owner, prompt, title, defaultValue);
    // The default text stands where a folder dialog records its start folder.
    record(QStringLiteral("input"), title, defaultValue, answer, prompt);
    return answer;
}
