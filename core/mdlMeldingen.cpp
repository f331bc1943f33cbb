#include "core/mdlMeldingen.h"

#include "core/mdlText.h"
#include "platform/db/Connection.h"

QString g_sMsgAfsluiten = QStringLiteral("Wilt u afsluiten?");
QString g_sMelding = QStringLiteral("Melding");
QString g_sMsgTimeout = QStringLiteral("Timeout. Probeer het nog eens.");
QString g_sMsgKiesBackupMap = QStringLiteral("Kies de map/folder van de backup:");
QString g_sMsgItemBestaat = QStringLiteral("Dit item bestaat al.");
QString g_sMsgBackupTerugzetten = QStringLiteral("Weet u zeker dat u het laatste backupbestand wilt terugzetten?");
QString g_sMsgTeveelTekens =
    QStringLiteral("U heeft teveel tekens ingevoerd. Verminder het aantal tekens en probeer het opnieuw.");
QString g_sMsgOngeldigeTekens =
    QStringLiteral("U heeft ongeldige tekens voor dit veld ingevoerd. Verander invoer en probeer opnieuw.");
QString g_sMsgVerplichtVeld = QStringLiteral("Dit verplichte veld is niet ingevuld. Wilt u dit alsnog doen.");
QString g_sMsgWordMislukt = QStringLiteral("Het aanmaken van het Worddocument is mislukt.");
QString g_sMsgExcelMislukt = QStringLiteral("Het aanmaken van het Exceldocument is mislukt.");
QString g_sMsgUpdateNietVoltooid = QStringLiteral(
    "De update is niet voltooid. Zorg dat er een verbinding naar de Server is en start het programma opnieuw op.");
QString g_sMsgControleerInstellingen = QStringLiteral("Controleer instellingen.");
QString g_sMsgConnectieSuccesvol = QStringLiteral("Connectie succesvol.");
QString g_sMsgNietGemachtigd = QStringLiteral("U bent hiervoor niet gemachtigd.");
QString g_sMsgWijzigingenOpslaan = QStringLiteral("Wilt u de wijzigingen opslaan?");
QString g_sMsgKiesMap = QStringLiteral("Kies een map/folder.");
QString g_sMsgActieGeannuleerd = QStringLiteral("Actie geannuleerd.");
QString g_sMsgAnnuleren = QStringLiteral("Weet u zeker dat u wilt annuleren?");
QString g_sMsgCursusHistorie = QStringLiteral("Aan deze cursus historie is geen geplande cursus gekoppeld!");
QString g_sMsgRapportAfdrukken = QStringLiteral("Wilt u het rapport afdrukken?");
QString g_sMsgAnnulerenHerladen =
    QStringLiteral("U wilt annuleren. De laatst opgeslagen gegevens zullen worden geladen. Weet u het zeker?");
QString g_sMsgRecordNietGevonden =
    QStringLiteral("Dit record kan niet worden gevonden. Deze is waarschijnlijk reeds verwijderd");
QString g_sMsgExcelVersie = QStringLiteral("Uw Excel-versie wordt niet ondersteund.");
QString g_sMsgAdresEerstOpslaan =
    QStringLiteral("U moet het adres eerst opslaan voordat u overige items kunt toevoegen.");
QString g_sMsgWijzigingenOpgeslagen = QStringLiteral("Wijzigingen opgeslagen.");
QString g_sMsgUpdateBeschikbaar = QStringLiteral("Er is online-update beschikbaar. Wilt u Quorvel nu updaten?");
QString g_sMsgUpToDate = QStringLiteral("Het programma is up to date.");
QString g_sMsgGeenSchrijfrechten = QStringLiteral("U heeft geen schrijfrechten in map:");
QString g_sMsgDymoNietGevonden = QStringLiteral("Dymo LabelWriter is niet gevonden.");
QString g_sMsgGeenItem = QStringLiteral("Er is geen item geselecteerd.");
QString g_sMsgActieMislukt = QStringLiteral("Actie mislukt.");
QString g_sMsgHerstart = QStringLiteral("Programma moet worden herstart.");
QString g_sMsgConnectieMislukt = QStringLiteral("Connectie mislukt.");
QString g_sMsgGemarkeerdeVerwijderen = QStringLiteral("Weet u zeker dat u de gemarkeerde adressen wilt verwijderen?");
QString g_sMsgDeselecteren = QStringLiteral("Wilt u de adressen deselecteren voor:");
QString g_sMsgSelectieKopieren = QStringLiteral("Wilt u de selectie kopiëren?");
QString g_sMsgFontNietGeinstalleerd = QStringLiteral("Font kon niet worden geïnstalleerd. Probeer het handmaitig.");
QString g_sMsgVistaAdministrator =
    QStringLiteral("Dit programma moet in Microsoft Windows Vista als administrator worden uitgevoerd.");
QString g_sMsgAdresboekNieuwereVersie =
    QStringLiteral("Dit adresboek is gemaakt met een nieuwere versie van het programma en kan met deze versie niet "
                   "worden geopend. Installeer de nieuwste versie van het programma.");
QString g_sMsgInstellingenNietBeschikbaar =
    QStringLiteral("De instellingen kunnen niet worden gelezen of opgeslagen in:");
QString g_sMsgAdresboekNietGevonden =
    QStringLiteral("Het adresboek is niet gevonden. Controleer of de map bereikbaar is:");
QString g_sMsgAdresboekAlleenLezen = QStringLiteral("U heeft geen schrijfrechten voor het adresboek:");
QString g_sMsgAdresboekOnleesbaar = QStringLiteral("Dit bestand is geen adresboek of kan niet worden gelezen:");
QString g_sMsgAdresboekBeschadigd =
    QStringLiteral("Het adresboek is beschadigd en wordt niet geopend. Zet een backup terug van:");
QString g_sMsgSchrijvenMislukt = QStringLiteral("Het schrijven naar dit bestand is mislukt:");
QString g_sMsgSchijfVol = QStringLiteral("Er is te weinig ruimte op de schijf voor:");
QString g_sMsgGeenWerkplekVrij =
    QStringLiteral("Alle werkplekken van dit adresboek (nummer 10 tot en met 99) zijn in gebruik. Sluit het "
                   "programma op een andere werkplek af en start het daarna opnieuw.");
QString g_sMsgWachtrijBezet = QStringLiteral(
    "Een andere werkplek houdt de nummering bezet. De gegevens zijn niet opgeslagen. Probeer het nog eens.");
QString g_sMsgAantalZoekresultaten =
    QStringLiteral("Vul bij het aantal zoekresultaten een geheel getal groter dan 0 in.");
QString g_sMsgRijenNietGeimporteerd =
    QStringLiteral("Import voltooid, maar deze rijen van het werkblad zijn niet geïmporteerd:");
QString g_sMsgVeldNietInKoprij = QStringLiteral("Dit veld staat niet in de eerste rij van het werkblad.");

const QList<Melding>& Meldingen() {
    static const QList<Melding> list = {
        {&g_sMsgAfsluiten, "Wilt u afsluiten?"},
        {&g_sMelding, "Melding"},
        {&g_sMsgTimeout, "Timeout. Probeer het nog eens."},
        {&g_sMsgKiesBackupMap, "Kies de map/folder van de backup:"},
        {&g_sMsgItemBestaat, "Dit item bestaat al."},
        {&g_sMsgBackupTerugzetten, "Weet u zeker dat u het laatste backupbestand wilt terugzetten?"},
        {&g_sMsgTeveelTekens, "U heeft teveel tekens ingevoerd. Verminder het aantal tekens en probeer het opnieuw."},
        {&g_sMsgOngeldigeTekens,
         "U heeft ongeldige tekens voor dit veld ingevoerd. Verander invoer en probeer opnieuw."},
        {&g_sMsgVerplichtVeld, "Dit verplichte veld is niet ingevuld. Wilt u dit alsnog doen."},
        {&g_sMsgWordMislukt, "Het aanmaken van het Worddocument is mislukt."},
        {&g_sMsgExcelMislukt, "Het aanmaken van het Exceldocument is mislukt."},
        {&g_sMsgUpdateNietVoltooid,
         "De update is niet voltooid. Zorg dat er een verbinding naar de Server is en start het programma opnieuw op."},
        {&g_sMsgControleerInstellingen, "Controleer instellingen."},
        {&g_sMsgConnectieSuccesvol, "Connectie succesvol."},
        {&g_sMsgNietGemachtigd, "U bent hiervoor niet gemachtigd."},
        {&g_sMsgWijzigingenOpslaan, "Wilt u de wijzigingen opslaan?"},
        {&g_sMsgKiesMap, "Kies een map/folder."},
        {&g_sMsgActieGeannuleerd, "Actie geannuleerd."},
        {&g_sMsgAnnuleren, "Weet u zeker dat u wilt annuleren?"},
        {&g_sMsgCursusHistorie, "Aan deze cursus historie is geen geplande cursus gekoppeld!"},
        {&g_sMsgRapportAfdrukken, "Wilt u het rapport afdrukken?"},
        {&g_sMsgAnnulerenHerladen,
         "U wilt annuleren. De laatst opgeslagen gegevens zullen worden geladen. Weet u het zeker?"},
        {&g_sMsgRecordNietGevonden, "Dit record kan niet worden gevonden. Deze is waarschijnlijk reeds verwijderd"},
        {&g_sMsgExcelVersie, "Uw Excel-versie wordt niet ondersteund."},
        {&g_sMsgAdresEerstOpslaan, "U moet het adres eerst opslaan voordat u overige items kunt toevoegen."},
        {&g_sMsgWijzigingenOpgeslagen, "Wijzigingen opgeslagen."},
        {&g_sMsgUpdateBeschikbaar, "Er is online-update beschikbaar. Wilt u Quorvel nu updaten?"},
        {&g_sMsgUpToDate, "Het programma is up to date."},
        {&g_sMsgGeenSchrijfrechten, "U heeft geen schrijfrechten in map:"},
        {&g_sMsgDymoNietGevonden, "Dymo LabelWriter is niet gevonden."},
        {&g_sMsgGeenItem, "Er is geen item geselecteerd."},
        {&g_sMsgActieMislukt, "Actie mislukt."},
        {&g_sMsgHerstart, "Programma moet worden herstart."},
        {&g_sMsgConnectieMislukt, "Connectie mislukt."},
        {&g_sMsgGemarkeerdeVerwijderen, "Weet u zeker dat u de gemarkeerde adressen wilt verwijderen?"},
        {&g_sMsgDeselecteren, "Wilt u de adressen deselecteren voor:"},
        {&g_sMsgSelectieKopieren, "Wilt u de selectie kopiëren?"},
        {&g_sMsgFontNietGeinstalleerd, "Font kon niet worden geïnstalleerd. Probeer het handmaitig."},
        {&g_sMsgVistaAdministrator,
         "Dit programma moet in Microsoft Windows Vista als administrator worden uitgevoerd."},
        {&g_sMsgAdresboekNieuwereVersie,
         "Dit adresboek is gemaakt met een nieuwere versie van het programma en kan met deze versie niet worden "
         "geopend. Installeer de nieuwste versie van het programma."},
        {&g_sMsgInstellingenNietBeschikbaar, "De instellingen kunnen niet worden gelezen of opgeslagen in:"},
        {&g_sMsgAdresboekNietGevonden, "Het adresboek is niet gevonden. Controleer of de map bereikbaar is:"},
        {&g_sMsgAdresboekAlleenLezen, "U heeft geen schrijfrechten voor het adresboek:"},
        {&g_sMsgAdresboekOnleesbaar, "Dit bestand is geen adresboek of kan niet worden gelezen:"},
        {&g_sMsgAdresboekBeschadigd, "Het adresboek is beschadigd en wordt niet geopend. Zet een backup terug van:"},
        {&g_sMsgSchrijvenMislukt, "Het schrijven naar dit bestand is mislukt:"},
        {&g_sMsgSchijfVol, "Er is te weinig ruimte op de schijf voor:"},
        {&g_sMsgGeenWerkplekVrij,
         "Alle werkplekken van dit adresboek (nummer 10 tot en met 99) zijn in gebruik. Sluit het programma op een "
         "andere werkplek af en start het daarna opnieuw."},
        {&g_sMsgWachtrijBezet,
         "Een andere werkplek houdt de nummering bezet. De gegevens zijn niet opgeslagen. Probeer het nog eens."},
        {&g_sMsgAantalZoekresultaten, "Vul bij het aantal zoekresultaten een geheel getal groter dan 0 in."},
        {&g_sMsgRijenNietGeimporteerd, "Import voltooid, maar deze rijen van het werkblad zijn niet geïmporteerd:"},
        {&g_sMsgVeldNietInKoprij, "Dit veld staat niet in de eerste rij van het werkblad."},
    };
    return list;
}

void LoadMeldingen(bool bVertalen) {
    g_bVertalen = bVertalen;
    const quint64 failures = Connection::storageFailure().count;
    for (const Melding& m : Meldingen()) {
        // A full disk would fail every text the table still lacks, each with its own error box: once one failed
        // the rest stay Dutch.
        const bool storageFailed = Connection::storageFailure().count != failures;
        *m.global = storageFailed ? QString::fromUtf8(m.nederlands) : TranslateWord(QString::fromUtf8(m.nederlands));
    }
}
