#pragma once

#include "platform/print/ReportDefinition.h"

#include <QList>
#include <QString>

// The design the three record cards share: the page header with the title, the address header Stamkaart_Header
// with its captions and values, the memo and the column headings, one detail section, the empty
// Stamkaart_Footer and the page footer with the product name, today and page/pages.
namespace StamkaartLayout {

// One column of the detail: its heading in the address header and its field in the detail, in twips.
struct Column {
    QString heading;
    QString field;
    int left = 0;
    int width = 0;
    bool grows = false;
    QString format;
};

struct Design {
    QString title;
    int titleWidth = 0;
    int memoWidth = 0;
    int memoHeight = 0;
    QString detailName;
    QList<Column> columns;
};

ReportDefinition build(const Design& design);

// Sets the caption of a label of the definition; false when the section has no such control.
bool setCaption(ReportDefinition& definition, const QString& section, const QString& control, const QString& caption);

} // namespace StamkaartLayout
