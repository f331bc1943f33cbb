#pragma once

#include "core/TableStore.h"

#include <QStringList>

// The program's texts and their translations (tblTekst): a row per Dutch source text (Standaard), a column per
// language code. A language goes into SQL only as a code (LanguageCodes) that is a column of the table, as the
// table spells it, quoted; every text is bound.
class TranslationStore : public TableStore {
public:
    explicit TranslationStore(Connection& connection) : TableStore(connection) {}

    // The columns the table has of the codes of a language list (the item Talen), in the list's order.
    QStringList languageColumns(const QString& talen);
    // What the settings' grid reads: the key, the source and the columns of the list's languages, ordered on the
    // source.
    QString gridStatement(const QString& talen);

    // Writes the source's text in that language; false, with nothing written, when the table has no column of the
    // code or the write fails.
    CoreOutcome<> setTranslation(const QString& language, const QString& source, const QString& text);
    // Deletes the source's row; true also when it is gone already.
    CoreOutcome<> removeText(const QString& source);

    // Adds the language's column (through the program's address book, as every added column goes, logged); true
    // when the table has it afterwards.
    bool addLanguage(const QString& code);
    // Drops the language's column with its texts; false while the table still has it.
    bool removeLanguage(const QString& code);
};
