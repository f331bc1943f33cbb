/*
 * Names each setting the program keeps as a section, a key and a default, and reads and writes
 * those settings in the INI file named by g_sIniFile. Each key function builds a new SettingKey on
 * every call. Defaults built from g_sAppPad, g_sUserPad or the locale therefore use the values
 * those have at the time of the call. ReadSettings and WriteSettings pass a whole list in one INI
 * call under the first setting's section. Such a list must share that section, and its values or
 * defaults line up with the keys by position.
 */
#include "core/SettingKeys.h"

#include "core/Globals.h"
#include "core/mdlSettings.h"
#include "platform/crypto/UpdateSignature.h"
#include "platform/vb/VbText.h"

#include <QLocale>

namespace {
// Section names shared by many keys; grid widths pass their own section instead.
const QString kSettings = QStringLiteral("settings");
const QString kMain = QStringLiteral("mdiMain");
const QString kMenu = QStringLiteral("Menu");
const QString kEtiket = QStringLiteral("Etiket");
// Boolean defaults are stored as this text, which IsTrueSetting reads back through CBool.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
} // namespace

namespace SettingKeys {
SettingKey DisableLiveUpdate() {
    return {kSettings, QStringLiteral("DisableLiveUpdate"), kFalse};
}
SettingKey LiveUpdateURL() {
    return {kSettings, QStringLiteral("LiveUpdateURL"),
            QStringLiteral("http://update.quorvel.nl/AutoUpdates/Quorvel2/Update_Quorvel3.txt")};
}
SettingKey UpdatePublicKey() {
    return {kSettings, QStringLiteral("UpdatePublicKey"), QString::fromLatin1(UpdateSignature::kReleasePublicKey)};
}
SettingKey Gebruiker() {
    return {kSettings, QStringLiteral("Gebruiker"), QStringLiteral("Admin")};
}
SettingKey Database() {
    // The file name is joined to g_sAppPad with no separator added, so that path is expected to
    // end in one.
    return {kSettings, QStringLiteral("Database"), g_sAppPad + QStringLiteral("Adresboek.db3")};
}
SettingKey PreviousDatabase() {
    return {kSettings, QStringLiteral("VorigeDatabase"), QString()};
}
SettingKey DbPassword() {
    return {kSettings, QStringLiteral("DbPassword"), QStringLiteral("4ral_pommet7")};
}
SettingKey Language() {
    return {kSettings, QStringLiteral("Language"), QStringLiteral("NL")};
}
SettingKey Font() {
    return {kSettings, QStringLiteral("Font"), QStringLiteral("Tahoma")};
}
SettingKey FontBold() {
    return {kSettings, QStringLiteral("FontBold"), kFalse};
}
SettingKey FontItalic() {
    return {kSettings, QStringLiteral("FontItalic"), kFalse};
}
SettingKey FontSize() {
    // Formatted in the current QLocale, so the separator follows the user: "8,25" where the comma
    // is the decimal mark.
    return {kSettings, QStringLiteral("FontSize"), QLocale().toString(8.25)};
}
SettingKey DirDoc() {
    // Folder defaults end in a slash and sit below g_sUserPad as it is when the key is built.
    return {kSettings, QStringLiteral("Dir_Doc"), g_sUserPad + QStringLiteral("Documenten/")};
}
SettingKey Templates() {
    return {kSettings, QStringLiteral("Templates"), g_sUserPad + QStringLiteral("Sjablonen/")};
}
SettingKey PimServer() {
    return {kSettings, QStringLiteral("PimServer"), QString()};
}
SettingKey PimUser() {
    return {kSettings, QStringLiteral("PimUser"), QString()};
}
SettingKey PimCalendar() {
    return {kSettings, QStringLiteral("PimCalendar"), QString()};
}
SettingKey PimAddressBook() {
    return {kSettings, QStringLiteral("PimAddressBook"), QString()};
}
SettingKey PimVCardFolder() {
    return {kSettings, QStringLiteral("PimVCardFolder"), QString()};
}
SettingKey Sitemap() {
    return {kSettings, QStringLiteral("sitemap"), QString()};
}
SettingKey Zoekresultaten() {
    return {kSettings, QStringLiteral("Zoekresultaten"), QStringLiteral("100")};
}
// One key per window in the settings section: WindowState("abc") gives the key WindowState_abc.
SettingKey WindowState(const QString& windowName) {
    return {kSettings, QStringLiteral("WindowState_") + windowName, QString()};
}
SettingKey MainWindow() {
    return {kMain, QStringLiteral("window"), QString()};
}
SettingKey MainPicMenu() {
    return {kMain, QStringLiteral("picMenu"), QStringLiteral("0")};
}
SettingKey MainOrderBy() {
    return {kMain, QStringLiteral("AdresZirbFlexPagerOrderBy"), QString()};
}
SettingKey Menu() {
    return {kMenu, QStringLiteral("MENU"), kTrue};
}
SettingKey StatusBar() {
    return {kMenu, QStringLiteral("STATUSBAR"), kTrue};
}
SettingKey ToolBar() {
    return {kMenu, QStringLiteral("TOOLBAR"), kTrue};
}
SettingKey EtiketPaddingTop() {
    return {kEtiket, QStringLiteral("PaddingTop"), QStringLiteral("10")};
}
SettingKey EtiketNederland() {
    return {kEtiket, QStringLiteral("chkNederland"), QStringLiteral("0")};
}
SettingKey EtiketStart() {
    return {kEtiket, QStringLiteral("cmbStart"), QStringLiteral("1")};
}
SettingKey EtiketUitlijnen() {
    return {kEtiket, QStringLiteral("cmbUitlijnen"), QStringLiteral("Links")};
}
// The caller supplies the default, so it can follow the current language.
SettingKey EtiketBron(const QString& translatedDefault) {
    return {kEtiket, QStringLiteral("cmbBron"), translatedDefault};
}
SettingKey EtiketFormaat(const QString& shownFormat) {
    return {kEtiket, QStringLiteral("cmbEtiketformaat"), shownFormat};
}
SettingKey EtiketFont() {
    return {kEtiket, QStringLiteral("Font"), QStringLiteral("MS Sans Serif")};
}
SettingKey EtiketFontSize() {
    return {kEtiket, QStringLiteral("FontSize"), QStringLiteral("8")};
}
SettingKey EtiketFontBold() {
    return {kEtiket, QStringLiteral("FontBold"), kFalse};
}
SettingKey EtiketFontItalic() {
    return {kEtiket, QStringLiteral("FontItalic"), kFalse};
}
SettingKey EtiketFontStrikethru() {
    return {kEtiket, QStringLiteral("FontStrikethru"), kFalse};
}
SettingKey EtiketFontUnderline() {
    return {kEtiket, QStringLiteral("FontUnderline"), kFalse};
}
// With column 3 and a current width of 1200, this gives the key Col_3 and the default "1200", so a
// column that was never saved keeps its width.
SettingKey GridColumnWidth(const QString& gridSection, int column, int currentWidth) {
    return {gridSection, QStringLiteral("Col_") + QString::number(column), QString::number(currentWidth)};
}
// Keyed by field name rather than position: field "City" gives the key Col_City.
SettingKey GridColumnWidthByName(const QString& gridSection, const QString& field, int currentWidth) {
    return {gridSection, QStringLiteral("Col_") + field, QString::number(currentWidth)};
}
SettingKey EtiketForeColor() {
    return {kEtiket, QStringLiteral("ForeColor"), QStringLiteral("0")};
}
} // namespace SettingKeys

CoreOutcome<QString> ReadSetting(const SettingKey& setting) {
    // Every single read and write goes to the file that g_sIniFile names when the call is made.
    return ReadINI(g_sIniFile, setting.section, setting.key, setting.defaultValue);
}

bool IsTrueSetting(const QString& value) {
    return Vb::CBool(value);
}

CoreOutcome<> WriteSetting(const SettingKey& setting, const QString& value) {
    return WriteINI(g_sIniFile, setting.section, setting.key, value);
}

namespace {
// Keys in the list's order; the INI calls match them by position with the defaults or the values.
QStringList keysOf(const QList<SettingKey>& settings) {
    QStringList keys;
    for (const SettingKey& setting : settings)
        keys << setting.key;
    return keys;
}
} // namespace

CoreOutcome<QStringList> ReadSettings(const QList<SettingKey>& settings) {
    // An empty list reads nothing and gives a default outcome without opening the store.
    if (settings.isEmpty())
        return {};
    QStringList defaults;
    for (const SettingKey& setting : settings)
        defaults << setting.defaultValue;
    // Only the first setting's section is used, so a setting from another section in the list
    // would be read from the wrong one.
    return ReadINIKeys(settings.first().section, keysOf(settings), defaults);
}

CoreOutcome<> WriteSettings(const QList<SettingKey>& settings, const QStringList& values) {
    // An empty list gives false without touching the store, whereas ReadSettings gives a default
    // outcome for it.
    if (settings.isEmpty())
        return {false};
    // Values pair with the keys by position, all under the first setting's section.
    return WriteINIKeys(settings.first().section, keysOf(settings), values);
}
