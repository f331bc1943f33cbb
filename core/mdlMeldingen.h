#pragma once

#include "core/CoreOutcome.h"
#include "core/MessageText.h"

#include <QList>
#include <QString>

// The messages shown to the user, one name each; they show their Dutch texts until the translation table is
// loaded. g_sMelding is the title of every message box that shows one of them.
extern const MessageText g_sMsgAfsluiten;
extern const MessageText g_sMelding;
extern const MessageText g_sMsgTimeout;
extern const MessageText g_sMsgKiesBackupMap;
extern const MessageText g_sMsgItemBestaat;
extern const MessageText g_sMsgBackupTerugzetten;
extern const MessageText g_sMsgTeveelTekens;
extern const MessageText g_sMsgOngeldigeTekens;
extern const MessageText g_sMsgVerplichtVeld;
extern const MessageText g_sMsgWordMislukt;
extern const MessageText g_sMsgExcelMislukt;
extern const MessageText g_sMsgUpdateNietVoltooid;
extern const MessageText g_sMsgControleerInstellingen;
extern const MessageText g_sMsgConnectieSuccesvol;
extern const MessageText g_sMsgNietGemachtigd;
// A right the user lacks, by the name the users page gives it, and who can give it (RightRefusal).
extern const MessageText g_sMsgRechtToevoegen;
extern const MessageText g_sMsgRechtBewerken;
extern const MessageText g_sMsgRechtVerwijderen;
extern const MessageText g_sMsgRechtGeven;
// Adding refused to a user who has "Toevoegen" but not "Bewerken", which adding needs as well.
extern const MessageText g_sMsgRechtToevoegenZonderBewerken;
// The users page's rule: "Toevoegen" only together with "Bewerken".
extern const MessageText g_sMsgToevoegenMetBewerken;
extern const MessageText g_sMsgWijzigingenOpslaan;
extern const MessageText g_sMsgKiesMap;
extern const MessageText g_sMsgActieGeannuleerd;
extern const MessageText g_sMsgAnnuleren;
extern const MessageText g_sMsgCursusHistorie;
extern const MessageText g_sMsgRapportAfdrukken;
extern const MessageText g_sMsgAnnulerenHerladen;
extern const MessageText g_sMsgRecordNietGevonden;
// A save refused because another workstation changed a field the user changed too, with what to do next.
extern const MessageText g_sMsgRecordGewijzigd;
// A write that waited its time for another workstation holding the address book, and wrote nothing.
extern const MessageText g_sMsgAdresboekBezet;
// What a record window did not do when the user turned out to lack the right (RightRefusal).
extern const MessageText g_sMsgNietOpgeslagen;
extern const MessageText g_sMsgNietVerwijderd;
// The user of this session was deleted on another workstation; the session goes back to the log-in window.
extern const MessageText g_sMsgGebruikerVerwijderd;
// A write waits for another workstation that holds the address book: what goes on, with the seconds it still waits
// (g_sMsgNogSeconden, or g_sMsgNogSeconde for the last one), and that typing meanwhile counts for nothing.
extern const MessageText g_sMsgAdresboekWacht;
extern const MessageText g_sMsgNogSeconden;
extern const MessageText g_sMsgNogSeconde;
// Over a list whose rows are being read: the paged grid's and the drop-down grid's info box (LoadingText).
extern const MessageText g_sMsgLaden;
extern const MessageText g_sMsgExcelVersie;
extern const MessageText g_sMsgAdresEerstOpslaan;
extern const MessageText g_sMsgWijzigingenOpgeslagen;
extern const MessageText g_sMsgUpdateBeschikbaar;
extern const MessageText g_sMsgUpToDate;
extern const MessageText g_sMsgGeenSchrijfrechten;
extern const MessageText g_sMsgDymoNietGevonden;
extern const MessageText g_sMsgGeenItem;
extern const MessageText g_sMsgActieMislukt;
extern const MessageText g_sMsgHerstart;
extern const MessageText g_sMsgConnectieMislukt;
extern const MessageText g_sMsgGemarkeerdeVerwijderen;
extern const MessageText g_sMsgDeselecteren;
extern const MessageText g_sMsgSelectieKopieren;
extern const MessageText g_sMsgFontNietGeinstalleerd;
extern const MessageText g_sMsgVistaAdministrator;
// The address book belongs to a newer version of the program; the program ends.
extern const MessageText g_sMsgAdresboekNieuwereVersie;
// Start-up cannot use a file it needs; each is followed by the file's name (and, after a line break, the reason
// when there is one), and the program ends.
extern const MessageText g_sMsgInstellingenNietBeschikbaar;
extern const MessageText g_sMsgAdresboekNietGevonden;
extern const MessageText g_sMsgAdresboekAlleenLezen;
extern const MessageText g_sMsgAdresboekOnleesbaar;
extern const MessageText g_sMsgAdresboekBeschadigd;
extern const MessageText g_sMsgSchrijvenMislukt;
// A file whose file system has (almost) no room left.
extern const MessageText g_sMsgSchijfVol;
// Every workstation number of the address book is held by a running copy; the program ends.
extern const MessageText g_sMsgGeenWerkplekVrij;
// Another workstation kept the numbering of a table for longer than a workstation waits; nothing was stored.
extern const MessageText g_sMsgWachtrijBezet;
// The largest number of search hits is not a whole number above 0; nothing was searched.
extern const MessageText g_sMsgAantalZoekresultaten;
// A spreadsheet import that the database refused some rows of: followed by the sheet's row numbers and the
// database's first message.
extern const MessageText g_sMsgRijenNietGeimporteerd;
// A linked spreadsheet field that the import does not find in the header row.
extern const MessageText g_sMsgVeldNietInKoprij;
// After a spreadsheet import that could not write the address book: the last sheet row it holds (followed by
// its number), or that it holds none.
extern const MessageText g_sMsgLaatsteRijGeimporteerd;
extern const MessageText g_sMsgGeenRijGeimporteerd;
// A live update that is refused: its signature does not check, or it is larger than an update may be.
extern const MessageText g_sMsgUpdateNietOndertekend;
extern const MessageText g_sMsgUpdateTeGroot;
// The update server answered without the file; followed by its address and the server's answer.
extern const MessageText g_sMsgUpdateNietGeleverd;
// A check asked for by the user whose server does not answer; followed by the address.
extern const MessageText g_sMsgUpdateServerOnbereikbaar;
// "Finish" without the updater beside the program; followed by the updater's path.
extern const MessageText g_sMsgUpdaterOntbreekt;
// The live-update window opened while live update is switched off.
extern const MessageText g_sMsgLiveUpdateUit;
// A file that was written but that no program of the desktop opens; followed by the file's path.
extern const MessageText g_sMsgBestandOpgeslagen;
// A letter, template or export that was made, before the reason it did not open.
extern const MessageText g_sMsgDocumentGemaakt;
// The reason and its place for a file of the temporary folder, and that it goes when the program quits.
extern const MessageText g_sMsgBestandTijdelijk;
extern const MessageText g_sMsgTijdelijkVerwijderd;
// That text, the reason and the path: what the user reads of a document made that no program opens. A file in the
// temporary folder is said to be temporary, removed when the program quits.
QString DocumentMadeNotOpened(const QString& path);

// A document, file or web address that was not opened, by the reason; each followed by what it was.
extern const MessageText g_sMsgBestandNietGevonden;
extern const MessageText g_sMsgBestandGeweigerd;
extern const MessageText g_sMsgBestandInGebruik;
extern const MessageText g_sMsgGeenWebadres;
extern const MessageText g_sMsgGeenProgramma;
// The help document is not in the program folder; followed by its path.
extern const MessageText g_sMsgHelpNietGevonden;
// An action that cannot be opened, by the reason; the card of a row that stands open is followed by its caption.
extern const MessageText g_sMsgActieBestaatNiet;
extern const MessageText g_sMsgActieZonderAdres;
extern const MessageText g_sMsgActieAdresVerwijderd;
extern const MessageText g_sMsgActieAdresNietInLijst;
extern const MessageText g_sMsgActieEerstKaartSluiten;

// A letter template the merge cannot read (no package, damaged, a part too large); followed by its path.
extern const MessageText g_sMsgSjabloonOnbruikbaar;
// "Maak brief" with no template chosen or found; followed by the templates folder.
extern const MessageText g_sMsgGeenSjabloon;
// The same for a user without the right to add, who cannot make one.
extern const MessageText g_sMsgGeenSjabloonGebruiker;
// A selection criterion that cannot be read back (followed by its line), or that tests a column the address book no
// longer has (followed by the field).
extern const MessageText g_sMsgSelectieOnleesbaar;
extern const MessageText g_sMsgSelectieVeldOntbreekt;
// A saved selection whose stored text is damaged; followed by its name.
extern const MessageText g_sMsgSelectieBeschadigd;
// A filter rule of the address list on a column the address book does not have; followed by its name.
extern const MessageText g_sMsgFilterVeldOntbreekt;
// The rules of a new extra field's name and of a new language code.
extern const MessageText g_sMsgVeldnaamRegel;
extern const MessageText g_sMsgTaalcodeRegel;
// The user's language is no longer in the address book: Dutch is used from now on; followed by the code.
extern const MessageText g_sMsgTaalVervallen;
// The same for a user who is no administrator, who cannot reach the translation page.
extern const MessageText g_sMsgTaalVervallenGebruiker;
// Reminders postponed by no minutes: the rule.
extern const MessageText g_sMsgUitstelMinuten;
// A typed value refused, by what is wrong with it, each followed by the rule it breaks (FieldText): an empty box,
// no number, decimals in a whole number, a number past the highest or below the lowest (%1 the bound and its unit);
// the rules: a whole number from %1 to %2, a whole number, a number, a date, a time of day.
extern const MessageText g_sMsgVakLeeg;
extern const MessageText g_sMsgGeenGetal;
extern const MessageText g_sMsgGeenDecimalen;
extern const MessageText g_sMsgTenHoogste;
extern const MessageText g_sMsgTenMinste;
extern const MessageText g_sMsgHeelGetalVanTot;
extern const MessageText g_sMsgHeelGetal;
extern const MessageText g_sMsgGetal;
extern const MessageText g_sMsgGeenDatum;
extern const MessageText g_sMsgGeenTijd;
// The rules the typed text boxes name when they refuse a key (RefusalMessages): a box's length (%1), the characters
// of a number box, an amount, a date and a time, and a value typed into a box that holds only its list's values.
extern const MessageText g_sMsgTenHoogsteTekens;
extern const MessageText g_sMsgRegelCijfers;
extern const MessageText g_sMsgRegelGetal;
extern const MessageText g_sMsgRegelBedrag;
extern const MessageText g_sMsgRegelDatum;
extern const MessageText g_sMsgRegelTijd;
extern const MessageText g_sMsgNietInLijst;
// "Open" on a row of a list of actions that holds none.
extern const MessageText g_sMsgGeenActieOpRegel;
// The address list's status when its search or filter rules leave out the address the card shows.
extern const MessageText g_sMsgKaartNietInLijst;
// After a named address book that start-up cannot open: the way back, followed by the previous book's path or, when
// none is known, the words for the user's own book.
extern const MessageText g_sMsgAdresboekKeuze;
extern const MessageText g_sMsgEigenAdresboek;

// Sets g_bVertalen and gives every message the translation of its Dutch text, in a fixed order, so that texts
// missing from the translation table reach it in that order. With translation off nothing touches the database.
// Texts the table could not take come with their error boxes.
CoreOutcome<> LoadMeldingen(bool bVertalen);

// The messages in their loading order.
const QList<const MessageText*>& Meldingen();
