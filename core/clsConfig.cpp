/*
 * Builds the configuration record of the running workstation and names the computer. The
 * constructor runs LoadDefaultSettings once and keeps its outcome for Loaded. LoadDefaultSettings
 * reads the settings and the shared tblSystem items, and only when that succeeds does it prepare
 * the folders, tblWerkplek, the workstation claim and the mark column of tblAdres. The notices of
 * every step are collected in one CoreOutcome through take. LoadVertaling applies the language
 * again, and it can fall back to Dutch when the chosen language has left the database.
 */
#include "core/clsConfig.h"

#include "core/CalendarLink.h"
#include "core/FileHelpers.h"
#include "core/FileProblems.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "core/SystemItems.h"
#include "core/TextHelpers.h"
#include "core/WerkplekClaim.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "core/mdlPing.h"
#include "core/mdlSettings.h"
#include "core/mdlText.h"
#include "core/mdlUpdate.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/os/HostAddress.h"
#include "platform/vb/ProgramLanguage.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

clsConfig* g_clsConfig = nullptr;
QString g_sComputerNaam;
long g_lBackColor2 = 0;
QString g_sHelpFile;

namespace {
// Red goes in the lowest byte, as the stored colours keep it: rgb(206,213,220) is 206 + 213·256 +
// 220·65536 = 14472654.
constexpr long rgb(int r, int g, int b) {
    return long(r) | long(g) << 8 | long(b) << 16;
}

// The items of tblSystem the record reads.
const QStringList kSystemItems = {QStringLiteral("BackgroundColor1"),
                                  QStringLiteral("BackgroundColor2"),
                                  QStringLiteral("Talen"),
                                  QStringLiteral("LAND"),
                                  QStringLiteral("GEBRUIK"),
                                  QStringLiteral("SYNCOUTLOOK"),
                                  QStringLiteral("OUTLOOKMELDINGVOORAF"),
                                  QStringLiteral("RecipientOutlook")};
} // namespace

QString GetComputerNaam() {
    return HostAddress::machineName();
}

QString CleanComputerNaam(const QString& naam) {
    QString clean = naam;
    clean.remove(QLatin1Char(' '));
    clean.replace(QLatin1Char('-'), QLatin1Char('_'));
    clean.remove(QLatin1Char('.'));
    clean.remove(QLatin1Char('\''));
    // The final pass keeps only ASCII letters, digits and "_". For example, "pc-één.lan" becomes
    // "pc_nlan", and a name made only of accented letters becomes empty.
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_]"));
    return clean.remove(other);
}

clsConfig::clsConfig() {
    lWerkPlekNr = 0;
    // The cleaned host name gives the global a value even when the claim fails; a successful claim
    // replaces it with the unique name.
    g_sComputerNaam = CleanComputerNaam(GetComputerNaam());
    m_loaded = LoadDefaultSettings();
    const QString helpFile = g_sAppPad + sLanguage + QStringLiteral(".pdf");
    if (FileExists(helpFile))
        g_sHelpFile = helpFile;
    // The destructor deletes this folder, so it is a copy of the global temp path taken at
    // construction.
    TempPad = g_sTempPad;
    // Every system this program runs on draws gradients.
    g_bNtBased = true;
    g_bOutlookInstalled = IsOutlookInstalled();
}

clsConfig::~clsConfig() {
    if (!TempPad.isEmpty())
        KillFolder(TempPad);
    ClearVertaling();
}

bool clsConfig::IsOutlookInstalled() const {
    return CalendarLink::isInstalled();
}

CoreOutcome<> clsConfig::LoadDefaultSettings() {
    CoreOutcome<> loaded;
    // prepareWorkstation runs only when take reports the settings as read, and its own result then
    // becomes the overall value.
    if (loaded.take(readSettings()))
        loaded.value = loaded.take(prepareWorkstation());
    return loaded;
}

CoreOutcome<> clsConfig::readSettings() {
    CoreOutcome<> read;
    sLanguage = read.take(ReadSetting(SettingKeys::Language()));
    // Settings written in the program's notation are read in it.
    useLanguage();

    lBackColor = rgb(206, 213, 220);
    lBackColor2 = rgb(241, 246, 249);
    Connection* db = ProgramConnection();
    std::optional<SystemItems> items;
    // When there is no connection, a closed-connection failure is made here, so both cases take
    // the same error path. items is read only after this check.
    const std::optional<Failure> failure =
        db ? items.emplace(*db).read(kSystemItems).failure
           : Failure{AdoError::kClosedConnection, QStringLiteral("The connection is closed")};
    // On failure the colours keep the defaults just set, and fonts, folders and shared items are
    // left as they were.
    if (failure) {
        read.notices << ErrorNotice(*failure, QStringLiteral("clsConfig"), QStringLiteral("LoadDefaultSettings"));
        return read;
    }
    lBackColor = long(NzNum(items->value(QStringLiteral("BackgroundColor1")), Variant(qint64(lBackColor))).toLong());
    lBackColor2 = long(NzNum(items->value(QStringLiteral("BackgroundColor2")), Variant(qint64(lBackColor2))).toLong());
    g_lBackColor2 = lBackColor2;

    sFont = read.take(ReadSetting(SettingKeys::Font()));
    bFontBold = IsTrueSetting(read.take(ReadSetting(SettingKeys::FontBold())));
    bFontItalic = IsTrueSetting(read.take(ReadSetting(SettingKeys::FontItalic())));
    // QLocale() is the default locale that useLanguage set, so a size stored as "9,5" reads as 9.5
    // under a comma locale; text that does not parse gives 0.
    dblFontSize = QLocale().toDouble(read.take(ReadSetting(SettingKeys::FontSize())));

    Documentpad = withSlash(read.take(ReadSetting(SettingKeys::DirDoc())));
    TemplatePad = withSlash(read.take(ReadSetting(SettingKeys::Templates())));

    const Variant gebruik = items->value(QStringLiteral("GEBRUIK"));
    const Variant sync = items->value(QStringLiteral("SYNCOUTLOOK"));
    Talen = Nz(items->value(QStringLiteral("Talen")), Variant("")).toString();
    Land = Nz(items->value(QStringLiteral("LAND")), Variant("")).toString();
    // Exact comparisons, case included.
    ZakelijkGebruik = gebruik.isString() && gebruik.toString() == QLatin1String("BEDRIJF");
    g_bSyncOutlook = sync.isString() && sync.toString() == QLatin1String("TRUE");
    g_lOutlookMeldingVooraf = long(NzNum(items->value(QStringLiteral("OUTLOOKMELDINGVOORAF")), Variant(1)).toLong());
    g_sRecipientOutlook = NzStr(items->value(QStringLiteral("RecipientOutlook")), Variant("")).toString();
    read.value = true;
    return read;
}

// Each step is tried on its own: a folder or column that cannot be made leaves the record as it is. The number
// is claimed before the mark column is added, since the claim decides the name the column carries.
CoreOutcome<> clsConfig::prepareWorkstation() {
    if (!FolderExists(Documentpad))
        QDir().mkpath(Documentpad);
    // A Templates subfolder of the documents folder replaces a template folder that does not
    // exist: Documentpad "/data/Docs/" gives "/data/Docs/Templates/".
    if (FolderExists(Documentpad + QStringLiteral("Templates/")) && !FolderExists(TemplatePad))
        TemplatePad = Documentpad + QStringLiteral("Templates/");
    if (!FolderExists(TemplatePad))
        QDir().mkpath(TemplatePad);

    // The table is made without Markering; the claim adds that column inside its own transaction.
    if (!TableExists(QStringLiteral("tblWerkplek")))
        g_clsConnection->Execute(QStringLiteral("CREATE TABLE tblWerkplek(WerkplekID INT PRIMARY KEY, "
                                                "IpAdres nvarchar(50) NULL, HostName nvarchar(255) NULL)"));

    IpAdres = GetIpAdres(GetComputerNaam());
    Connection* db = ProgramConnection();
    // Without an open connection nothing is claimed: lWerkPlekNr stays 0 and no notice is given.
    if (!db || !db->isOpen())
        return {false};
    // The claim lives as long as the record, so its lock file, and with it the number, stays held
    // for the whole run.
    m_werkplek = std::make_unique<WerkplekClaim>(g_clsConnection->sDB);
    switch (m_werkplek->claim(*db, IpAdres, GetComputerNaam())) {
    case WerkplekClaim::Result::Claimed:
        break;
    // Each failure brings its own notice: no free number names the database file, no lock file
    // names its folder, and a failed write carries the connection's error.
    case WerkplekClaim::Result::NoFreeNumber:
        return {
            false,
            {MeldingNotice(g_sMsgGeenWerkplekVrij + QStringLiteral("\r\n") + g_clsConnection->sDB, Vb::Exclamation)}};
    case WerkplekClaim::Result::NoLockFile:
        return {false,
                {FileProblems::failure(g_sMsgGeenSchrijfrechten, QFileInfo(g_clsConnection->sDB).absolutePath())}};
    case WerkplekClaim::Result::Failed:
        // The claim is start-up's first write of its own into the address book (a full disk shows here).
        return {false, {FileProblems::failure(g_sMsgSchrijvenMislukt, g_clsConnection->sDB, db->lastError())}};
    }
    lWerkPlekNr = m_werkplek->number();
    g_sComputerNaam = m_werkplek->computerNaam();
    // The column takes the unique name, so two running copies whose host names clean to the same
    // text each get their own column.
    AddField(QStringLiteral("tblAdres"), QStringLiteral("Markering_") + g_sComputerNaam,
             QStringLiteral("nvarchar(5) NULL"));
    return {true};
}

void clsConfig::useLanguage() const {
    ProgramLanguage::use(sLanguage);
    g_sDecimalSeparator = DecimalSeparatorOfLocale();
}

CoreOutcome<bool> clsConfig::LoadVertaling() {
    useLanguage();
    Connection* db = ProgramConnection();
    if (!db || !db->isOpen())
        return {false};
    CoreOutcome<bool> loaded;
    const QString dutch = SettingKeys::Language().defaultValue;
    if (sLanguage != dutch && !LanguageExists(*db, sLanguage)) {
        // A language removed from the address book since: the user goes on in Dutch and is told once, since the
        // setting follows.
        m_removedLanguage = sLanguage;
        sLanguage = dutch;
        useLanguage();
        loaded.take(WriteSetting(SettingKeys::Language(), sLanguage));
    }
    loaded.value = loaded.take(LoadVertalingTable(*db, sLanguage));
    // At start-up the log-in comes after the translation, and the words depend on who logs in.
    if (g_clsUser && !g_clsUser->Gebruikersnaam.isEmpty())
        loaded.take(TellRemovedLanguage());
    return loaded;
}

CoreOutcome<> clsConfig::TellRemovedLanguage() {
    CoreOutcome<> told{true};
    // Clearing the name after the notice makes a second call return success with no notice.
    if (m_removedLanguage.isEmpty())
        return told;
    const QString& text = userMay(&clsUser::bAdmin) ? g_sMsgTaalVervallen : g_sMsgTaalVervallenGebruiker;
    told.notices.append(MeldingNotice(text + QLatin1Char(' ') + m_removedLanguage, Vb::Exclamation));
    m_removedLanguage.clear();
    return told;
}
