#pragma once

#include "core/CoreOutcome.h"

#include <QList>
#include <QString>
#include <QStringList>

// One setting: its section, its key and the default its readers pass.
struct SettingKey {
    QString section;
    QString key;
    QString defaultValue;
};

// Every setting the program reads or writes. Defaults that name folders follow the start-up globals, so these
// are functions.
namespace SettingKeys {
SettingKey DisableLiveUpdate(); // "True"/"False": no online update check
SettingKey LiveUpdateURL();     // the address of the update description
SettingKey UpdatePublicKey();   // base64 public key that updates must be signed for; default the release key
SettingKey Gebruiker();         // the last user name
SettingKey Database();          // full path of the address database
SettingKey PreviousDatabase();  // the address database used before another was chosen; empty: the user's own
SettingKey DbPassword();        // the address database's password, for tests of another database file
SettingKey Language();          // the current language, a column of tblTekst
SettingKey Font();              // font name of the windows
SettingKey FontBold();          // "True"/"False"
SettingKey FontItalic();        // "True"/"False"
SettingKey FontSize();          // font size, in the user's locale
SettingKey DirDoc();            // documents folder
SettingKey Templates();         // word-processor templates folder
SettingKey PimServer();         // root address of the CalDAV/CardDAV server; empty: no contacts and calendar account
SettingKey PimUser();           // the user name on that server
SettingKey PimCalendar();       // the default calendar, a path below the server's root
SettingKey PimAddressBook();    // the default address book, a path below the server's root
SettingKey PimVCardFolder();    // a folder of .vcf files; when set, contacts come from it
SettingKey Sitemap();           // Left|Top|Width|Height of the program map
SettingKey Zoekresultaten();    // the largest number of hits of the record search window
SettingKey WindowState(const QString& windowName);       // Left|Top|Height|Width of that window
SettingKey MainWindow();                                 // Left|Top|Width|Height of the main window
SettingKey MainPicMenu();                                // width of the address pane in twips
SettingKey MainOrderBy();                                // the address grid's sort order
SettingKey Menu();                                       // "True"/"False": address pane shown
SettingKey StatusBar();                                  // "True"/"False": status bar shown
SettingKey ToolBar();                                    // "True"/"False": bottom button bar shown
SettingKey EtiketPaddingTop();                           // top margin of the label preview
SettingKey EtiketNederland();                            // "0"/"1": the check box chkNederland
SettingKey EtiketStart();                                // the start label
SettingKey EtiketUitlijnen();                            // the alignment as shown
SettingKey EtiketBron(const QString& translatedDefault); // the chosen source; default "Huidig adres" translated
SettingKey EtiketFormaat(const QString& shownFormat);    // the chosen label format
SettingKey EtiketFont();                                 // font name of the label text
SettingKey EtiketFontSize();                             // font size of the label text
SettingKey EtiketFontBold();                             // "True"/"False"
SettingKey EtiketFontItalic();                           // "True"/"False"
SettingKey EtiketFontStrikethru();                       // "True"/"False"
SettingKey EtiketFontUnderline();                        // "True"/"False"
SettingKey EtiketForeColor();                            // text colour as a number
// The width in twips of one column of a grid whose layout is kept: section "<grid name>_<grid tag>", key "Col_<n>";
// the default is the width the column has now.
SettingKey GridColumnWidth(const QString& gridSection, int column, int currentWidth);
// The same kept by the column's field name: key "Col_<field>".
SettingKey GridColumnWidthByName(const QString& gridSection, const QString& field, int currentWidth);
} // namespace SettingKeys

// ReadINI and WriteINI of one setting, with its default.
CoreOutcome<QString> ReadSetting(const SettingKey& setting);
// A stored Boolean as VB's CBool converts it: "True" (any case) or a non-zero number; false for anything else.
bool IsTrueSetting(const QString& value);
CoreOutcome<> WriteSetting(const SettingKey& setting, const QString& value);
// The same for several settings of one section, through one opening of the store.
CoreOutcome<QStringList> ReadSettings(const QList<SettingKey>& settings);
CoreOutcome<> WriteSettings(const QList<SettingKey>& settings, const QStringList& values);
