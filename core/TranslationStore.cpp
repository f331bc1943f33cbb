/*
 * Maps language codes to tblTekst columns through SqlNames::columnOf. Only a column found that way
 * enters SQL, and only bracketed; every text is bound. A code with no column is left out of lists
 * and makes a write return false without running anything.
 */
#include "core/TranslationStore.h"

#include "core/LanguageCodes.h"
#include "core/SqlHelpers.h"
#include "core/SqlNames.h"
#include "core/mdlUpdate.h"
#include "platform/db/Connection.h"

namespace {
const QString kTextTable = QStringLiteral("tblTekst");
} // namespace

QStringList TranslationStore::languageColumns(const QString& talen) {
    QStringList columns;
    // Codes the table has no column for are skipped, so the result can be shorter than the list of
    // codes.
    for (const QString& code : LanguageCodes::codes(talen)) {
        const QString column = SqlNames::columnOf(m_connection, kTextTable, code);
        if (!column.isEmpty())
            columns << column;
    }
    return columns;
}

QString TranslationStore::gridStatement(const QString& talen) {
    QString select = QStringLiteral("SELECT ID_Taal, Standaard");
    for (const QString& column : languageColumns(talen))
        select += QStringLiteral(", ") + BracketName(column);
    return select + QStringLiteral(" FROM tblTekst ORDER BY Standaard");
}

CoreOutcome<> TranslationStore::setTranslation(const QString& language, const QString& source, const QString& text) {
    clearError();
    // A language that is no code is never looked up; both this case and a code without a column
    // give an empty column.
    const QString column =
        LanguageCodes::isCode(language) ? SqlNames::columnOf(m_connection, kTextTable, language) : QString();
    // clearError left the error at 0, so this outcome is false but carries no failure.
    if (column.isEmpty())
        return outcome(false);
    return outcome(run(QStringLiteral("UPDATE tblTekst SET %1=? WHERE Standaard=?").arg(BracketName(column)),
                       {Variant(text), Variant(source)}));
}

CoreOutcome<> TranslationStore::removeText(const QString& source) {
    return outcome(run(QStringLiteral("DELETE FROM tblTekst WHERE Standaard=?"), {Variant(source)}));
}

bool TranslationStore::addLanguage(const QString& code) {
    return AddField(kTextTable, code, QStringLiteral("nvarchar(255) NULL"));
}

bool TranslationStore::removeLanguage(const QString& code) {
    const QString column = SqlNames::columnOf(m_connection, kTextTable, code);
    if (!column.isEmpty())
        m_connection.execute(QStringLiteral("ALTER TABLE tblTekst DROP COLUMN ") + BracketName(column));
    return !FieldExists(m_connection, kTextTable, code);
}
