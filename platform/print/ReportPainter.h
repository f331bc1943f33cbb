#pragma once

#include "platform/print/ReportDocument.h"

#include <QSizeF>

class QPainter;
class QPrinter;

// The second of a report's two passes: paints the laid-out pages, with the page numbers and the page count.
namespace ReportPainter {
// Paints one page (0-based) with a painter whose unit is one twip and whose origin is the corner of the printable
// area.
void paintPage(QPainter& painter, const ReportDocument& document, int page);
// Paints every page onto the printer: a printer queue, a PDF file or a preview. False when no painting could
// begin on it (a file that cannot be written, a printer that is gone).
bool print(QPrinter& printer, const ReportDocument& document);
// The printer's printable area in twips: its page less its margins.
QSizeF printableSize(const QPrinter& printer);
} // namespace ReportPainter
