#pragma once

#include "core/CoreOutcome.h"

#include <QString>
#include <memory>

class WerkplekClaim;

// The configuration record of the running workstation: language, fonts, theme colours, folders, the settings
// shared by all workstations, and this computer's name, address and workstation number. Creating it prepares
// the database for this workstation (its mark column, the table of workstations, its row there), and keeps what
// that had to tell the user (Loaded); releasing it deletes the Temp folder and empties the translation table.
class clsConfig {
public:
    clsConfig();
    ~clsConfig();
    clsConfig(const clsConfig&) = delete;
    clsConfig& operator=(const clsConfig&) = delete;

    bool ZakelijkGebruik = false; // business use: users log in
    QString Land;                 // country of a new address
    QString Documentpad;          // documents folder, ends in "/"
    QString TemplatePad;          // word-processor templates folder, ends in "/"
    QString Talen;                // the language columns of tblTekst, comma-separated
    long lBackColor = 0;          // theme colours as &H00BBGGRR
    long lBackColor2 = 0;
    long lForeColor = 0;
    QString sLanguage; // the current language, a column of tblTekst
    QString sFont;
    bool bFontBold = false;
    double dblFontSize = 0;
    bool bFontItalic = false;
    // The workstation number that prefixes every record number; 0 until it is found.
    long lWerkPlekNr = 0;
    QString TempPad;
    QString IpAdres; // this computer's network address; empty when it has none
    bool g_bNtBased = false;
    bool g_bOutlookInstalled = false;
    bool g_bSyncOutlook = false;
    long g_lOutlookMeldingVooraf = 1; // days of advance reminder for yearly events
    QString g_sRecipientOutlook;

    // Reads the settings and the shared items, prepares the folders and claims the workstation number. An error
    // while reading comes with the error box and leaves lWerkPlekNr at 0.
    CoreOutcome<> LoadDefaultSettings();
    // What the constructor's LoadDefaultSettings had to tell.
    const CoreOutcome<>& Loaded() const { return m_loaded; }
    // (Re)loads the translation table of sLanguage; false (with the error box) when it cannot be read. The caller
    // sets the program's language (ProgramLanguage) first. A language removed from the address book meanwhile is
    // left for Dutch; the user is told so here once logged in, else by TellRemovedLanguage.
    CoreOutcome<bool> LoadVertaling();
    // Once the user is known: that the language set for the user was removed, with what this user can do about it
    // (an administrator chooses another, anyone else asks the administrator). Told once.
    CoreOutcome<> TellRemovedLanguage();

private:
    bool IsOutlookInstalled() const;
    CoreOutcome<> readSettings();
    // The program's language as the default locale, with the decimal separator it writes.
    void useLanguage() const;
    CoreOutcome<> prepareWorkstation();

    std::unique_ptr<WerkplekClaim> m_werkplek;
    CoreOutcome<> m_loaded;
    QString m_removedLanguage; // not yet told
};

extern clsConfig* g_clsConfig;
// The computer name with blanks, points and single quotes removed and "-" written as "_", made unique among the
// running copies (UniqueComputerNaam); it names the workstation's mark column and its rows in the numbering queue.
extern QString g_sComputerNaam;
// A copy of lBackColor2 for code that reads the colour without the record.
extern long g_lBackColor2;
// The program's help file; empty for the default one.
extern QString g_sHelpFile;

// The computer name as the system reports it, trimmed; the empty text when it gives none.
QString GetComputerNaam();
// The computer name as it may stand in a column name: blanks, points and single quotes removed, "-" written as
// "_", and any other character that is no letter, digit or "_" left out.
QString CleanComputerNaam(const QString& naam);
