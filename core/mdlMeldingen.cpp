#include "core/mdlMeldingen.h"

#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/mdlText.h"
#include "platform/db/Connection.h"
#include "platform/vb/RefusalMessages.h"

#include <iterator>

// Each message global holds its Dutch text from the table below from the moment the program is loaded.
QString g_sMsgAfsluiten;
QString g_sMelding;
QString g_sMsgTimeout;
QString g_sMsgKiesBackupMap;
QString g_sMsgItemBestaat;
QString g_sMsgBackupTerugzetten;
QString g_sMsgTeveelTekens;
QString g_sMsgOngeldigeTekens;
QString g_sMsgVerplichtVeld;
QString g_sMsgWordMislukt;
QString g_sMsgExcelMislukt;
QString g_sMsgUpdateNietVoltooid;
QString g_sMsgControleerInstellingen;
QString g_sMsgConnectieSuccesvol;
QString g_sMsgNietGemachtigd;
QString g_sMsgRechtToevoegen;
QString g_sMsgRechtBewerken;
QString g_sMsgRechtVerwijderen;
QString g_sMsgRechtGeven;
QString g_sMsgRechtToevoegenZonderBewerken;
QString g_sMsgToevoegenMetBewerken;
QString g_sMsgWijzigingenOpslaan;
QString g_sMsgKiesMap;
QString g_sMsgActieGeannuleerd;
QString g_sMsgAnnuleren;
QString g_sMsgCursusHistorie;
QString g_sMsgRapportAfdrukken;
QString g_sMsgAnnulerenHerladen;
QString g_sMsgRecordNietGevonden;
QString g_sMsgRecordGewijzigd;
QString g_sMsgExcelVersie;
QString g_sMsgAdresEerstOpslaan;
QString g_sMsgWijzigingenOpgeslagen;
QString g_sMsgUpdateBeschikbaar;
QString g_sMsgUpToDate;
QString g_sMsgGeenSchrijfrechten;
QString g_sMsgDymoNietGevonden;
QString g_sMsgGeenItem;
QString g_sMsgActieMislukt;
QString g_sMsgHerstart;
QString g_sMsgConnectieMislukt;
QString g_sMsgGemarkeerdeVerwijderen;
QString g_sMsgDeselecteren;
QString g_sMsgSelectieKopieren;
QString g_sMsgFontNietGeinstalleerd;
QString g_sMsgVistaAdministrator;
QString g_sMsgAdresboekNieuwereVersie;
QString g_sMsgInstellingenNietBeschikbaar;
QString g_sMsgAdresboekNietGevonden;
QString g_sMsgAdresboekAlleenLezen;
QString g_sMsgAdresboekOnleesbaar;
QString g_sMsgAdresboekBeschadigd;
QString g_sMsgSchrijvenMislukt;
QString g_sMsgSchijfVol;
QString g_sMsgGeenWerkplekVrij;
QString g_sMsgWachtrijBezet;
QString g_sMsgAantalZoekresultaten;
QString g_sMsgRijenNietGeimporteerd;
QString g_sMsgVeldNietInKoprij;
QString g_sMsgLaatsteRijGeimporteerd;
QString g_sMsgGeenRijGeimporteerd;
QString g_sMsgUpdateNietOndertekend;
QString g_sMsgUpdateTeGroot;
QString g_sMsgBestandOpgeslagen;
QString g_sMsgDocumentGemaakt;
QString g_sMsgBestandTijdelijk;
QString g_sMsgTijdelijkVerwijderd;
QString g_sMsgUpdateNietGeleverd;
QString g_sMsgUpdateServerOnbereikbaar;
QString g_sMsgUpdaterOntbreekt;
QString g_sMsgLiveUpdateUit;
QString g_sMsgBestandNietGevonden;
QString g_sMsgBestandGeweigerd;
QString g_sMsgBestandInGebruik;
QString g_sMsgSjabloonOnbruikbaar;
QString g_sMsgGeenSjabloon;
QString g_sMsgGeenSjabloonGebruiker;
QString g_sMsgSelectieOnleesbaar;
QString g_sMsgSelectieBeschadigd;
QString g_sMsgSelectieVeldOntbreekt;
QString g_sMsgFilterVeldOntbreekt;
QString g_sMsgVeldnaamRegel;
QString g_sMsgTaalcodeRegel;
QString g_sMsgTaalVervallen;
QString g_sMsgTaalVervallenGebruiker;
QString g_sMsgUitstelMinuten;
QString g_sMsgVakLeeg;
QString g_sMsgGeenGetal;
QString g_sMsgGeenDecimalen;
QString g_sMsgTenHoogste;
QString g_sMsgTenMinste;
QString g_sMsgHeelGetalVanTot;
QString g_sMsgHeelGetal;
QString g_sMsgGetal;
QString g_sMsgGeenDatum;
QString g_sMsgGeenTijd;
QString g_sMsgTenHoogsteTekens;
QString g_sMsgRegelCijfers;
QString g_sMsgRegelGetal;
QString g_sMsgRegelBedrag;
QString g_sMsgRegelDatum;
QString g_sMsgRegelTijd;
QString g_sMsgNietInLijst;
QString g_sMsgGeenActieOpRegel;
QString g_sMsgKaartNietInLijst;
QString g_sMsgAdresboekKeuze;
QString g_sMsgEigenAdresboek;
QString g_sMsgGeenWebadres;
QString g_sMsgGeenProgramma;
QString g_sMsgHelpNietGevonden;
QString g_sMsgActieBestaatNiet;
QString g_sMsgActieZonderAdres;
QString g_sMsgActieAdresVerwijderd;
QString g_sMsgActieAdresNietInLijst;
QString g_sMsgActieEerstKaartSluiten;

namespace {
// Every message with its Dutch text: the language switch fills the globals from it.
const Melding kMeldingen[] = {
    {&g_sMsgAfsluiten, "Wilt u afsluiten?"},
    {&g_sMelding, RefusalMessages::kMelding},
    {&g_sMsgTimeout, "Timeout. Probeer het nog eens."},
    {&g_sMsgKiesBackupMap, "Kies de map/folder van de backup:"},
    {&g_sMsgItemBestaat, "Dit item bestaat al."},
    {&g_sMsgBackupTerugzetten, "Weet u zeker dat u het laatste backupbestand wilt terugzetten?"},
    {&g_sMsgTeveelTekens, RefusalMessages::kTeveelTekens},
    {&g_sMsgOngeldigeTekens, RefusalMessages::kOngeldigeTekens},
    {&g_sMsgVerplichtVeld, "Dit verplichte veld is niet ingevuld. Wilt u dit alsnog doen."},
    {&g_sMsgWordMislukt, "Het aanmaken van het Worddocument is mislukt."},
    {&g_sMsgExcelMislukt, "Het aanmaken van het Exceldocument is mislukt."},
    {&g_sMsgUpdateNietVoltooid,
     "De update is niet voltooid. Zorg dat er een verbinding naar de Server is en start het programma opnieuw op."},
    {&g_sMsgControleerInstellingen, "Controleer instellingen."},
    {&g_sMsgConnectieSuccesvol, "Connectie succesvol."},
    {&g_sMsgNietGemachtigd, "U bent hiervoor niet gemachtigd."},
    {&g_sMsgRechtToevoegen, "U heeft niet het recht om gegevens toe te voegen (recht \"Toevoegen\")."},
    {&g_sMsgRechtBewerken, "U heeft niet het recht om gegevens te wijzigen (recht \"Bewerken\")."},
    {&g_sMsgRechtVerwijderen, "U heeft niet het recht om gegevens te verwijderen (recht \"Verwijderen\")."},
    {&g_sMsgRechtGeven, "Een beheerder van het adresboek kan u rechten geven onder Instellingen, op de pagina "
                        "Gebruikers."},
    {&g_sMsgRechtToevoegenZonderBewerken,
     "U heeft het recht \"Toevoegen\", maar toevoegen vraagt ook het recht om gegevens te wijzigen (recht "
     "\"Bewerken\"), en dat heeft u niet."},
    {&g_sMsgToevoegenMetBewerken,
     "Het recht \"Toevoegen\" werkt alleen samen met het recht \"Bewerken\": wie een adres toevoegt, vult het ook "
     "in. Vink \"Bewerken\" aan, of vink \"Toevoegen\" uit."},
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
    {&g_sMsgVistaAdministrator, "Dit programma moet in Microsoft Windows Vista als administrator worden uitgevoerd."},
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
    {&g_sMsgLaatsteRijGeimporteerd, "Laatste geïmporteerde rij van het werkblad:"},
    {&g_sMsgGeenRijGeimporteerd, "Er is geen rij van het werkblad geïmporteerd."},
    {&g_sMsgUpdateNietOndertekend, "De update is niet geïnstalleerd: de handtekening klopt niet."},
    {&g_sMsgUpdateTeGroot, "De update is niet gedownload: het bestand is groter dan toegestaan."},
    {&g_sMsgBestandOpgeslagen, "Er is geen programma gevonden om het te openen. Het bestand is opgeslagen als:"},
    {&g_sMsgDocumentGemaakt, "Het document is gemaakt."},
    {&g_sMsgBestandTijdelijk, "Er is geen programma gevonden om het te openen. Het bestand staat tijdelijk in:"},
    {&g_sMsgTijdelijkVerwijderd, "Het wordt verwijderd wanneer het programma wordt afgesloten. Kopieer het naar "
                                 "een andere map als u het wilt bewaren."},
    {&g_sMsgUpdateNietGeleverd, "De updateserver heeft het bestand niet geleverd:"},
    {&g_sMsgUpdateServerOnbereikbaar, "De updateserver is niet bereikbaar:"},
    {&g_sMsgUpdaterOntbreekt, "De update is niet uitgevoerd: het updateprogramma ontbreekt:"},
    {&g_sMsgLiveUpdateUit,
     "Live-update is uitgeschakeld. Haal het vinkje weg en klik op Start om nu naar een nieuwe versie te zoeken."},
    {&g_sMsgBestandNietGevonden, "Dit bestand bestaat niet (meer):"},
    {&g_sMsgBestandGeweigerd, "Dit bestand is een programma of installatiepakket en wordt niet geopend:"},
    {&g_sMsgGeenWebadres, "Dit is geen webadres dat kan worden geopend:"},
    {&g_sMsgGeenProgramma, "Er is geen programma gevonden om dit te openen:"},
    {&g_sMsgHelpNietGevonden, "Het helpbestand is niet gevonden:"},
    {&g_sMsgActieBestaatNiet, "Deze actie bestaat niet meer; waarschijnlijk is zij op een andere werkplek verwijderd."},
    {&g_sMsgActieZonderAdres, "Deze actie hoort bij geen adres en kan daarom niet worden geopend."},
    {&g_sMsgActieAdresVerwijderd,
     "Het adres van deze actie is verwijderd. De actie kan daarom niet meer worden geopend."},
    {&g_sMsgActieAdresNietInLijst,
     "Het adres van deze actie staat niet in de adreslijst, omdat de lijst is gezocht of gefilterd. Wis de "
     "zoektekst en de filterregels en open de actie opnieuw."},
    {&g_sMsgActieEerstKaartSluiten, "Sluit eerst het venster dat nog openstaat; open daarna deze actie:"},
    {&g_sMsgSjabloonOnbruikbaar,
     "Dit briefsjabloon kan niet worden gebruikt: het is geen Word-sjabloon (.dotx), het is beschadigd of het is "
     "te groot. Kies een ander sjabloon, of open dit sjabloon in de tekstverwerker en sla het opnieuw op als "
     "Word-sjabloon:"},
    {&g_sMsgGeenSjabloon,
     "Er is geen briefsjabloon gekozen; een nieuw adresboek heeft er nog geen. Maak een sjabloon in Instellingen, "
     "tabblad Documenten (Word), met Nieuw, of zet een Word-sjabloon (.dotx) in de map voor sjablonen:"},
    {&g_sMsgGeenSjabloonGebruiker,
     "Er is geen briefsjabloon gekozen; een nieuw adresboek heeft er nog geen. Vraag een collega met het recht "
     "\"Toevoegen\" of de beheerder van het adresboek een sjabloon te maken, of zet een Word-sjabloon (.dotx) in "
     "de map voor sjablonen:"},
    {&g_sMsgSelectieOnleesbaar,
     "Een criterium van deze selectie kan niet worden gelezen: het is beschadigd. Verwijder het criterium en voeg "
     "het opnieuw toe, of verwijder de opgeslagen selectie. Het criterium:"},
    {&g_sMsgSelectieBeschadigd,
     "Deze opgeslagen selectie is beschadigd: haar criteria kunnen niet worden gelezen, dus er is niets "
     "geselecteerd. Verwijder de selectie met Selectie verwijderen en sla de criteria opnieuw op. De selectie:"},
    {&g_sMsgSelectieVeldOntbreekt,
     "Deze selectie zoekt op een veld dat niet meer in het adresboek staat. Verwijder het criterium op dit veld, "
     "of kies een ander veld. Het veld:"},
    {&g_sMsgFilterVeldOntbreekt,
     "Een filterregel van de lijst zoekt op een veld dat niet in het adresboek staat. Verwijder de filterregel. "
     "Het veld:"},
    {&g_sMsgVeldnaamRegel,
     "Deze veldnaam kan niet worden gebruikt. Een veldnaam begint met een letter, bevat alleen letters zonder "
     "accent, cijfers en \"_\" (een spatie wordt \"_\"), telt ten hoogste 64 tekens en is geen woord van de "
     "databasetaal, zoals Select, Order of Group. Kies een andere naam."},
    {&g_sMsgTaalcodeRegel,
     "Een taalcode bestaat uit een tot drie hoofdletters, zoals EN of DE, en is geen woord van de databasetaal, "
     "zoals AND of OR. Typ de code van de nieuwe taal."},
    {&g_sMsgTaalVervallen,
     "De taal die voor u is ingesteld, staat niet meer in het adresboek. Het programma gebruikt nu Nederlands; "
     "kies zo nodig een andere taal in Instellingen, tabblad Vertaling. De verwijderde taal:"},
    {&g_sMsgTaalVervallenGebruiker,
     "De taal die voor u is ingesteld, staat niet meer in het adresboek. Het programma gebruikt nu Nederlands; "
     "vraag zo nodig de beheerder van het adresboek een andere taal voor u in te stellen. De verwijderde taal:"},
    {&g_sMsgAdresboekKeuze, "Kies Ja om een ander adresboek te kiezen, Nee om verder te werken met het vorige "
                            "adresboek, of Annuleren om het programma te sluiten. Het vorige adresboek:"},
    {&g_sMsgEigenAdresboek, "uw eigen adresboek in uw gebruikersmap"},
    {&g_sMsgUitstelMinuten, "Herinneringen worden ten minste 1 minuut uitgesteld. Typ een aantal minuten van 1 "
                            "tot 99, of klik op Sluiten om over een minuut opnieuw te worden herinnerd."},
    {&g_sMsgVakLeeg, "Dit vak is leeg."},
    {&g_sMsgGeenGetal, "Dit is geen getal."},
    {&g_sMsgGeenDecimalen, "Dit vak neemt geen decimalen."},
    {&g_sMsgTenHoogste, "Dit vak neemt ten hoogste %1."},
    {&g_sMsgTenMinste, "Dit vak neemt ten minste %1."},
    {&g_sMsgHeelGetalVanTot, "Typ een heel getal van %1 tot %2."},
    {&g_sMsgHeelGetal, "Typ een heel getal."},
    {&g_sMsgGetal, "Typ een getal, met een komma voor de decimalen."},
    {&g_sMsgGeenDatum, "Dit is geen datum. Typ een datum als dag-maand-jaar, zoals 31-12-2025."},
    {&g_sMsgGeenTijd, "Dit is geen tijd. Typ een tijd van 00:00 tot 23:59, zoals 09:30."},
    {&g_sMsgTenHoogsteTekens, RefusalMessages::kTenHoogsteTekens},
    {&g_sMsgRegelCijfers, RefusalMessages::kRegelCijfers},
    {&g_sMsgRegelGetal, RefusalMessages::kRegelGetal},
    {&g_sMsgRegelBedrag, RefusalMessages::kRegelBedrag},
    {&g_sMsgRegelDatum, RefusalMessages::kRegelDatum},
    {&g_sMsgRegelTijd, RefusalMessages::kRegelTijd},
    {&g_sMsgNietInLijst, RefusalMessages::kNietInLijst},
    {&g_sMsgGeenActieOpRegel, "Er staat geen actie op deze regel."},
    {&g_sMsgKaartNietInLijst, "Het adres op de adreskaart staat niet in de lijst: de zoektekst of een filterregel "
                              "laat het weg."},
    {&g_sMsgBestandInGebruik,
     "Dit bestand is een database die het programma zelf gebruikt, zoals het adresboek, en wordt daarom niet met "
     "een ander programma geopend. Een adresboek opent u in Instellingen, tabblad Adresboek:"},
    {&g_sMsgRecordGewijzigd,
     "Dit record is intussen op een andere werkplek gewijzigd.\n\nUw wijzigingen zijn niet opgeslagen; de overige "
     "velden tonen nu de gegevens van de andere werkplek. Klik op Opslaan om uw wijzigingen toch op te slaan, of "
     "op Annuleren om de gegevens van de andere werkplek te zien."},
};
} // namespace

const QList<Melding>& Meldingen() {
    static const QList<Melding> list(std::begin(kMeldingen), std::end(kMeldingen));
    return list;
}

namespace {
[[maybe_unused]] const bool kDutchFilled = [] {
    for (const Melding& m : Meldingen())
        *m.global = QString::fromUtf8(m.nederlands);
    return true;
}();
} // namespace

QString DocumentMadeNotOpened(const QString& path) {
    // The temporary folder goes when the program quits: a file in it is not promised to stay.
    const QString temporary = g_clsConfig && !g_clsConfig->TempPad.isEmpty() ? g_clsConfig->TempPad : g_sTempPad;
    if (!temporary.isEmpty() && path.startsWith(temporary))
        return g_sMsgDocumentGemaakt + QStringLiteral("\r\n") + g_sMsgBestandTijdelijk + QLatin1Char(' ') + path +
               QStringLiteral("\r\n") + g_sMsgTijdelijkVerwijderd;
    return g_sMsgDocumentGemaakt + QStringLiteral("\r\n") + g_sMsgBestandOpgeslagen + QLatin1Char(' ') + path;
}

CoreOutcome<> LoadMeldingen(bool bVertalen) {
    CoreOutcome<> loaded{true};
    g_bVertalen = bVertalen;
    const quint64 failures = Connection::storageFailure().count;
    for (const Melding& m : Meldingen()) {
        // A full disk would fail every text the table still lacks, each with its own error box: once one failed
        // the rest stay Dutch.
        const bool storageFailed = Connection::storageFailure().count != failures;
        *m.global =
            storageFailed ? QString::fromUtf8(m.nederlands) : loaded.take(Translation(QString::fromUtf8(m.nederlands)));
    }
    // The text boxes refuse a typed value in the program's words.
    RefusalMessages::set({g_sMsgOngeldigeTekens, g_sMsgTeveelTekens, g_sMelding, g_sMsgTenHoogsteTekens,
                          g_sMsgRegelCijfers, g_sMsgRegelGetal, g_sMsgRegelBedrag, g_sMsgRegelDatum, g_sMsgRegelTijd,
                          g_sMsgNietInLijst});
    return loaded;
}
