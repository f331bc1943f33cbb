/*
 * Builds the actions record card from a four-column StamkaartLayout design. It hands that design
 * to StamkaartReport with ActionStore::cardRowsOfAddress as the source of its rows.
 */
#include "printing/rptAdresActies.h"

#include "core/ActionStore.h"
#include "printing/StamkaartLayout.h"

namespace {
ReportDefinition actiesDesign() {
    StamkaartLayout::Design d;
    d.title = QStringLiteral("Stamkaart contactacties");
    d.titleWidth = 5527;
    d.memoWidth = 10063;
    d.memoHeight = 283;
    // Uses the same detail name as the contact-person card.
    d.detailName = QStringLiteral("Contactpersonen_Detail");
    // Only the two time columns carry a format, the pattern HH:mm. The others pass an empty
    // QString.
    d.columns = {
        {QStringLiteral("Datum"), QStringLiteral("DatumAgendapunt"), 142, 850, true, QString()},
        {QStringLiteral("Starttijd"), QStringLiteral("Starttijd"), 1134, 1140, false, QStringLiteral("HH:mm")},
        {QStringLiteral("Eindtijd"), QStringLiteral("Eindtijd"), 2411, 1125, false, QStringLiteral("HH:mm")},
        {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 3686, 6519, true, QString()},
    };
    return StamkaartLayout::build(d);
}
} // namespace

rptAdresActies::rptAdresActies(QWidget* parent)
    : StamkaartReport(actiesDesign(), QStringLiteral("ContactActies"), &ActionStore::cardRowsOfAddress, false, parent) {
}

#include "moc_rptAdresActies.cpp"
