/*
 * Builds the contact-log record card from a two-column StamkaartLayout design. It passes that
 * design to StamkaartReport with ContactLogStore::cardRowsOfAddress supplying the rows.
 */
#include "printing/rptAdresContacten.h"

#include "core/ContactLogStore.h"
#include "printing/StamkaartLayout.h"

namespace {
ReportDefinition contactenDesign() {
    StamkaartLayout::Design d;
    d.title = QStringLiteral("Stamkaart contacten");
    d.titleWidth = 5527;
    d.memoWidth = 10063;
    d.memoHeight = 283;
    d.detailName = QStringLiteral("Contacten_Detail");
    // The Omschrijving header shows the Contact field. Starting at 1134 with width 9071, it ends
    // at 10205, the same right edge as the actions card's last column.
    d.columns = {
        {QStringLiteral("Datum"), QStringLiteral("Datum"), 142, 850, true, QString()},
        {QStringLiteral("Omschrijving"), QStringLiteral("Contact"), 1134, 9071, true, QString()},
    };
    return StamkaartLayout::build(d);
}
} // namespace

rptAdresContacten::rptAdresContacten(QWidget* parent)
    : StamkaartReport(contactenDesign(), QStringLiteral("Contacten"), &ContactLogStore::cardRowsOfAddress, false,
                      parent) {}

#include "moc_rptAdresContacten.cpp"
