#include "printing/StamkaartReport.h"

#include "core/RtfText.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "platform/print/CupsQueue.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/QueueDocument.h"
#include "platform/print/QueuePaper.h"
#include "platform/print/ReportPaginator.h"
#include "platform/print/ReportPainter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/QtPart.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/Clock.h"
#include "printing/StamkaartLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace {
// Half an inch on every side: room for the cards' 10,207-twip wide layout on A4 and Letter.
constexpr qreal kMarginPoints = 36;
constexpr int kPrinterResolution = 1200;

// The margins asked for, or more where the printer cannot print that near the paper's edge; points.
QMarginsF atLeast(const QMarginsF& wanted, const QMarginsF& printable) {
    return QMarginsF(qMax(wanted.left(), printable.left()), qMax(wanted.top(), printable.top()),
                     qMax(wanted.right(), printable.right()), qMax(wanted.bottom(), printable.bottom()));
}

ReportRows rowsOf(const QueryRows& query) {
    ReportRows rows;
    for (const Field& field : query.fields)
        rows.fields.append(field.name);
    rows.rows = query.rows;
    return rows;
}

// The printer the last card was shown on in this run of the program.
QString& printerShownOn() {
    static QString printer;
    return printer;
}

// The main window's frame in twips, as its properties give it; empty when it is not loaded.
QRect mainWindowFrame() {
    const MainListWindow* main = MainListWindow::loaded();
    return main ? main->frameInTwips() : QRect();
}
} // namespace

StamkaartReport::StamkaartReport(const ReportDefinition& definition, const QString& childMember,
                                 BoundQuery (*childRows)(AddressKey address), bool showsMemo, QWidget* parent)
    : QPrintPreviewDialog(parent), m_definition(definition), m_childMember(childMember), m_childRows(childRows),
      m_showsMemo(showsMemo) {
    setWindowTitle(m_definition.title);
    QPrinter* own = printer();
    own->setResolution(kPrinterResolution);
    // Upright on the paper the printer holds; A4 without a printer.
    const QString queue = own->outputFormat() == QPrinter::NativeFormat ? own->printerName() : QString();
    // The printer the last card was shown on is named when it is gone and the card shows on another.
    const QString last = std::exchange(printerShownOn(), queue);
    if (!last.isEmpty() && last != queue && !PrinterCatalog::installedPrinters().contains(last))
        m_printerNote = CupsQueue::replaced(last, queue);
    const QPageLayout paper = queue.isEmpty()
                                  ? QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())
                                  : QueuePaper::of(queue);
    const QMarginsF margins(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints);
    own->setPageLayout(QPageLayout(paper.pageSize(), QPageLayout::Portrait,
                                   atLeast(margins, paper.margins(QPageLayout::Point)), QPageLayout::Point));
    m_margins = own->pageLayout().margins(QPageLayout::Point);
    own->setDocName(m_definition.title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &StamkaartReport::paintPages);
}

StamkaartReport::~StamkaartReport() = default;

bool StamkaartReport::ShowStamkaart(AddressKey ID, const QString& memo) {
    m_errorNumber = 0;
    m_errorDescription.clear();
    DataEnvironment1& environment = DataEnvironment1::instance();
    environment.Stamkaart = StamkaartCommand{ID, m_childMember, m_childRows};

    const QRect mainFrame = mainWindowFrame();
    if (mainFrame.isValid())
        WindowPlacement::setFrame(this, mainFrame);

    const QString memoText = !m_showsMemo ? QString() : IsRtf(memo) ? RtfToText(memo) : memo;
    StamkaartLayout::setCaption(m_definition, QStringLiteral("Stamkaart_Header"), QStringLiteral("lblMemo"), memoText);

    long number = 0;
    QString description;
    if (!environment.openStamkaart(number, description)) {
        m_errorNumber = number;
        m_errorDescription = description;
        unloadSelf();
        return false;
    }
    m_data.group = rowsOf(environment.rsStamkaart->Stamkaart);
    m_data.detail = rowsOf(environment.rsStamkaart->children);
    // The next card runs its own command rather than these rows.
    environment.closeStamkaart();
    layOut(ReportPainter::printableSize(*printer()));

    const bool wasShown = isVisible();
    Forms::show(this, Forms::Modality::Modeless);
    // Once shown, the frame's borders are known.
    if (mainFrame.isValid())
        WindowPlacement::setFrame(this, mainFrame);
    if (wasShown)
        if (QPrintPreviewWidget* preview = previewWidget())
            preview->updatePreview();
    raise();
    activateWindow();
    if (!m_printerNote.isEmpty()) {
        m_telling = true;
        MsgBox(std::exchange(m_printerNote, QString()), Vb::Information, g_sMelding);
        m_telling = false;
    }
    return true;
}

QPrintPreviewWidget* StamkaartReport::previewWidget() const {
    // The preview dialog's own page view, which Qt makes without a name.
    return qtPart<QPrintPreviewWidget>(this);
}

bool StamkaartReport::printToPdf(const QString& path) {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    pdf.setPageLayout(printer()->pageLayout());
    pdf.setDocName(m_definition.title);
    const QSizeF size = ReportPainter::printableSize(pdf);
    if (size != m_document.printableSize)
        layOut(size);
    return ReportPainter::print(pdf, m_document);
}

void StamkaartReport::paintPages(QPrinter* target) {
    m_margins = target->pageLayout().margins(QPageLayout::Point);
    // The page set-up may have changed the paper since the pages were laid out.
    const QSizeF size = ReportPainter::printableSize(*target);
    if (size != m_document.printableSize)
        layOut(size);
    // The pages the print dialog sends to a printer go there through the program, which learns whether the queue
    // took them; the preview and a file are painted here.
    if (std::exchange(m_sending, false)) {
        // A label printer's labels would take the card shrunk to a strip, or cut over many labels: it is refused by
        // the queue's paper, as a sheet of labels is.
        constexpr double kMillimetresPerTwip = 25.4 / 1440;
        QString reason = QueuePaper::tooNarrow(target->printerName(), m_definition.width() * kMillimetresPerTwip,
                                               QStringLiteral("De stamkaart"));
        if (!reason.isEmpty()) {
            m_refusal = reason + QStringLiteral(" Kies een printer met papier van A4 of Letter.");
            return;
        }
        if (!QueueDocument::print(
                *target, QStringLiteral("de stamkaart"),
                [this](QPrinter& pdf) { return ReportPainter::print(pdf, m_document); }, reason))
            m_refusal = reason;
        return;
    }
    ReportPainter::print(*target, m_document);
}

void StamkaartReport::layOut(const QSizeF& printableSize) {
    m_document = ReportPaginator::paginate(m_definition, m_data, printableSize, Clock::today());
}

void StamkaartReport::keepMargins(QPrinter* chosen) {
    m_sending = chosen->outputFormat() == QPrinter::NativeFormat && !chosen->printerName().isEmpty();
    QPageLayout page = chosen->pageLayout();
    page.setUnits(QPageLayout::Point);
    if (m_marginsTyped)
        m_margins = page.margins();
    chosen->setPageMargins(atLeast(m_margins, page.minimumMargins()), QPageLayout::Point);
}

void StamkaartReport::showMargins(QDialog* properties) const {
    // Qt's print dialog keeps its page settings in a private dialog with named parts.
    const auto* units = qtPart<QComboBox>(properties, "unitCombo");
    if (!units)
        return;
    QPageLayout shown(QPageSize(QPageSize::A4), QPageLayout::Portrait, m_margins, QPageLayout::Point);
    shown.setUnits(units->currentData().value<QPageLayout::Unit>());
    const QMarginsF m = shown.margins();
    // Each box keeps to the printer's smallest margin on its own.
    for (const auto& [box, value] : {std::pair{"leftMargin", m.left()}, std::pair{"topMargin", m.top()},
                                     std::pair{"rightMargin", m.right()}, std::pair{"bottomMargin", m.bottom()}})
        if (auto* margin = qtPart<QDoubleSpinBox>(properties, box))
            margin->setValue(qMax(value, margin->value()));
}

bool StamkaartReport::eventFilter(QObject* watched, QEvent* event) {
    // The margins' dialogs are kept and shown again, and a cancel puts back what they showed when they were made
    // (the printer's smallest margins): each showing shows the card's margins as they stand.
    if (event->type() == QEvent::Show && isMarginsDialog(watched))
        showMargins(static_cast<QDialog*>(watched));
    // The print dialog makes its Properties for each printer chosen, with that printer's smallest margins.
    if (event->type() == QEvent::ChildPolished && qobject_cast<QPrintDialog*>(watched)) {
        auto* properties = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child());
        if (properties && isMarginsDialog(properties)) {
            properties->installEventFilter(this);
            connect(properties, &QDialog::finished, this,
                    [this](int result) { m_marginsTyped = m_marginsTyped || result == QDialog::Accepted; });
        } else if (properties && !qobject_cast<QMessageBox*>(properties) && !qobject_cast<QFileDialog*>(properties)) {
            // Besides its questions and the file chooser, the print dialog opens only its Properties.
            qCWarning(lcByName, "the print dialog opened a %s, not its QPrintPropertiesDialog",
                      properties->metaObject()->className());
        }
    }
    return QPrintPreviewDialog::eventFilter(watched, event);
}

bool StamkaartReport::event(QEvent* event) {
    // Choosing a printer in the print dialog gives the page that printer's smallest margins; the card keeps the
    // margins it is shown with, as far as the printer can print there, or those the user confirmed in the
    // dialog's Properties.
    if (event->type() == QEvent::ChildPolished) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (auto* dialog = qobject_cast<QPrintDialog*>(child)) {
            m_marginsTyped = false;
            dialog->installEventFilter(this);
            connect(dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), this, &StamkaartReport::keepMargins,
                    Qt::UniqueConnection);
        }
        // "Pagina-instelling" would show the paper's own margins, and OK would then put them on the card: it shows
        // the card's, so that OK keeps what the user keeps.
        if (auto* setup = qobject_cast<QPageSetupDialog*>(child))
            setup->installEventFilter(this);
    }
    const bool handled = QPrintPreviewDialog::event(event);
    if (event->type() == QEvent::WindowDeactivate && !m_unloading && !m_telling && !ownDialogIsActive())
        DataReport_Deactivate();
    return handled;
}

void StamkaartReport::done(int result) {
    // A card the printer did not take is not printed: the window says why and stays, to print again.
    if (!m_refusal.isEmpty()) {
        m_telling = true;
        MsgBox(TranslateWord(QStringLiteral("Fout bij het afdrukken naar dit apparaat.")) + QStringLiteral("\r\n") +
                   std::exchange(m_refusal, QString()),
               Vb::Exclamation, g_sMelding);
        m_telling = false;
        return;
    }
    QPrintPreviewDialog::done(result);
    // Printing, or closing the window by its close box, ends the card as losing the activation does.
    unloadSelf();
}

void StamkaartReport::DataReport_Deactivate() {
    unloadSelf();
}

bool StamkaartReport::isMarginsDialog(const QObject* dialog) {
    return qobject_cast<const QPageSetupDialog*>(dialog) ||
           qstrcmp(dialog->metaObject()->className(), "QPrintPropertiesDialog") == 0;
}

bool StamkaartReport::ownDialogIsActive() const {
    for (QWidget* active : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (!active || active == this)
            continue;
        for (QWidget* w = active->parentWidget(); w; w = w->parentWidget())
            if (w == this)
                return true;
    }
    return false;
}

void StamkaartReport::unloadSelf() {
    if (m_unloading)
        return;
    m_unloading = true;
    Forms::unload(this);
}

#include "moc_StamkaartReport.cpp"
