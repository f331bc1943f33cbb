#pragma once

#include "core/CoreOutcome.h"

#include <QList>
#include <QString>

// The message texts shown to the user, one global each; loaded in Dutch at start-up and translated once the
// translation table is loaded. g_sMelding is the title of every message box that shows one of them.
extern QString g_sMsgAfsluiten;
extern QString g_sMelding;
extern QString g_sMsgTimeout;
extern QString g_sMsgKiesBackupMap;
extern QString g_sMsgItemBestaat;
extern QString g_sMsgBackupTerugzetten;
extern QString g_sMsgTeveelTekens;
extern QString g_sMsgOngeldigeTekens;
extern QString g_sMsgVerplichtVeld;
extern QString g_sMsgWordMislukt;
extern QString g_sMsgExcelMislukt;
extern QString g_sMsgUpdateNietVoltooid;
extern QString g_sMsgControleerInstellingen;
extern QString g_sMsgConnectieSuccesvol;
extern QString g_sMsgNietGemachtigd;
// A right the user lacks, by the name the users page gives it, and who can give it (RightRefusal).
extern QString g_sMsgRechtToevoegen;
extern QString g_sMsgRechtBewerken;
extern QString g_sMsgRechtVerwijderen;
extern QString g_sMsgRechtGeven;
// Adding refused to a user who has "Toevoegen" but not "Bewerken", which adding needs as well.
extern QString g_sMsgRechtToevoegenZonderBewerken;
// The users page's rule: "Toevoegen" only together with "Bewerken".
extern QString g_sMsgToevoegenMetBewerken;
extern QString g_sMsgWijzigingenOpslaan;
extern QString g_sMsgKiesMap;
extern QString g_sMsgActieGeannuleerd;
extern QString g_sMsgAnnuleren;
extern QString g_sMsgCursusHistorie;
extern QString g_sMsgRapportAfdrukken;
extern QString g_sMsgAnnulerenHerladen;
extern QString g_sMsgRecordNietGevonden;
// A save refused because another workstation changed a field the user changed too, with what to do next.
extern QString g_sMsgRecordGewijzigd;
extern QString g_sMsgExcelVersie;
extern QString g_sMsgAdresEerstOpslaan;
extern QString g_sMsgWijzigingenOpgeslagen;
extern QString g_sMsgUpdateBeschikbaar;
extern QString g_sMsgUpToDate;
extern QString g_sMsgGeenSchrijfrechten;
extern QString g_sMsgDymoNietGevonden;
extern QString g_sMsgGeenItem;
extern QString g_sMsgActieMislukt;
extern QString g_sMsgHerstart;
extern QString g_sMsgConnectieMislukt;
extern QString g_sMsgGemarkeerdeVerwijderen;
extern QString g_sMsgDeselecteren;
extern QString g_sMsgSelectieKopieren;
extern QString g_sMsgFontNietGeinstalleerd;
extern QString g_sMsgVistaAdministrator;
// The address book belongs to a newer version of the program; the program ends.
extern QString g_sMsgAdresboekNieuwereVersie;
// Start-up cannot use a file it needs; each is followed by the file's name (and, after a line break, the reason
// when there is one), and the program ends.
extern QString g_sMsgInstellingenNietBeschikbaar;
extern QString g_sMsgAdresboekNietGevonden;
extern QString g_sMsgAdresboekAlleenLezen;
extern QString g_sMsgAdresboekOnleesbaar;
extern QString g_sMsgAdresboekBeschadigd;
extern QString g_sMsgSchrijvenMislukt;
// A file whose file system has (almost) no room left.
extern QString g_sMsgSchijfVol;
// Every workstation number of the address book is held by a running copy; the program ends.
extern QString g_sMsgGeenWerkplekVrij;
// Another workstation kept the numbering of a table for longer than a workstation waits; nothing was stored.
extern QString g_sMsgWachtrijBezet;
// The largest number of search hits is not a whole number above 0; nothing was searched.
extern QString g_sMsgAantalZoekresultaten;
// A spreadsheet import that the database refused some rows of: followed by the sheet's row numbers and the
// database's first message.
extern QString g_sMsgRijenNietGeimporteerd;
// A linked spreadsheet field that the import does not find in the header row.
extern QString g_sMsgVeldNietInKoprij;
// After a spreadsheet import that could not write the address book: the last sheet row it holds (followed by
// its number), or that it holds none.
extern QString g_sMsgLaatsteRijGeimporteerd;
extern QString g_sMsgGeenRijGeimporteerd;
// A live update that is refused: its signature does not check, or it is larger than an update may be.
extern QString g_sMsgUpdateNietOndertekend;
extern QString g_sMsgUpdateTeGroot;
// The update server answered without the file; followed by its address and the server's answer.
extern QString g_sMsgUpdateNietGeleverd;
// A check asked for by the user whose server does not answer; followed by the address.
extern QString g_sMsgUpdateServerOnbereikbaar;
// "Finish" without the updater beside the program; followed by the updater's path.
extern QString g_sMsgUpdaterOntbreekt;
// The live-update window opened while live update is switched off.
extern QString g_sMsgLiveUpdateUit;
// A file that was written but that no program of the desktop opens; followed by the file's path.
extern QString g_sMsgBestandOpgeslagen;
// A letter, template or export that was made, before the reason it did not open.
extern QString g_sMsgDocumentGemaakt;
// The reason and its place for a file of the temporary folder, and that it goes when the program quits.
extern QString g_sMsgBestandTijdelijk;
extern QString g_sMsgTijdelijkVerwijderd;
// That text, the reason and the path: what the user reads of a document made that no program opens. A file in the
// temporary folder is said to be temporary, removed when the program quits.
QString DocumentMadeNotOpened(const QString& path);

// A document, file or web address that was not opened, by the reason; each followed by what it was.
extern QString g_sMsgBestandNietGevonden;
extern QString g_sMsgBestandGeweigerd;
extern QString g_sMsgBestandInGebruik;
extern QString g_sMsgGeenWebadres;
extern QString g_sMsgGeenProgramma;
// The help document is not in the program folder; followed by its path.
extern QString g_sMsgHelpNietGevonden;
// An action that cannot be opened, by the reason; the card of a row that stands open is followed by its caption.
extern QString g_sMsgActieBestaatNiet;
extern QString g_sMsgActieZonderAdres;
extern QString g_sMsgActieAdresVerwijderd;
extern QString g_sMsgActieAdresNietInLijst;
extern QString g_sMsgActieEerstKaartSluiten;

// A letter template the merge cannot read (no package, damaged, a part too large); followed by its path.
extern QString g_sMsgSjabloonOnbruikbaar;
// "Maak brief" with no template chosen or found; followed by the templates folder.
extern QString g_sMsgGeenSjabloon;
// The same for a user without the right to add, who cannot make one.
extern QString g_sMsgGeenSjabloonGebruiker;
// A selection criterion that cannot be read back (followed by its line), or that tests a column the address book no
// longer has (followed by the field).
extern QString g_sMsgSelectieOnleesbaar;
extern QString g_sMsgSelectieVeldOntbreekt;
// A saved selection whose stored text is damaged; followed by its name.
extern QString g_sMsgSelectieBeschadigd;
// A filter rule of the address list on a column the address book does not have; followed by its name.
extern QString g_sMsgFilterVeldOntbreekt;
// The rules of a new extra field's name and of a new language code.
extern QString g_sMsgVeldnaamRegel;
extern QString g_sMsgTaalcodeRegel;
// The user's language is no longer in the address book: Dutch is used from now on; followed by the code.
extern QString g_sMsgTaalVervallen;
// The same for a user who is no administrator, who cannot reach the translation page.
extern QString g_sMsgTaalVervallenGebruiker;
// Reminders postponed by no minutes: the rule.
extern QString g_sMsgUitstelMinuten;
// A typed value refused, by what is wrong with it, each followed by the rule it breaks (FieldText): an empty box,
// no number, decimals in a whole number, a number past the highest or below the lowest (%1 the bound and its unit);
// the rules: a whole number from %1 to %2, a whole number, a number, a date, a time of day.
extern QString g_sMsgVakLeeg;
extern QString g_sMsgGeenGetal;
extern QString g_sMsgGeenDecimalen;
extern QString g_sMsgTenHoogste;
extern QString g_sMsgTenMinste;
extern QString g_sMsgHeelGetalVanTot;
extern QString g_sMsgHeelGetal;
extern QString g_sMsgGetal;
extern QString g_sMsgGeenDatum;
extern QString g_sMsgGeenTijd;
// The rules the typed text boxes name when they refuse a key (RefusalMessages): a box's length (%1), the characters
// of a number box, an amount, a date and a time, and a value typed into a box that holds only its list's values.
extern QString g_sMsgTenHoogsteTekens;
extern QString g_sMsgRegelCijfers;
extern QString g_sMsgRegelGetal;
extern QString g_sMsgRegelBedrag;
extern QString g_sMsgRegelDatum;
extern QString g_sMsgRegelTijd;
extern QString g_sMsgNietInLijst;
// "Open" on a row of a list of actions that holds none.
extern QString g_sMsgGeenActieOpRegel;
// The address list's status when its search or filter rules leave out the address the card shows.
extern QString g_sMsgKaartNietInLijst;
// After a named address book that start-up cannot open: the way back, followed by the previous book's path or, when
// none is known, the words for the user's own book.
extern QString g_sMsgAdresboekKeuze;
extern QString g_sMsgEigenAdresboek;

// Sets g_bVertalen and fills every message global with the translation of its Dutch text, in a fixed order, so
// that texts missing from the translation table reach it in that order. With translation off nothing touches the
// database. Texts the table could not take come with their error boxes.
CoreOutcome<> LoadMeldingen(bool bVertalen);

// The Dutch texts of the messages, in their loading order.
struct Melding {
    QString* global;
    const char* nederlands;
};
const QList<Melding>& Meldingen();
