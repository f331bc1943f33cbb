#include "core/mdlText.h"

#include "core/SqlHelpers.h"
#include "core/SqlNames.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlQueue.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"
#include "platform/vb/VbMsgBox.h"
#include "platform/vb/VbText.h"

#include <QRegularExpression>
#include <algorithm>

QVector<tVertaling> g_aVertaling(1);
bool g_bVertalen = false;
const QString g_sRegelovergang = QStringLiteral("[{13}]");

namespace {
// False until a table was read: a language that cannot be read must not fill tblTekst with copies of its texts.
bool s_bTabelGelezen = false;
constexpr int kFirstAddedId = 10000; // ids below are the template's own texts

bool isBlank(const QString& text) {
    for (const QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

bool languageColumnExists(Connection& db, const QString& language) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,63}$"));
    if (!pattern.match(language).hasMatch())
        return false;
    return !SqlNames::columnOf(db, QStringLiteral("tblTekst"), language).isEmpty();
}

QString valueText(const Variant& value) {
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// Texts met that tblTekst lacks and that are not stored yet: they wait for a moment when the program's connection
// holds no transaction and a user who may change the address book works with it.
QStringList s_pending;

// Looking at the program writes nothing for a user without a right to change the address book; nor before a user has
// logged in.
bool mayStoreTexts() {
    return g_clsUser && !g_clsUser->Gebruikersnaam.isEmpty() &&
           (g_clsUser->bAdmin || g_clsUser->bEdit || g_clsUser->bNew || g_clsUser->bDelete);
}

// The program's connection when a text may be stored on it now: never inside a transaction of the program, which a
// write on a connection of its own would wait for, and which the text has no part in.
Connection* connectionForTexts() {
    Connection* db = ProgramConnection();
    return db && db->isOpen() && !db->inTransaction() && mayStoreTexts() ? db : nullptr;
}

// Stores a new text under the next free id, on the program's connection. The whole text is kept, so that the next
// start finds it again. Busy, when another workstation held the book for longer than a write waits: the text is to
// be tried again later, and nothing is told.
enum class Stored { Yes, Failed, Busy };
Stored storeText(Connection& db, const QString& text, QList<Notice>& notices) {
    // The floor goes into the reservation, so that two workstations never both take the first added id.
    CoreOutcome<Variant> next = BepaalIndexOn(db, QStringLiteral("tblTekst"), QStringLiteral("ID_Taal"), kFirstAddedId);
    if (TellsBookBusy(db.lastError()) && !next.value.isNumber())
        return Stored::Busy;
    notices += next.notices;
    if (!next.value.isNumber())
        return Stored::Failed;
    if (db.execute(QStringLiteral("INSERT INTO tblTekst(ID_Taal,Standaard,NL) VALUES(?,?,?)"),
                   {next.value, Variant(text), Variant(text)}))
        return Stored::Yes;
    if (TellsBookBusy(db.lastError()))
        return Stored::Busy;
    notices.append(
        ErrorNotice(db.errorNumber(), db.lastError(), QStringLiteral("mdlText"), QStringLiteral("TranslateWord")));
    return Stored::Failed;
}

// Dutch texts mended after books stored them as they were: a book keeps its translations under the text as it was,
// and they serve the mended text as long as the book holds no row of that text. Nothing is written, so that a
// workstation with an older program goes on finding its row.
struct MendedText {
    const char* before;
    const char* mended;
};
constexpr MendedText kMendedTexts[] = {
    {"Font kon niet worden geïnstalleerd. Probeer het handmaitig.",
     "Font kon niet worden geïnstalleerd. Probeer het handmatig."},
    {"Expoteren", "Exporteren"},
};

void serveMendedTexts(QVector<tVertaling>& table) {
    const auto rowOf = [&table](const QString& dutch) {
        return std::find_if(table.cbegin(), table.cend(),
                            [&dutch](const tVertaling& row) { return row.Standaard == dutch; });
    };
    for (const MendedText& text : kMendedTexts) {
        const QString before = QString::fromUtf8(text.before);
        const QString mended = QString::fromUtf8(text.mended);
        const auto stored = rowOf(before);
        if (stored == table.cend() || rowOf(mended) != table.cend())
            continue;
        // The Dutch column holds the text as it was: the Dutch of the mended text is the mended text.
        const QString translation = stored->Vertaling == before ? mended : stored->Vertaling;
        table.append({mended, translation});
    }
}

Notice unreadLanguage(long number, const QString& description) {
    return ErrorNotice(number, description, QStringLiteral("clsConfig"), QStringLiteral("LoadVertaling"));
}
} // namespace

CoreOutcome<bool> LoadVertalingTable(Connection& db, const QString& language) {
    if (!languageColumnExists(db, language))
        return {false, {unreadLanguage(AdoError::kUnknownName, QStringLiteral("Onbekende taal: %1").arg(language))}};
    ForwardCursor rows(db);
    if (!rows.open(QStringLiteral("SELECT Standaard,[%1] FROM tblTekst").arg(language)))
        return {false, {unreadLanguage(AdoError::kCommandFailed, rows.lastError())}};
    QVector<tVertaling> table;
    for (; !rows.eof(); rows.moveNext())
        table.append({valueText(rows.value(0)), valueText(rows.value(1))});
    if (!rows.lastError().isEmpty())
        return {false, {unreadLanguage(AdoError::kCommandFailed, rows.lastError())}};
    if (table.isEmpty())
        table.resize(1);
    serveMendedTexts(table);
    g_aVertaling = table;
    s_bTabelGelezen = true;
    return {true};
}

bool LanguageExists(Connection& connection, const QString& language) {
    return languageColumnExists(connection, language);
}

void ClearVertaling() {
    g_aVertaling = QVector<tVertaling>(1);
    s_pending.clear();
    s_bTabelGelezen = false;
}

CoreOutcome<QString> Translation(const QString& sText) {
    if (!g_bVertalen)
        return {sText};
    QString normal = sText;
    normal.replace(QStringLiteral("\r\n"), g_sRegelovergang);
    if (normal.startsWith(QLatin1Char('&')))
        normal.remove(0, 1);
    if (isBlank(normal) || Vb::IsDate(normal) || Vb::IsNumeric(normal))
        return {sText};

    // An entry that holds the text as written wins over one that holds it in another case. A Dutch text that
    // differs from the entry's in its first letter alone keeps its own first letter: "verwijderen" in a question
    // stays lower case, though the table knows the button's "Verwijderen".
    const tVertaling* exact = nullptr;
    const tVertaling* otherCase = nullptr;
    for (const tVertaling& entry : std::as_const(g_aVertaling)) {
        if (entry.Standaard.isEmpty() && entry.Vertaling.isEmpty())
            continue;
        if (entry.Standaard == normal || entry.Vertaling == normal) {
            exact = &entry;
            break;
        }
        if (!otherCase && (entry.Standaard.compare(normal, Qt::CaseInsensitive) == 0 ||
                           entry.Vertaling.compare(normal, Qt::CaseInsensitive) == 0))
            otherCase = &entry;
    }
    if (const tVertaling* entry = exact ? exact : otherCase) {
        QString result = entry->Vertaling.isEmpty() ? entry->Standaard : entry->Vertaling;
        const bool firstLetterOnly = !exact && entry->Standaard.size() == normal.size() &&
                                     QStringView(entry->Standaard).mid(1) == QStringView(normal).mid(1);
        if (firstLetterOnly && !result.isEmpty())
            result[0] = normal.at(0).isLower() ? result.at(0).toLower() : result.at(0).toUpper();
        return {result.replace(g_sRegelovergang, QStringLiteral("\r\n"))};
    }
    if (!s_bTabelGelezen)
        return {sText};
    g_aVertaling.append({normal, normal});
    s_pending.append(normal);
    return {sText, StorePendingTexts().notices};
}

bool HasPendingTexts() {
    return !s_pending.isEmpty();
}

CoreOutcome<> StorePendingTexts() {
    CoreOutcome<> stored{true};
    Connection* db = connectionForTexts();
    // A full disk would fail every text that waits, each with its own error box: once one failed the rest wait.
    const quint64 storageFailures = Connection::storageFailure().count;
    while (db && !s_pending.isEmpty() && Connection::storageFailure().count == storageFailures) {
        switch (storeText(*db, s_pending.first(), stored.notices)) {
        case Stored::Busy:
            return stored;
        case Stored::Failed:
            // Tried again at the next start, as every text the table lacks.
            stored.value = false;
            [[fallthrough]];
        case Stored::Yes:
            s_pending.removeFirst();
            break;
        }
    }
    return stored;
}

CoreOutcome<Variant> ReverseTranslateWord(const QString& shown) {
    if (!g_clsConfig || !g_clsConnection || !g_clsConnection->Connection())
        return {Variant::null()};
    // The language names a column: only a column tblTekst has goes into the query.
    if (!languageColumnExists(*g_clsConnection->Connection(), g_clsConfig->sLanguage))
        return {Variant::null()};
    return Dlookup(QStringLiteral("Standaard"), QStringLiteral("tblTekst"),
                   BracketName(g_clsConfig->sLanguage) + QStringLiteral("=?"), {Variant(shown)});
}
