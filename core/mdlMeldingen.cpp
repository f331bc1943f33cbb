#include "core/mdlMeldingen.h"

QString g_sMelding = QStringLiteral("Melding");
QString g_sMsgConnectieMislukt = QStringLiteral("Connectie mislukt.");
QString g_sMsgUpdateNietVoltooid = QStringLiteral(
    "De update is niet voltooid. Zorg dat er een verbinding naar de Server is en start het programma opnieuw op.");
QString g_sMsgAdresboekNieuwereVersie = QStringLiteral(
    "Dit adresboek is gemaakt met een nieuwere versie van het programma en kan met deze versie niet worden geopend. "
    "Installeer de nieuwste versie van het programma.");
