#pragma once

#include "core/CoreOutcome.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QVector>

class Connection;

// Translation of the program's Dutch texts through tblTekst: the Dutch text is the key, one column per language.

struct tVertaling {
    QString Standaard; // the Dutch text
    QString Vertaling; // its text in the current language
};

extern QVector<tVertaling> g_aVertaling; // the table of the current language, extended as texts are met
extern bool g_bVertalen;                 // translation on; set by LoadMeldingen

// Inside tblTekst a line break (carriage return and line feed) is written as this marker.
extern const QString g_sRegelovergang;

// Reads the table of that language from the database; false (with the error box) when it cannot, leaving the
// table as it was. The language must be a column of tblTekst.
CoreOutcome<bool> LoadVertalingTable(Connection& connection, const QString& language);
// Whether the language is a column of tblTekst, so that its table can be read.
bool LanguageExists(Connection& connection, const QString& language);
// One empty entry, as before the first load: texts are then left untranslated and nothing is added.
void ClearVertaling();

// The text in the current language. A text the table does not hold is added to it (and to tblTekst, with an id
// of 10000 or more), so that it can be translated later; that first call returns it as passed in, with the error
// boxes of a failed store. Windows call TranslateWord (framework/FormTranslation.h), which shows them.
// The text is stored on the program's connection, and only while it holds no transaction (a save that translates a
// word never writes it inside its own transaction, nor waits for itself) and a user who may change the address book
// works with the program: looking at the program writes nothing. Until then it waits (StorePendingTexts).
CoreOutcome<QString> Translation(const QString& sText);
// Whether texts met wait to be stored.
bool HasPendingTexts();
// Stores the texts that wait, when that may be done now; those it cannot store yet keep waiting (also through a
// book another workstation holds). False, with the error boxes, when a text could not be stored; it is tried again
// at the next start.
CoreOutcome<> StorePendingTexts();

// The Dutch standard text of a text shown in the current language: Standaard of the tblTekst row whose column of
// the current language holds it. Null when no row does, and when the current language is no column of tblTekst.
CoreOutcome<Variant> ReverseTranslateWord(const QString& shown);
