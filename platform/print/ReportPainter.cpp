/*
 * Paints a laid-out ReportDocument. print scales the painter to twips and then to the document's
 * scale, and paintPage draws a page's graphic lines in black and its texts line by line. It places
 * each line from its recorded width and the document's per-font line heights and ascents, and
 * fills the page number and page count fields only now. printableSize gives the paginator its page
 * in twips.
 */
#include "platform/print/ReportPainter.h"

#include "platform/print/ReportTextLines.h"
#include "platform/print/TwipsScale.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace {
// Lines of the reports are as thick as a pixel of the screen they were designed on.
constexpr qreal kLineWidth = 15;

// For example, centring a text 400 wide in a box at 100, 1000 wide, starts it at 100 + 300 = 400.
qreal alignedLeft(const PlacedText& text, qreal width) {
    if (text.alignment & Qt::AlignRight)
        return text.box.right() - width;
    if (text.alignment & Qt::AlignHCenter)
        return text.box.left() + (text.box.width() - width) / 2;
    return text.box.left();
}
} // namespace

namespace ReportPainter {

void paintPage(QPainter& painter, const ReportDocument& document, int page) {
    if (page < 0 || page >= document.pageCount())
        return;
    const ReportPageContent& content = document.pages[page];
    painter.save();
    painter.setPen(QPen(Qt::black, kLineWidth));
    for (const QLineF& line : content.lines)
        painter.drawLine(line);

    // The fonts are rebuilt the way they were measured, so the recorded widths hold. The painter's
    // font changes only when a text's font index does.
    QList<QFont> fonts;
    for (const ReportFont& font : document.fonts)
        fonts.append(ReportTextLines::fontFor(font));
    int current = -1;
    for (const PlacedText& text : content.texts) {
        if (text.font != current) {
            current = text.font;
            painter.setFont(fonts[current]);
        }
        // drawText takes a baseline, which lies one ascent below the box's top.
        const qreal ascent = document.ascents[current];
        if (text.field != PlacedText::Field::None) {
            // Pages are 0-based, so page 0 prints as 1.
            const QString number =
                QString::number(text.field == PlacedText::Field::PageNumber ? page + 1 : document.pageCount());
            const qreal width = QFontMetricsF(fonts[current]).horizontalAdvance(number);
            painter.drawText(QPointF(alignedLeft(text, width), text.box.top() + ascent), number);
            continue;
        }
        const qreal lineHeight = document.lineHeights[current];
        for (qsizetype i = 0; i < text.lines.size(); ++i)
            painter.drawText(QPointF(alignedLeft(text, text.widths[i]), text.box.top() + i * lineHeight + ascent),
                             text.lines[i]);
    }
    painter.restore();
}

bool print(QPrinter& printer, const ReportDocument& document) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    TwipsScale::apply(painter, printer);
    // Applied after the twips scale, so one layout unit is scale twips on paper.
    painter.scale(document.scale, document.scale);
    for (int page = 0; page < document.pageCount(); ++page) {
        // When the printer refuses a new page, the rest is dropped, but the painter is still
        // ended.
        if (page > 0 && !printer.newPage())
            break;
        paintPage(painter, document, page);
    }
    return painter.end();
}

QSizeF printableSize(const QPrinter& printer) {
    // Points times 20 give twips.
    return printer.pageLayout().paintRect(QPageLayout::Point).size() * TwipsScale::TwipsPerPoint;
}

} // namespace ReportPainter
