#include "printing/StamkaartReport.h"

#include "core/RtfText.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "platform/vb/Clock.h"
#include "platform/print/ReportPaginator.h"
#include "platform/print/ReportPainter.h"
#include "platform/ui/WindowPlacement.h"
#include "printing/StamkaartLayout.h"

#include <QApplication>
#include <QEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace {
// A4 upright, with half an inch on every side: room for the cards' 10,207-twip wide layout.
constexpr qreal kMarginPoints = 36;
constexpr int kPrinterResolution = 1200;

ReportRows rowsOf(const QueryRows& query) {
    ReportRows rows;
    for (const Field& field : query.fields)
        rows.fields.append(field.name);
    rows.rows = query.rows;
    return rows;
}

// The main window's frame in twips, as its properties give it; empty when it is not loaded.
QRect mainWindowFrame() {
    const MainListWindow* main = MainListWindow::loaded();
    return main ? main->frameInTwips() : QRect();
}
} // namespace

StamkaartReport::StamkaartReport(const ReportDefinition& definition, const QString& childMember,
                                 const QString& childTable, const QString& relateChild, bool showsMemo, QWidget* parent)
    : QPrintPreviewDialog(parent), m_definition(definition), m_childMember(childMember), m_childTable(childTable),
      m_relateChild(relateChild), m_showsMemo(showsMemo) {
    setWindowTitle(m_definition.title);
    QPrinter* own = printer();
    own->setResolution(kPrinterResolution);
    own->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints),
                                   QPageLayout::Point));
    own->setDocName(m_definition.title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &StamkaartReport::paintPages);
}

StamkaartReport::~StamkaartReport() = default;

bool StamkaartReport::ShowStamkaart(double ID, const QString& memo) {
    m_errorNumber = 0;
    m_errorDescription.clear();
    DataEnvironment1& environment = DataEnvironment1::instance();
    environment.Stamkaart = StamkaartCommand{ID, m_childMember, m_childTable, m_relateChild};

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
    return true;
}

QPrintPreviewWidget* StamkaartReport::previewWidget() const {
    return findChild<QPrintPreviewWidget*>();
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
    // The page set-up may have changed the paper since the pages were laid out.
    const QSizeF size = ReportPainter::printableSize(*target);
    if (size != m_document.printableSize)
        layOut(size);
    ReportPainter::print(*target, m_document);
}

void StamkaartReport::layOut(const QSizeF& printableSize) {
    m_document = ReportPaginator::paginate(m_definition, m_data, printableSize, Clock::today());
}

bool StamkaartReport::event(QEvent* event) {
    const bool handled = QPrintPreviewDialog::event(event);
    if (event->type() == QEvent::WindowDeactivate && !m_unloading && !ownDialogIsActive())
        DataReport_Deactivate();
    return handled;
}

void StamkaartReport::done(int result) {
    QPrintPreviewDialog::done(result);
    // Printing, or closing the window by its close box, ends the card as losing the activation does.
    unloadSelf();
}

void StamkaartReport::DataReport_Deactivate() {
    unloadSelf();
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
