#include "core/mdlText.h"

#include "core/SqlHelpers.h"
#include "core/SqlNames.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlQueue.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"
#include "platform/vb/VbText.h"

#include <QRegularExpression>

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

QString fieldText(const Variant& value) {
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// Stores a new text under the next free id, on one connection of its own: it never joins a transaction of the
// main connection, and the number is taken and the row written on it. The whole text is kept, so that the next
// start finds it again.
CoreOutcome<> storeText(const QString& text) {
    CoreOutcome<> stored;
    if (!g_clsConnection || !g_clsConnection->Connection())
        return stored;
    Connection own;
    if (!own.open(g_clsConnection->sDB)) {
        stored.notices.append(
            ErrorNotice(own.errorNumber(), own.lastError(), QStringLiteral("mdlText"), QStringLiteral("BepaalIndex")));
        return stored;
    }
    // The floor goes into the reservation, so that two workstations never both take the first added id.
    const Variant next =
        stored.take(BepaalIndexOn(own, QStringLiteral("tblTekst"), QStringLiteral("ID_Taal"), kFirstAddedId));
    if (!next.isNumber())
        return stored;
    stored.value = own.execute(QStringLiteral("INSERT INTO tblTekst(ID_Taal,Standaard,NL) VALUES(?,?,?)"),
                               {next, Variant(text), Variant(text)});
    if (!stored.value)
        stored.notices.append(ErrorNotice(own.errorNumber(), own.lastError(), QStringLiteral("mdlText"),
                                          QStringLiteral("TranslateWord")));
    return stored;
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
        table.append({fieldText(rows.value(0)), fieldText(rows.value(1))});
    if (!rows.lastError().isEmpty())
        return {false, {unreadLanguage(AdoError::kCommandFailed, rows.lastError())}};
    if (table.isEmpty())
        table.resize(1);
    g_aVertaling = table;
    s_bTabelGelezen = true;
    return {true};
}

bool LanguageExists(Connection& connection, const QString& language) {
    return languageColumnExists(connection, language);
}

void ClearVertaling() {
    g_aVertaling = QVector<tVertaling>(1);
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
    return {sText, storeText(normal).notices};
}

CoreOutcome<Variant> ReverseTranslateWord(const QString& shown) {
    if (!g_clsConfig || !g_clsConnection || !g_clsConnection->Connection())
        return {Variant::null()};
    // The language names a column: only a column tblTekst has goes into the query.
    if (!languageColumnExists(*g_clsConnection->Connection(), g_clsConfig->sLanguage))
        return {Variant::null()};
    return Dlookup(QStringLiteral("Standaard"), QStringLiteral("tblTekst"),
                   BracketName(g_clsConfig->sLanguage) + QStringLiteral("='") + CheckSQL(shown) + QLatin1Char('\''));
}
