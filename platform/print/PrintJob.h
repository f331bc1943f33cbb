#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// One document on its way to paper, as a printer object draws it: lines of text in twips from the corner of the
// printable area, page after page. It opens at the first output and is either finished, when it is handed on, or
// cancelled, when nothing of it may arrive.
class PrintJob {
public:
    virtual ~PrintJob() = default;

    // Opens the document; false, with the reason, when nothing can be printed.
    virtual bool begin(QString& reason) = 0;
    // A line of text whose top left corner lies at `at`, in a font sized in twips (TwipsScale::sized).
    virtual void drawText(const QPointF& at, const QString& text, const QFont& font, const QColor& color) = 0;
    virtual bool newPage() = 0;
    // Where the printer can print on the paper, twips from the paper's corner: its corner is the one that positions
    // count from. Known once the document is open; an empty size where the printer does not tell how far it reaches.
    virtual QRectF printableArea() const = 0;
    // How many copies of the document the printer makes; set before the document opens.
    virtual void setCopies(int copies) = 0;
    // The sheet the pages are laid out for, millimetres across and down (a sheet of labels, an envelope): the
    // printer takes the paper that holds it. Empty: the printer's own paper. Set before the document opens.
    virtual void setSheet(const QSizeF& millimetres) = 0;
    // Ends the document and hands it on; false, with the reason, when it did not get there.
    virtual bool finish(QString& reason) = 0;
    // Drops the document: nothing of it reaches the printer or the file.
    virtual void cancel() = 0;
};
