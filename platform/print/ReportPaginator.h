#pragma once

#include "platform/print/ReportDefinition.h"
#include "platform/print/ReportDocument.h"

#include <QDate>
#include <QSizeF>

// The first of a report's two passes: lays the sections out with their rows and deals them out over pages of the
// printable size (in twips). The page header opens every page and the page footer closes it at the bottom of the
// printable area; the group header follows once, then one detail per detail row, then the group footer. A detail
// that does not fit the rest of a page starts the next page; a section taller than a whole page continues on the
// next page between two lines of its texts, so that no line is cut. The second pass paints the pages with the
// page count known (ReportPainter).
namespace ReportPaginator {
ReportDocument paginate(const ReportDefinition& definition, const ReportData& data, const QSizeF& printableSize,
                        const QDate& today);
} // namespace ReportPaginator
