/*
 * Sets up a throwaway address book for letter tests by pointing the program's global paths,
 * configuration, connection and user at files in a temporary folder. The constructor copies the
 * databases and template from the build output, opens the book and fills the greetings, and the
 * destructor clears those globals again. Because everything is reached through globals, a second
 * LetterBook would replace the first one's objects. addAdres() and addPersoon() insert rows with
 * keys from one counter, while mergeRows() and mergeColumns() read the merge table kept for
 * workstation 12.
 */
#include "LetterBook.h"

#include "core/Globals.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlSettings.h"
#include "framework/ShowOutcome.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QTest>

QString programFolder() {
    const QString dir = qEnvironmentVariable("QUORVEL_BIN_DIR");
    // QUORVEL_BIN_DIR, when set, overrides the default: the bin folder beside the test
    // executable's folder.
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../bin") : dir;
}

LetterBook::LetterBook() {
    g_sAppPad = m_dir.filePath(QStringLiteral("app/"));
    g_sUserPad = m_dir.filePath(QStringLiteral("user/Quorvel/"));
    g_sTempPad = g_sUserPad + QStringLiteral("Temp/");
    g_sIniFile = g_sAppPad + QStringLiteral("Quorvel2.ini");
    g_bSettingsDB = false;
    for (const QString& folder :
         {g_sAppPad, g_sTempPad, g_sUserPad + QStringLiteral("Sjablonen/"), g_sUserPad + QStringLiteral("Documenten/")})
        QDir().mkpath(folder);
    // A file missing from the build output stops the test run at once through qFatal.
    for (const char* file : {"Export.db3", "Sjabloon.dotx"}) {
        const QString name = QString::fromLatin1(file);
        if (!QFile::copy(programFolder() + QLatin1Char('/') + name, g_sAppPad + name))
            qFatal("The build made no %s in %s", file, qPrintable(programFolder()));
    }
    const QString book = m_dir.filePath(QStringLiteral("Adresboek.db3"));
    if (!QFile::copy(programFolder() + QStringLiteral("/AdresboekTemplate.db3"), book))
        qFatal("The build made no AdresboekTemplate.db3 in %s", qPrintable(programFolder()));
    // Set to owner read and write only, so the copy is writable whatever permissions the source
    // file had.
    QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner);

    // Made before the connection, so that it reads no settings: only its folder and number are used.
    const bool automatic = MessageBoxSeam::isAutomatic();
    // Automatic mode is on while the configuration is built, then cleared and restored, so no
    // dialog appears and the test's own setting is kept.
    MessageBoxSeam::setAutomatic(true);
    m_config = std::make_unique<clsConfig>();
    MessageBoxSeam::clear();
    MessageBoxSeam::setAutomatic(automatic);
    // Workstation 12 gives the merge table its prefix: mergeRows() reads "12tblMerge".
    m_config->lWerkPlekNr = 12;
    m_config->TempPad = g_sTempPad;
    m_config->TemplatePad = g_sUserPad + QStringLiteral("Sjablonen/");
    m_config->Documentpad = g_sUserPad + QStringLiteral("Documenten/");
    g_clsConfig = m_config.get();

    g_clsConnection = new clsConnection;
    g_clsConnection->sDB = book;
    g_clsConnection->ConnectionString = ConnectionStringFor(book);
    ShowOutcome(g_clsConnection->cOpen());
    // The workstations' table, as the program's start makes it in a book that lacks it.
    db().execute(QStringLiteral("CREATE TABLE tblWerkplek(WerkplekID INT PRIMARY KEY, IpAdres nvarchar(50) NULL, "
                                "HostName nvarchar(255) NULL, Markering nvarchar(255) NULL)"));
    m_user = std::make_unique<clsUser>();
    m_user->Gebruikersnaam = QStringLiteral("Admin");
    ShowOutcome(m_user->CheckGebruikers());
    g_clsUser = m_user.get();
    // The greetings table is emptied and refilled with M and V before the program loads its
    // selections from it.
    db().execute(QStringLiteral("DELETE FROM tblAanhef"));
    db().execute(
        QStringLiteral("INSERT INTO tblAanhef(Aanhef,Waarde,Aanheftekst)VALUES('M','De heer','Geachte heer')"));
    db().execute(
        QStringLiteral("INSERT INTO tblAanhef(Aanhef,Waarde,Aanheftekst)VALUES('V','Mevrouw','Geachte mevrouw')"));
    ShowOutcome(Load_Aanhef_Selecties());
    // A code in another letter case than one before it, which the table's own index would refuse.
    g_aAanhef.insert(1, {QString(), QStringLiteral("m"), QStringLiteral("Meneer"), QStringLiteral("Beste")});
}

LetterBook::~LetterBook() {
    // A user logged in by a test in its place goes with it.
    if (g_clsUser != m_user.get())
        delete g_clsUser;
    g_clsUser = nullptr;
    m_user.reset();
    // The user goes before the connection; the configuration object itself is freed with m_config
    // when the members are destroyed.
    delete g_clsConnection;
    g_clsConnection = nullptr;
    g_clsConfig = nullptr;
}

Connection& LetterBook::db() {
    return *g_clsConnection->Connection();
}

qint64 LetterBook::addAdres(const QMap<QString, Variant>& columns) {
    // Address and person keys come from one counter, so no two rows this object inserts share a
    // key.
    const qint64 key = m_nextKey++;
    QStringList names{QStringLiteral("AdresID")};
    QStringList marks{QStringLiteral("?")};
    QList<Variant> values{Variant(key)};
    // Column names are put into the SQL as given, and the values are bound in the map's key order:
    // {"Plaats": x} gives INSERT INTO tblAdres(AdresID,Plaats)VALUES(?,?) with the key and x.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names.append(it.key());
        marks.append(QStringLiteral("?"));
        values.append(it.value());
    }
    if (!db().execute(QStringLiteral("INSERT INTO tblAdres(%1)VALUES(%2)").arg(names.join(','), marks.join(',')),
                      values))
        qFatal("address not added: %s", qPrintable(db().lastError()));
    return key;
}

void LetterBook::addPersoon(qint64 adresID, const QString& adresnaam, const QString& achternaam,
                            const QString& tussenvoegsel) {
    // A null tussenvoegsel is stored as SQL NULL, while an empty but non-null one is stored as an
    // empty text.
    db().execute(QStringLiteral("INSERT INTO tblPersoon(PersoonID,Nummer,Adresnaam,Achternaam,Tussenvoegsel)"
                                "VALUES(?,?,?,?,?)"),
                 {Variant(m_nextKey++), Variant(adresID), Variant(adresnaam), Variant(achternaam),
                  tussenvoegsel.isNull() ? Variant::null() : Variant(tussenvoegsel)});
}

Variant LetterBook::adres(qint64 adresID, const QString& column) {
    // The column name is put in square brackets in the SQL; the result is the query's single
    // value.
    return db().scalar(QStringLiteral("SELECT [%1] FROM tblAdres WHERE AdresID=?").arg(column), {Variant(adresID)});
}

QList<QList<Variant>> LetterBook::mergeRows() {
    Connection work;
    QList<QList<Variant>> rows;
    // Reads Export.db3 in the user folder through a connection of its own; a file that does not
    // open gives an empty list.
    if (!work.open(g_sUserPad + QStringLiteral("Export.db3")))
        return rows;
    // Ordered by rowid; each value is read as text or as null.
    Statement s = work.prepareNative(QStringLiteral("SELECT * FROM \"12tblMerge\" ORDER BY rowid"));
    while (s.step() == Statement::Step::Row) {
        QList<Variant> row;
        for (int i = 0; i < s.columnCount(); ++i)
            row.append(s.isNull(i) ? Variant::null() : Variant(s.text(i)));
        rows.append(row);
    }
    return rows;
}

QStringList LetterBook::mergeColumns() {
    Connection work;
    QStringList columns;
    if (!work.open(g_sUserPad + QStringLiteral("Export.db3")))
        return columns;
    // Column names come from the prepared statement without stepping, so an empty table still
    // names its columns.
    Statement s = work.prepareNative(QStringLiteral("SELECT * FROM \"12tblMerge\""));
    for (int i = 0; i < s.columnCount(); ++i)
        columns.append(s.columnName(i));
    return columns;
}
