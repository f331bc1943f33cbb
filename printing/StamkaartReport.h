#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/WindowHandovers.h"
#include "platform/print/ReportDefinition.h"
#include "platform/print/ReportDocument.h"
#include "printing/DataEnvironment1.h"

#include <QMarginsF>
#include <QPrintPreviewDialog>
#include <QSizeF>
#endif

class QPrintPreviewWidget;

// A record card of one address in its preview window, from which the user pages, zooms, prints and writes a PDF
// through the print dialog's file output. Each opening reads the rows afresh; the window covers the main window
// and unloads itself as soon as another window becomes active, unless that window is a dialog it opened itself
// (print, page set-up). The three cards are the subclasses rptAdres, rptAdresContacten and rptAdresActies.
//
// The address card loads a card by its name and opens it through RecordCardWindow.
class StamkaartReport : public QPrintPreviewDialog, public RecordCardWindow {
    Q_OBJECT

public:
    ~StamkaartReport() override;

    // Opens the card of the address with that key (0 for an unsaved address: empty values): reads the address
    // and its related rows, lays the pages out, takes the main window's place and size, shows itself and comes to
    // the front. The memo text (the memo box's text, rich text or plain) prints on the cards that show a memo.
    // False when the rows cannot be read: ErrorNumber and ErrorDescription then tell why, and the window unloads.
    bool ShowStamkaart(AddressKey ID, const QString& memo) override;

    // The error of the last ShowStamkaart that failed: what the caller's error box shows.
    qlonglong ErrorNumber() const override { return m_errorNumber; }
    QString ErrorDescription() const override { return m_errorDescription; }

    QString title() const { return m_definition.title; }
    // The pages as they are shown and printed.
    const ReportDocument& document() const { return m_document; }
    QPrintPreviewWidget* previewWidget() const;
    // Writes the pages to a PDF file as the print dialog's file output does. False when the file cannot be
    // written.
    bool printToPdf(const QString& path);

protected:
    StamkaartReport(const ReportDefinition& definition, const QString& childMember,
                    BoundQuery (*childRows)(AddressKey address), bool showsMemo, QWidget* parent = nullptr);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void DataReport_Deactivate();
    void paintPages(QPrinter* printer);
    void keepMargins(QPrinter* chosen);
    // The page settings of the print dialog's Properties show the margins the card is shown with.
    void showMargins(QDialog* properties) const;
    // "Pagina-instelling" or the print dialog's Properties, whose margins the card's are.
    static bool isMarginsDialog(const QObject* dialog);
    void layOut(const QSizeF& printableSize);
    // True while a window that this one opened (the print or page set-up dialog) is the active one.
    bool ownDialogIsActive() const;
    void unloadSelf();

    ReportDefinition m_definition;
    QString m_childMember;
    BoundQuery (*m_childRows)(AddressKey address) = nullptr;
    bool m_showsMemo = false;
    QMarginsF m_margins;         // of the pages shown, points
    bool m_marginsTyped = false; // the user confirmed margins in the print dialog's Properties
    ReportData m_data;
    ReportDocument m_document;
    qlonglong m_errorNumber = 0;
    QString m_errorDescription;
    bool m_unloading = false;
    bool m_sending = false; // the print dialog sent the card to a printer: the next painting is its pages
    QString m_refusal;      // why the printer did not take the card sent last; empty when it did
    QString m_printerNote;  // the printer the last card was shown on is gone: told when the card shows
    bool m_telling = false; // the window tells something: its box takes the activation, not another window
};
