/*
 * Holds every message the user can see as Dutch text with a fixed slot, lists the messages in
 * loading order, and swaps in translated texts. A compile-time check makes each slot equal its
 * place in kMeldingen, so the text list handed to MessageText::useTexts lines up with the
 * messages. LoadMeldingen builds that list from Translation of each Dutch text, keeps the rest in
 * Dutch once the storage failure count moves, and then passes the loaded texts on to the busy
 * notice, the loading text and the refusal messages of the text boxes. Before loading, the busy
 * notice already has its Dutch text from static initialisation.
 */
#include "core/mdlMeldingen.h"

#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/mdlText.h"
#include "platform/db/Connection.h"
#include "platform/vb/LoadingText.h"
#include "platform/vb/RefusalMessages.h"
#include "platform/vb/VbMsgBox.h"

#include <iterator>

// Each message in its loading order, its slot its place in that order.
constexpr MessageText g_sMsgAfsluiten{0, "Wilt u afsluiten?"};
// Taken from RefusalMessages, so the Dutch default sits with the text boxes that show it;
// LoadMeldingen hands the translated text back to them.
constexpr MessageText g_sMelding{1, RefusalMessages::kMelding};
constexpr MessageText g_sMsgTimeout{2, "Timeout. Probeer het nog eens."};
constexpr MessageText g_sMsgKiesBackupMap{3, "Kies de map/folder van de backup:"};
constexpr MessageText g_sMsgItemBestaat{4, "Dit item bestaat al."};
constexpr MessageText g_sMsgBackupTerugzetten{5, "Weet u zeker dat u het laatste backupbestand wilt terugzetten?"};
// Like slots 1, 7 and 104 to 110, this is taken from RefusalMessages and handed back to it,
// translated, by LoadMeldingen.
constexpr MessageText g_sMsgTeveelTekens{6, RefusalMessages::kTeveelTekens};
constexpr MessageText g_sMsgOngeldigeTekens{7, RefusalMessages::kOngeldigeTekens};
constexpr MessageText g_sMsgVerplichtVeld{8, "Dit verplichte veld is niet ingevuld. Wilt u dit alsnog doen."};
constexpr MessageText g_sMsgWordMislukt{9, "Het aanmaken van het Worddocument is mislukt."};
constexpr MessageText g_sMsgExcelMislukt{10, "Het aanmaken van het Exceldocument is mislukt."};
constexpr MessageText g_sMsgUpdateNietVoltooid{
    11, "De update is niet voltooid. Zorg dat er een verbinding naar de Server is en start het programma opnieuw op."};
constexpr MessageText g_sMsgControleerInstellingen{12, "Controleer instellingen."};
constexpr MessageText g_sMsgConnectieSuccesvol{13, "Connectie succesvol."};
// The general refusal; the three messages below each name one missing right, and slot 18 tells
// where an administrator grants rights.
constexpr MessageText g_sMsgNietGemachtigd{14, "U bent hiervoor niet gemachtigd."};
constexpr MessageText g_sMsgRechtToevoegen{15,
                                           "U heeft niet het recht om gegevens toe te voegen (recht \"Toevoegen\")."};
constexpr MessageText g_sMsgRechtBewerken{16, "U heeft niet het recht om gegevens te wijzigen (recht \"Bewerken\")."};
constexpr MessageText g_sMsgRechtVerwijderen{
    17, "U heeft niet het recht om gegevens te verwijderen (recht \"Verwijderen\")."};
constexpr MessageText g_sMsgRechtGeven{
    18, "Een beheerder van het adresboek kan u rechten geven onder Instellingen, op de pagina "
        "Gebruikers."};
// For a user with bNewWithoutEdit: the add right is ticked, but it has no effect without the edit
// right, as clsUser::take decides.
constexpr MessageText g_sMsgRechtToevoegenZonderBewerken{
    19, "U heeft het recht \"Toevoegen\", maar toevoegen vraagt ook het recht om gegevens te wijzigen (recht "
        "\"Bewerken\"), en dat heeft u niet."};
// The rule of clsUser::take seen from the settings side: the add right counts only together with
// the edit right.
constexpr MessageText g_sMsgToevoegenMetBewerken{
    20, "Het recht \"Toevoegen\" werkt alleen samen met het recht \"Bewerken\": wie een adres toevoegt, vult het ook "
        "in. Vink \"Bewerken\" aan, of vink \"Toevoegen\" uit."};
constexpr MessageText g_sMsgWijzigingenOpslaan{21, "Wilt u de wijzigingen opslaan?"};
constexpr MessageText g_sMsgKiesMap{22, "Kies een map/folder."};
constexpr MessageText g_sMsgActieGeannuleerd{23, "Actie geannuleerd."};
constexpr MessageText g_sMsgAnnuleren{24, "Weet u zeker dat u wilt annuleren?"};
constexpr MessageText g_sMsgCursusHistorie{25, "Aan deze cursus historie is geen geplande cursus gekoppeld!"};
constexpr MessageText g_sMsgRapportAfdrukken{26, "Wilt u het rapport afdrukken?"};
constexpr MessageText g_sMsgAnnulerenHerladen{
    27, "U wilt annuleren. De laatst opgeslagen gegevens zullen worden geladen. Weet u het zeker?"};
// WriteBijzondereDag gives this as its error when the write found no address, that is when the
// address was deleted in the meantime.
constexpr MessageText g_sMsgRecordNietGevonden{
    28, "Dit record kan niet worden gevonden. Deze is waarschijnlijk reeds verwijderd"};
constexpr MessageText g_sMsgExcelVersie{29, "Uw Excel-versie wordt niet ondersteund."};
constexpr MessageText g_sMsgAdresEerstOpslaan{30,
                                              "U moet het adres eerst opslaan voordat u overige items kunt toevoegen."};
constexpr MessageText g_sMsgWijzigingenOpgeslagen{31, "Wijzigingen opgeslagen."};
constexpr MessageText g_sMsgUpdateBeschikbaar{32, "Er is online-update beschikbaar. Wilt u Quorvel nu updaten?"};
constexpr MessageText g_sMsgUpToDate{33, "Het programma is up to date."};
// Texts ending in a colon, like this one, are followed by the folder or file the caller appends,
// as cOpen does with the disk-full text.
constexpr MessageText g_sMsgGeenSchrijfrechten{34, "U heeft geen schrijfrechten in map:"};
constexpr MessageText g_sMsgDymoNietGevonden{35, "Dymo LabelWriter is niet gevonden."};
constexpr MessageText g_sMsgGeenItem{36, "Er is geen item geselecteerd."};
constexpr MessageText g_sMsgActieMislukt{37, "Actie mislukt."};
constexpr MessageText g_sMsgHerstart{38, "Programma moet worden herstart."};
// cOpen starts its error with this text and adds the path and the reason on new lines when the
// file exists.
constexpr MessageText g_sMsgConnectieMislukt{39, "Connectie mislukt."};
constexpr MessageText g_sMsgGemarkeerdeVerwijderen{40, "Weet u zeker dat u de gemarkeerde adressen wilt verwijderen?"};
constexpr MessageText g_sMsgDeselecteren{41, "Wilt u de adressen deselecteren voor:"};
constexpr MessageText g_sMsgSelectieKopieren{42, "Wilt u de selectie kopiëren?"};
constexpr MessageText g_sMsgFontNietGeinstalleerd{43, "Font kon niet worden geïnstalleerd. Probeer het handmatig."};
constexpr MessageText g_sMsgVistaAdministrator{
    44, "Dit programma moet in Microsoft Windows Vista als administrator worden uitgevoerd."};
constexpr MessageText g_sMsgAdresboekNieuwereVersie{
    45, "Dit adresboek is gemaakt met een nieuwere versie van het programma en kan met deze versie niet worden "
        "geopend. Installeer de nieuwste versie van het programma."};
constexpr MessageText g_sMsgInstellingenNietBeschikbaar{46,
                                                        "De instellingen kunnen niet worden gelezen of opgeslagen in:"};
// Slots 47 to 50 each name one way that opening the address book can fail, with the path appended
// after the colon.
constexpr MessageText g_sMsgAdresboekNietGevonden{
    47, "Het adresboek is niet gevonden. Controleer of de map bereikbaar is:"};
constexpr MessageText g_sMsgAdresboekAlleenLezen{48, "U heeft geen schrijfrechten voor het adresboek:"};
constexpr MessageText g_sMsgAdresboekOnleesbaar{49, "Dit bestand is geen adresboek of kan niet worden gelezen:"};
constexpr MessageText g_sMsgAdresboekBeschadigd{
    50, "Het adresboek is beschadigd en wordt niet geopend. Zet een backup terug van:"};
// Set_Properties passes this to FileProblems::failure, with the database path, when copying the
// template fails.
constexpr MessageText g_sMsgSchrijvenMislukt{51, "Het schrijven naar dit bestand is mislukt:"};
// cOpen appends a space and the path to this text when the disk holds little room.
constexpr MessageText g_sMsgSchijfVol{52, "Er is te weinig ruimte op de schijf voor:"};
// The range 10 to 99 is the two-figure workstation number that record numbering puts before its
// counter.
constexpr MessageText g_sMsgGeenWerkplekVrij{
    53, "Alle werkplekken van dit adresboek (nummer 10 tot en met 99) zijn in gebruik. Sluit het programma op een "
        "andere werkplek af en start het daarna opnieuw."};
constexpr MessageText g_sMsgWachtrijBezet{
    54, "Een andere werkplek houdt de nummering bezet. De gegevens zijn niet opgeslagen. Probeer het nog eens."};
constexpr MessageText g_sMsgAantalZoekresultaten{55,
                                                 "Vul bij het aantal zoekresultaten een geheel getal groter dan 0 in."};
constexpr MessageText g_sMsgRijenNietGeimporteerd{
    56, "Import voltooid, maar deze rijen van het werkblad zijn niet geïmporteerd:"};
constexpr MessageText g_sMsgVeldNietInKoprij{57, "Dit veld staat niet in de eerste rij van het werkblad."};
constexpr MessageText g_sMsgLaatsteRijGeimporteerd{58, "Laatste geïmporteerde rij van het werkblad:"};
constexpr MessageText g_sMsgGeenRijGeimporteerd{59, "Er is geen rij van het werkblad geïmporteerd."};
constexpr MessageText g_sMsgUpdateNietOndertekend{60, "De update is niet geïnstalleerd: de handtekening klopt niet."};
constexpr MessageText g_sMsgUpdateTeGroot{61, "De update is niet gedownload: het bestand is groter dan toegestaan."};
// DocumentMadeNotOpened puts this after the document-made text when the file lies outside the
// temporary folder.
constexpr MessageText g_sMsgBestandOpgeslagen{
    62, "Er is geen programma gevonden om het te openen. Het bestand is opgeslagen als:"};
constexpr MessageText g_sMsgDocumentGemaakt{63, "Het document is gemaakt."};
// Used with slot 65 on a following line when the file lies in the temporary folder, which is
// removed when the program quits.
constexpr MessageText g_sMsgBestandTijdelijk{
    64, "Er is geen programma gevonden om het te openen. Het bestand staat tijdelijk in:"};
constexpr MessageText g_sMsgTijdelijkVerwijderd{
    65, "Het wordt verwijderd wanneer het programma wordt afgesloten. Kopieer het naar "
        "een andere map als u het wilt bewaren."};
constexpr MessageText g_sMsgUpdateNietGeleverd{66, "De updateserver heeft het bestand niet geleverd:"};
constexpr MessageText g_sMsgUpdateServerOnbereikbaar{67, "De updateserver is niet bereikbaar:"};
constexpr MessageText g_sMsgUpdaterOntbreekt{68, "De update is niet uitgevoerd: het updateprogramma ontbreekt:"};
constexpr MessageText g_sMsgLiveUpdateUit{
    69, "Live-update is uitgeschakeld. Haal het vinkje weg en klik op Start om nu naar een nieuwe versie te zoeken."};
constexpr MessageText g_sMsgBestandNietGevonden{70, "Dit bestand bestaat niet (meer):"};
constexpr MessageText g_sMsgBestandGeweigerd{
    71, "Dit bestand is een programma of installatiepakket en wordt niet geopend:"};
constexpr MessageText g_sMsgGeenWebadres{72, "Dit is geen webadres dat kan worden geopend:"};
constexpr MessageText g_sMsgGeenProgramma{73, "Er is geen programma gevonden om dit te openen:"};
constexpr MessageText g_sMsgHelpNietGevonden{74, "Het helpbestand is niet gevonden:"};
// Slots 75 to 79 each give one reason why an action cannot be opened.
constexpr MessageText g_sMsgActieBestaatNiet{
    75, "Deze actie bestaat niet meer; waarschijnlijk is zij op een andere werkplek verwijderd."};
constexpr MessageText g_sMsgActieZonderAdres{76, "Deze actie hoort bij geen adres en kan daarom niet worden geopend."};
constexpr MessageText g_sMsgActieAdresVerwijderd{
    77, "Het adres van deze actie is verwijderd. De actie kan daarom niet meer worden geopend."};
constexpr MessageText g_sMsgActieAdresNietInLijst{
    78, "Het adres van deze actie staat niet in de adreslijst, omdat de lijst is gezocht of gefilterd. Wis de "
        "zoektekst en de filterregels en open de actie opnieuw."};
constexpr MessageText g_sMsgActieEerstKaartSluiten{
    79, "Sluit eerst het venster dat nog openstaat; open daarna deze actie:"};
constexpr MessageText g_sMsgSjabloonOnbruikbaar{
    80, "Dit briefsjabloon kan niet worden gebruikt: het is geen Word-sjabloon (.dotx), het is beschadigd of het is "
        "te groot. Kies een ander sjabloon, of open dit sjabloon in de tekstverwerker en sla het opnieuw op als "
        "Word-sjabloon:"};
constexpr MessageText g_sMsgGeenSjabloon{
    81, "Er is geen briefsjabloon gekozen; een nieuw adresboek heeft er nog geen. Maak een sjabloon in Instellingen, "
        "tabblad Documenten (Word), met Nieuw, of zet een Word-sjabloon (.dotx) in de map voor sjablonen:"};
// The variant for a user without the right to make a template, telling the user whom to ask.
constexpr MessageText g_sMsgGeenSjabloonGebruiker{
    82, "Er is geen briefsjabloon gekozen; een nieuw adresboek heeft er nog geen. Vraag een collega met het recht "
        "\"Toevoegen\" of de beheerder van het adresboek een sjabloon te maken, of zet een Word-sjabloon (.dotx) in "
        "de map voor sjablonen:"};
constexpr MessageText g_sMsgSelectieOnleesbaar{
    83, "Een criterium van deze selectie kan niet worden gelezen: het is beschadigd. Verwijder het criterium en voeg "
        "het opnieuw toe, of verwijder de opgeslagen selectie. Het criterium:"};
// Differs from slot 83: here the whole saved selection is unreadable, so nothing is selected,
// rather than one criterion failing.
constexpr MessageText g_sMsgSelectieBeschadigd{
    84, "Deze opgeslagen selectie is beschadigd: haar criteria kunnen niet worden gelezen, dus er is niets "
        "geselecteerd. Verwijder de selectie met Selectie verwijderen en sla de criteria opnieuw op. De selectie:"};
constexpr MessageText g_sMsgSelectieVeldOntbreekt{
    85, "Deze selectie zoekt op een veld dat niet meer in het adresboek staat. Verwijder het criterium op dit veld, "
        "of kies een ander veld. Het veld:"};
constexpr MessageText g_sMsgFilterVeldOntbreekt{
    86, "Een filterregel van de lijst zoekt op een veld dat niet in het adresboek staat. Verwijder de filterregel. "
        "Het veld:"};
// Spells out the field-name rule: a letter first, then only letters, digits and underscores, at
// most 64 characters, and no SQL keyword.
constexpr MessageText g_sMsgVeldnaamRegel{
    87, "Deze veldnaam kan niet worden gebruikt. Een veldnaam begint met een letter, bevat alleen letters zonder "
        "accent, cijfers en \"_\" (een spatie wordt \"_\"), telt ten hoogste 64 tekens en is geen woord van de "
        "databasetaal, zoals Select, Order of Group. Kies een andere naam."};
// One to three capitals, and no SQL keyword such as AND or OR.
constexpr MessageText g_sMsgTaalcodeRegel{
    88, "Een taalcode bestaat uit een tot drie hoofdletters, zoals EN of DE, en is geen woord van de databasetaal, "
        "zoals AND of OR. Typ de code van de nieuwe taal."};
constexpr MessageText g_sMsgTaalVervallen{
    89, "De taal die voor u is ingesteld, staat niet meer in het adresboek. Het programma gebruikt nu Nederlands; "
        "kies zo nodig een andere taal in Instellingen, tabblad Vertaling. De verwijderde taal:"};
// The form for a user who cannot change settings and is told to ask the administrator; the form
// above points to the settings tab instead.
constexpr MessageText g_sMsgTaalVervallenGebruiker{
    90, "De taal die voor u is ingesteld, staat niet meer in het adresboek. Het programma gebruikt nu Nederlands; "
        "vraag zo nodig de beheerder van het adresboek een andere taal voor u in te stellen. De verwijderde taal:"};
// Describes three choices; the previous address book is added after the colon.
constexpr MessageText g_sMsgAdresboekKeuze{
    91, "Kies Ja om een ander adresboek te kiezen, Nee om verder te werken met het vorige "
        "adresboek, of Annuleren om het programma te sluiten. Het vorige adresboek:"};
// A phrase rather than a sentence: a name for the private address book.
constexpr MessageText g_sMsgEigenAdresboek{92, "uw eigen adresboek in uw gebruikersmap"};
// Minutes run from 1 to 99; zero is refused because a reminder is postponed by at least one
// minute.
constexpr MessageText g_sMsgUitstelMinuten{
    93, "Herinneringen worden ten minste 1 minuut uitgesteld. Typ een aantal minuten van 1 "
        "tot 99, of klik op Sluiten om over een minuut opnieuw te worden herinnerd."};
constexpr MessageText g_sMsgVakLeeg{94, "Dit vak is leeg."};
constexpr MessageText g_sMsgGeenGetal{95, "Dit is geen getal."};
constexpr MessageText g_sMsgGeenDecimalen{96, "Dit vak neemt geen decimalen."};
// The placeholders %1 and %2 in slots 97 to 99 stand for the limits the caller fills in.
constexpr MessageText g_sMsgTenHoogste{97, "Dit vak neemt ten hoogste %1."};
constexpr MessageText g_sMsgTenMinste{98, "Dit vak neemt ten minste %1."};
constexpr MessageText g_sMsgHeelGetalVanTot{99, "Typ een heel getal van %1 tot %2."};
constexpr MessageText g_sMsgHeelGetal{100, "Typ een heel getal."};
constexpr MessageText g_sMsgGetal{101, "Typ een getal, met een komma voor de decimalen."};
// The example date and time are part of the text and go through translation with it.
constexpr MessageText g_sMsgGeenDatum{102, "Dit is geen datum. Typ een datum als dag-maand-jaar, zoals 31-12-2025."};
constexpr MessageText g_sMsgGeenTijd{103, "Dit is geen tijd. Typ een tijd van 00:00 tot 23:59, zoals 09:30."};
constexpr MessageText g_sMsgTenHoogsteTekens{104, RefusalMessages::kTenHoogsteTekens};
constexpr MessageText g_sMsgRegelCijfers{105, RefusalMessages::kRegelCijfers};
constexpr MessageText g_sMsgRegelGetal{106, RefusalMessages::kRegelGetal};
constexpr MessageText g_sMsgRegelBedrag{107, RefusalMessages::kRegelBedrag};
constexpr MessageText g_sMsgRegelDatum{108, RefusalMessages::kRegelDatum};
constexpr MessageText g_sMsgRegelTijd{109, RefusalMessages::kRegelTijd};
constexpr MessageText g_sMsgNietInLijst{110, RefusalMessages::kNietInLijst};
constexpr MessageText g_sMsgGeenActieOpRegel{111, "Er staat geen actie op deze regel."};
// Written for an address card whose address the search text or a filter rule hides from the list.
constexpr MessageText g_sMsgKaartNietInLijst{
    112, "Het adres op de adreskaart staat niet in de lijst: de zoektekst of een filterregel "
         "laat het weg."};
// Refuses to open one of the program's own database files in another program.
constexpr MessageText g_sMsgBestandInGebruik{
    113, "Dit bestand is een database die het programma zelf gebruikt, zoals het adresboek, en wordt daarom niet met "
         "een ander programma geopend. Een adresboek opent u in Instellingen, tabblad Adresboek:"};
// Holds a blank line (\n\n) inside the text, so the notice shows as paragraphs.
constexpr MessageText g_sMsgRecordGewijzigd{
    114, "Dit record is intussen op een andere werkplek gewijzigd.\n\nUw wijzigingen zijn niet opgeslagen; de overige "
         "velden tonen nu de gegevens van de andere werkplek. Klik op Opslaan om uw wijzigingen toch op te slaan, of "
         "op Annuleren om de gegevens van de andere werkplek te zien."};

// Also given to setBookBusyText during static initialisation, so a busy address book is reported
// in Dutch even before LoadMeldingen runs.
constexpr MessageText g_sMsgAdresboekBezet{
    115,
    "Deze werkplek heeft gewacht op een andere werkplek die het adresboek bezet houdt, maar het bleef bezet. Er is "
    "niets in het adresboek veranderd en wat u hebt ingevoerd staat er nog. Probeer het over enkele ogenblikken "
    "opnieuw."};
constexpr MessageText g_sMsgNietOpgeslagen{116, "De wijzigingen zijn niet opgeslagen."};
constexpr MessageText g_sMsgNietVerwijderd{117, "Er is niets verwijderd."};
// The notice for a user whose row is gone, the Gone result of clsUser::ReadRightsAgain.
constexpr MessageText g_sMsgGebruikerVerwijderd{
    118, "Uw gebruiker is op een andere werkplek verwijderd, dus u kunt niet verder werken. Er is niets opgeslagen. "
         "U wordt afgemeld; meld u opnieuw aan met een gebruiker die in dit adresboek bestaat."};
// %1 takes a countdown text; the blank line sets apart the note that input is ignored while the
// notice is shown.
constexpr MessageText g_sMsgAdresboekWacht{
    119, "Het adresboek is bezet door een andere werkplek. Even wachten… (%1)\n\nToetsen en klikken tellen niet mee "
         "zolang deze melding er staat."};
// The plural form with %1; one second has its own text below.
constexpr MessageText g_sMsgNogSeconden{120, "nog %1 seconden"};
constexpr MessageText g_sMsgNogSeconde{121, "nog 1 seconde"};
// Taken from LoadingText, which gets the translated text back at the end of LoadMeldingen.
constexpr MessageText g_sMsgLaden{122, LoadingText::kLaden};

namespace {
// In Dutch from the start, translated with the other messages.
[[maybe_unused]] const bool kBookBusyTextSet = [] {
    // Runs during static initialisation, with no database and before any translation.
    setBookBusyText(QString::fromUtf8(g_sMsgAdresboekBezet.dutch()));
    return true;
}();

// The order of this list is the loading order: a new message takes the next slot and its entry at
// the same place here, or the static_assert stops the build.
constexpr const MessageText* kMeldingen[] = {
    &g_sMsgAfsluiten,
    &g_sMelding,
    &g_sMsgTimeout,
    &g_sMsgKiesBackupMap,
    &g_sMsgItemBestaat,
    &g_sMsgBackupTerugzetten,
    &g_sMsgTeveelTekens,
    &g_sMsgOngeldigeTekens,
    &g_sMsgVerplichtVeld,
    &g_sMsgWordMislukt,
    &g_sMsgExcelMislukt,
    &g_sMsgUpdateNietVoltooid,
    &g_sMsgControleerInstellingen,
    &g_sMsgConnectieSuccesvol,
    &g_sMsgNietGemachtigd,
    &g_sMsgRechtToevoegen,
    &g_sMsgRechtBewerken,
    &g_sMsgRechtVerwijderen,
    &g_sMsgRechtGeven,
    &g_sMsgRechtToevoegenZonderBewerken,
    &g_sMsgToevoegenMetBewerken,
    &g_sMsgWijzigingenOpslaan,
    &g_sMsgKiesMap,
    &g_sMsgActieGeannuleerd,
    &g_sMsgAnnuleren,
    &g_sMsgCursusHistorie,
    &g_sMsgRapportAfdrukken,
    &g_sMsgAnnulerenHerladen,
    &g_sMsgRecordNietGevonden,
    &g_sMsgExcelVersie,
    &g_sMsgAdresEerstOpslaan,
    &g_sMsgWijzigingenOpgeslagen,
    &g_sMsgUpdateBeschikbaar,
    &g_sMsgUpToDate,
    &g_sMsgGeenSchrijfrechten,
    &g_sMsgDymoNietGevonden,
    &g_sMsgGeenItem,
    &g_sMsgActieMislukt,
    &g_sMsgHerstart,
    &g_sMsgConnectieMislukt,
    &g_sMsgGemarkeerdeVerwijderen,
    &g_sMsgDeselecteren,
    &g_sMsgSelectieKopieren,
    &g_sMsgFontNietGeinstalleerd,
    &g_sMsgVistaAdministrator,
    &g_sMsgAdresboekNieuwereVersie,
    &g_sMsgInstellingenNietBeschikbaar,
    &g_sMsgAdresboekNietGevonden,
    &g_sMsgAdresboekAlleenLezen,
    &g_sMsgAdresboekOnleesbaar,
    &g_sMsgAdresboekBeschadigd,
    &g_sMsgSchrijvenMislukt,
    &g_sMsgSchijfVol,
    &g_sMsgGeenWerkplekVrij,
    &g_sMsgWachtrijBezet,
    &g_sMsgAantalZoekresultaten,
    &g_sMsgRijenNietGeimporteerd,
    &g_sMsgVeldNietInKoprij,
    &g_sMsgLaatsteRijGeimporteerd,
    &g_sMsgGeenRijGeimporteerd,
    &g_sMsgUpdateNietOndertekend,
    &g_sMsgUpdateTeGroot,
    &g_sMsgBestandOpgeslagen,
    &g_sMsgDocumentGemaakt,
    &g_sMsgBestandTijdelijk,
    &g_sMsgTijdelijkVerwijderd,
    &g_sMsgUpdateNietGeleverd,
    &g_sMsgUpdateServerOnbereikbaar,
    &g_sMsgUpdaterOntbreekt,
    &g_sMsgLiveUpdateUit,
    &g_sMsgBestandNietGevonden,
    &g_sMsgBestandGeweigerd,
    &g_sMsgGeenWebadres,
    &g_sMsgGeenProgramma,
    &g_sMsgHelpNietGevonden,
    &g_sMsgActieBestaatNiet,
    &g_sMsgActieZonderAdres,
    &g_sMsgActieAdresVerwijderd,
    &g_sMsgActieAdresNietInLijst,
    &g_sMsgActieEerstKaartSluiten,
    &g_sMsgSjabloonOnbruikbaar,
    &g_sMsgGeenSjabloon,
    &g_sMsgGeenSjabloonGebruiker,
    &g_sMsgSelectieOnleesbaar,
    &g_sMsgSelectieBeschadigd,
    &g_sMsgSelectieVeldOntbreekt,
    &g_sMsgFilterVeldOntbreekt,
    &g_sMsgVeldnaamRegel,
    &g_sMsgTaalcodeRegel,
    &g_sMsgTaalVervallen,
    &g_sMsgTaalVervallenGebruiker,
    &g_sMsgAdresboekKeuze,
    &g_sMsgEigenAdresboek,
    &g_sMsgUitstelMinuten,
    &g_sMsgVakLeeg,
    &g_sMsgGeenGetal,
    &g_sMsgGeenDecimalen,
    &g_sMsgTenHoogste,
    &g_sMsgTenMinste,
    &g_sMsgHeelGetalVanTot,
    &g_sMsgHeelGetal,
    &g_sMsgGetal,
    &g_sMsgGeenDatum,
    &g_sMsgGeenTijd,
    &g_sMsgTenHoogsteTekens,
    &g_sMsgRegelCijfers,
    &g_sMsgRegelGetal,
    &g_sMsgRegelBedrag,
    &g_sMsgRegelDatum,
    &g_sMsgRegelTijd,
    &g_sMsgNietInLijst,
    &g_sMsgGeenActieOpRegel,
    &g_sMsgKaartNietInLijst,
    &g_sMsgBestandInGebruik,
    &g_sMsgRecordGewijzigd,
    &g_sMsgAdresboekBezet,
    &g_sMsgNietOpgeslagen,
    &g_sMsgNietVerwijderd,
    &g_sMsgGebruikerVerwijderd,
    &g_sMsgAdresboekWacht,
    &g_sMsgNogSeconden,
    &g_sMsgNogSeconde,
    &g_sMsgLaden,
};
// Checked at compile time: entry i must carry slot i. Example: inserting a message between slots 3
// and 4 without renumbering the rest fails here.
constexpr bool slotsInOrder() {
    for (int i = 0; i < int(std::size(kMeldingen)); ++i)
        if (kMeldingen[i]->slot() != i)
            return false;
    return true;
}
static_assert(slotsInOrder(), "a message's slot is its place in the loading order");
} // namespace

const QList<const MessageText*>& Meldingen() {
    // Built from the array on the first call, so every caller shares one list in the same order.
    static const QList<const MessageText*> list(std::begin(kMeldingen), std::end(kMeldingen));
    return list;
}

QString DocumentMadeNotOpened(const QString& path) {
    // The temporary folder goes when the program quits: a file in it is not promised to stay.
    const QString temporary = g_clsConfig && !g_clsConfig->TempPad.isEmpty() ? g_clsConfig->TempPad : g_sTempPad;
    // A plain prefix test: a file under the temporary folder gets the warning that it will be
    // removed, and any other file gets the saved-as text.
    if (!temporary.isEmpty() && path.startsWith(temporary))
        return g_sMsgDocumentGemaakt + QStringLiteral("\r\n") + g_sMsgBestandTijdelijk + QLatin1Char(' ') + path +
               QStringLiteral("\r\n") + g_sMsgTijdelijkVerwijderd;
    return g_sMsgDocumentGemaakt + QStringLiteral("\r\n") + g_sMsgBestandOpgeslagen + QLatin1Char(' ') + path;
}

CoreOutcome<> LoadMeldingen(bool bVertalen) {
    CoreOutcome<> loaded{true};
    g_bVertalen = bVertalen;
    // The storage failure count before loading; a change during the loop means a write failed
    // while loading.
    const quint64 failures = Connection::storageFailure().count;
    QList<QString> texts;
    texts.reserve(Meldingen().size());
    for (const MessageText* m : Meldingen()) {
        // A full disk would fail every text the table still lacks, each with its own error box: once one failed
        // the rest stay Dutch.
        const bool storageFailed = Connection::storageFailure().count != failures;
        const QString dutch = QString::fromUtf8(m->dutch());
        // Each lookup's notices travel with loaded, which is returned at the end.
        texts.append(storageFailed ? dutch : loaded.take(Translation(dutch)));
    }
    // Readers on other threads see the old texts or the new ones, never a mix.
    MessageText::useTexts(std::move(texts));
    // The translated busy text replaces the Dutch one set during static initialisation.
    setBookBusyText(g_sMsgAdresboekBezet);
    LoadingText::set(g_sMsgLaden);
    // The text boxes refuse a typed value in the program's words.
    RefusalMessages::set({g_sMsgOngeldigeTekens, g_sMsgTeveelTekens, g_sMelding, g_sMsgTenHoogsteTekens,
                          g_sMsgRegelCijfers, g_sMsgRegelGetal, g_sMsgRegelBedrag, g_sMsgRegelDatum, g_sMsgRegelTijd,
                          g_sMsgNietInLijst});
    return loaded;
}
