#pragma once

#include "platform/ui/VbColor.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class PrintJob;

// The program's printer object: one installed printer by its device name, with the settings of the next
// document, a font and text colour, and a current position in twips from the corner of the printable area.
// Printing a line puts it at the current position and moves to the start of the next line; the first output opens
// a document (a print job), NewPage starts a page in it, EndDoc hands it to the printer and KillDoc drops it.
// A failure does not stop the caller: it leaves an error number and description, as VB's Err does.
class PrintDevice {
public:
    static constexpr int ColorModeMonochrome = 1;
    static constexpr int ColorModeColor = 2;
    static constexpr int QualityDraft = -1;
    static constexpr int QualityHigh = -4;
    // VB's "Printer error", the number of every failure of a document.
    static constexpr long PrinterError = 482;

    // Makes the document of a printer: the printer's queue, unless tests or benchmarks send every document
    // elsewhere (a PDF file, a recording).
    using JobMaker = std::function<std::unique_ptr<PrintJob>(const PrintDevice&)>;
    // Sends the documents of every printer object through the maker; an empty maker sends them to the queues.
    static void setJobMaker(JobMaker maker);

    explicit PrintDevice(const QString& deviceName);
    ~PrintDevice();
    PrintDevice(const PrintDevice&) = delete;
    PrintDevice& operator=(const PrintDevice&) = delete;

    QString deviceName() const { return m_deviceName; }
    int colorMode() const { return m_colorMode; }
    void setColorMode(int mode) { m_colorMode = mode; }
    // How many copies the printer makes of each document; at least 1.
    int copies() const { return m_copies; }
    void setCopies(int copies) { m_copies = qMax(1, copies); }
    // The sheet the next documents are laid out for, millimetres across and down (a sheet of labels, an envelope):
    // the printer takes the paper of its queue that holds it, and refuses the document when none does. Empty: the
    // paper the queue holds.
    QSizeF sheet() const { return m_sheet; }
    void setSheet(const QSizeF& millimetres) { m_sheet = millimetres; }
    int printQuality() const { return m_printQuality; }
    void setPrintQuality(int quality) { m_printQuality = quality; }
    // Family, size in points, bold, italic, underline and strikethrough.
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    OleColor foreColor() const { return m_foreColor; }
    void setForeColor(OleColor color) { m_foreColor = color; }
    double currentX() const { return m_currentX; }
    void setCurrentX(double twips) { m_currentX = twips; }
    void setCurrentY(double twips) { m_currentY = twips; }
    // Where the printable area begins on the paper, twips from the paper's corner: what a position on the paper
    // loses to become one of the printer's. Known while a document is open, 0 before.
    QPointF printableCorner() const { return printableArea().topLeft(); }
    // Where the printer can print on the paper, twips from the paper's corner. Known while a document is open; an
    // empty size where the printer does not tell how far it reaches.
    QRectF printableArea() const;
    // The height of a printed line and the width of a text in the font, twips.
    double textHeight() const;
    double textWidth(const QString& text) const;

    // Prints the line and moves to the start of the next: CurrentX 0, CurrentY one line height further down.
    bool print(const QString& line);
    bool NewPage();
    // Ends the document and hands it on; nothing without a document.
    bool EndDoc();
    // Drops the document: nothing of it reaches the printer.
    void KillDoc();
    bool isPrinting() const { return m_job != nullptr; }

    long errorNumber() const { return m_errorNumber; }
    QString errorDescription() const { return m_errorDescription; }
    void clearError();

private:
    bool startDocument();
    void fail(const QString& reason);
    QFont printFont() const;

    QString m_deviceName;
    int m_colorMode = ColorModeColor;
    int m_printQuality = QualityHigh;
    int m_copies = 1;
    QSizeF m_sheet;
    QFont m_font;
    OleColor m_foreColor = 0;
    double m_currentX = 0;
    double m_currentY = 0;
    std::unique_ptr<PrintJob> m_job;
    long m_errorNumber = 0;
    QString m_errorDescription;
};
