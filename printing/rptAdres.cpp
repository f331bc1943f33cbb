/*
 * Builds the contact-person record card by filling a StamkaartLayout design with a title, a memo
 * size and six columns. It then hands the built definition to StamkaartReport, together with the
 * row source PersonStore::cardRowsOfAddress.
 */
#include "printing/rptAdres.h"

#include "core/PersonStore.h"
#include "printing/StamkaartLayout.h"

namespace {
ReportDefinition design() {
    StamkaartLayout::Design d;
    d.title = QStringLiteral("Stamkaart contactpersonen");
    d.titleWidth = 7937;
    d.memoWidth = 10065;
    d.memoHeight = 285;
    d.detailName = QStringLiteral("Contactpersonen_Detail");
    // Each column is header, field, left, width, flag and format. Each column starts just past the
    // previous one's end: Naam spans 142 to 2409, and Telefoon 1 starts at 2552.
    d.columns = {
        {QStringLiteral("Naam"), QStringLiteral("Adresnaam"), 142, 2267, true, QString()},
        {QStringLiteral("Telefoon 1"), QStringLiteral("Telefoon1"), 2552, 1134, false, QString()},
        {QStringLiteral("Telefoon 2"), QStringLiteral("Telefoon2"), 3827, 1134, false, QString()},
        {QStringLiteral("Fax"), QStringLiteral("Fax"), 5102, 1134, false, QString()},
        {QStringLiteral("GSM"), QStringLiteral("GSM"), 6378, 1134, false, QString()},
        {QStringLiteral("Email"), QStringLiteral("Email"), 7654, 2551, false, QString()},
    };
    return StamkaartLayout::build(d);
}
} // namespace

// This card passes true as the fourth argument, where the actions and contacts cards pass false.
rptAdres::rptAdres(QWidget* parent)
    : StamkaartReport(design(), QStringLiteral("Contactpersonen"), &PersonStore::cardRowsOfAddress, true, parent) {}

#include "moc_rptAdres.cpp"
