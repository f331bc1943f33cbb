/*
 * Holds the program map's content as two static tables, built on first use: the areas, and the
 * functions that name their area by its key. Each function has a caption, a tag, a picture number,
 * a visibility rule and an optional help sentence. The tag links a node to helpOf and to what a
 * double click runs. Nodes are made in the order of these lists.
 */
#include "mainwindow/SitemapTable.h"

namespace SitemapTable {

const QList<Area>& areas() {
    // A function-local static, built on the first call and handed to every caller by reference.
    // Each function's area field must match one of these keys. Only Etiketten's caption differs
    // from its key.
    static const QList<Area> list = {
        {"Adres", "Adres"},         {"Instellingen", "Instellingen"}, {"Etiketten", "Etiketten/Enveloppen"},
        {"Selecties", "Selecties"}, {"Importeren", "Importeren"},     {"Agenda", "Agenda"},
        {"Help", "Help"},           {"Bestand", "Bestand"},
    };
    return list;
}

const QList<Function>& functions() {
    // Functions show under their area in the order listed here. The tag Instellingen_Documenten
    // appears twice, with picture 8 and Shown::Admin, and with picture 29 and Shown::NotAdmin, so
    // one of the two shows for any user. Only the last entry has no help sentence.
    static const QList<Function> list = {
        {"Adres", "Zoeken", "Adres_Zoeken", 13, Shown::Always,
         "Zoek op de geselecteerde kolom in de adressenlijst naar een bepaald adres."},
        {"Adres", "Toevoegen", "Adres_Toevoegen", 27, Shown::Always, "Een nieuw adres toevoegen."},
        {"Adres", "Adresinformatie", "Adres_AdresTab", 5, Shown::Always,
         "Standaard adresgegevens worden hier bijgehouden."},
        {"Adres", "Memo", "Adres_MemoTab", 10, Shown::Always, "Hier kunt u meerdere regels vrije tekst invoeren."},
        {"Adres", "Selecties", "Adres_SelectiesTab", 11, Shown::Always,
         "De selecties(relatiesoorten) kunnen hier worden aangevinkt."},
        {"Adres", "Contactpersonen", "Adres_ContactpersonenTab", 7, Shown::Always,
         "Meerdere contactpersonen kunnen hier worden aangemaakt per adres."},
        {"Adres", "Contacten", "Adres_ContactenTab", 6, Shown::Always,
         "Meerdere contacten kunnen hier worden aangemaakt per adres."},
        {"Adres", "Acties", "Adres_ActiesTab", 4, Shown::Always,
         "Meerdere acties kunnen hier worden aangemaakt per adres."},
        {"Adres", "Documenten", "Adres_DocumentenTab", 8, Shown::Always,
         "Meerdere documenten kunnen hier worden gekoppeld per adres."},
        {"Adres", "Extra velden", "Adres_ExtraVeldenTab", 9, Shown::Always,
         "Zelf bepaalde velden,in instellingen, kunnen hier worden gevuld."},
        {"Adres", "Wordkoppeling", "Adres_Wordkoppeling", 12, Shown::Always, "Brief aanmaken voor huidig adres."},
        {"Instellingen", "Algemeen", "Instellingen_Algemeen", 28, Shown::Admin,
         "Gebruikersinstellingen zoals privé of zakelijk gebruik en synchronisatie met Microsoft Outlook."},
        {"Instellingen", "Documenten", "Instellingen_Documenten", 8, Shown::Admin,
         "Sjablonen worden hier beheerd.De aanhef/tav kan hier worden bepaald."},
        {"Instellingen", "Extra velden", "Instellingen_ExtraVelden", 31, Shown::Admin,
         "Selectievelden en eigen velden kunnen hier worden aangemaakt."},
        {"Instellingen", "Gebruikers", "Instellingen_Gebruikers", 7, Shown::AdminInBusinessUse,
         "Voor zakelijk gebruik kunnen hier gebruikers worden beheerd."},
        {"Instellingen", "Vertaling", "Instellingen_Vertaling", 25, Shown::Admin,
         "De vertaling binnen Quorvel wordt hier geregeld."},
        {"Instellingen", "Adressenlijst", "Instellingen_Schermindeling", 24, Shown::Admin,
         "De veldindeling van de adressenlijst kan hier worden ingesteld."},
        {"Instellingen", "Documenten", "Instellingen_Documenten", 29, Shown::NotAdmin,
         "Sjablonen worden hier beheerd.De aanhef/tav kan hier worden bepaald."},
        {"Instellingen", "Adresboek", "Instellingen_Adresboek", 23, Shown::Always,
         "Uw kunt hier van adresboek(database) wisselen."},
        {"Etiketten", "Afdrukken", "Etiketten_Afdrukken", 16, Shown::Always,
         "Hier kunt u etiketten en enveloppen afdrukken."},
        {"Etiketten", "Formaten", "Etiketten_Etiketformaten", 17, Shown::Always,
         "Hier kunt u zelf etiketformaten toevoegen en aanpassen."},
        {"Etiketten", "Indeling", "Etiketten_Etiketindeling", 18, Shown::Always,
         "Hier kunt u bepalen welke velden er op het etiket worden afgedrukt."},
        {"Selecties", "Exporteren", "Selecties_Exporteren", 26, Shown::Always,
         "Uitgebreid selectiescherm met exportmogelijkheden zoals etiketten afdrukken en emails versturen."},
        {"Importeren", "Microsoft Excel", "Importeren_Excel", 21, Shown::Always,
         "Hier kunt u adressen uit een excelbestand importeren."},
        {"Importeren", "Microsoft Outlook", "Importeren_Outlook", 22, Shown::Always,
         "Hier kunt u adressen uit uw Outlook adresboek importeren."},
        {"Agenda", "Actielijst", "Agenda_Acties", 14, Shown::Always,
         "Hier kunt u de aangemaakte acties per dag inzien."},
        {"Agenda", "Herinneringen", "Agenda_Herinneringen", 15, Shown::Always,
         "Hier kunt u openstaande herinneringen inzien."},
        {"Help", "Info", "Help_Info", 20, Shown::Always, "Hier vindt u informatie over de versie van Quorvel."},
        {"Help", "Helpbestand", "Help_Helpbestand", 19, Shown::Always, "Helpbestand van Quorvel openen."},
        {"Bestand", "Online-update", "Bestand_Online-update", 30, Shown::LiveUpdateOn, nullptr},
    };
    return list;
}

// A linear search in table order that returns the first function with that tag and a help
// sentence. Entries with null help are skipped before comparing, so Bestand_Online-update gives an
// empty string. Both Instellingen_Documenten entries carry the same sentence, so which one matches
// makes no difference. An unknown tag gives a null QString.
QString helpOf(const QString& tag) {
    for (const Function& f : functions())
        if (f.help && tag == QLatin1String(f.tag))
            return QString::fromUtf8(f.help);
    return QString();
}

} // namespace SitemapTable
