#pragma once

#include "core/CoreOutcome.h"
#include "platform/db/SqlText.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <array>

// The small data helpers on the main connection. Table and criteria texts come from the program's code; the
// callers quote the literals inside criteria with CheckSQL.

// A column or table name in square brackets, any "]" doubled.
QString BracketName(const QString& name);

// True when the query runs; a statement that would change data is not run and gives false. Shows nothing.
bool TestSQL(const QString& sql);
// The largest value of the field (Null when no row matches); Empty, with the error box, when the query fails.
CoreOutcome<Variant> DMax(const QString& field, const QString& table, const QString& criteria);
// The number of non-Null values of the field; Empty, with the error box, when the query fails.
CoreOutcome<Variant> DCount(const QString& field, const QString& table, const QString& criteria);
// The field's value in the first row found, Null when there is none; Empty, with the error box, when the query
// fails. The values are bound to the criteria's placeholders (?).
CoreOutcome<Variant> Dlookup(const QString& field, const QString& table, const QString& criteria,
                             const QList<Variant>& values = {});

// The value, or the default when it is Null.
Variant Nz(const Variant& value, const Variant& defaultValue = Variant());
// The value, or the default when it is not numeric in the user's locale (Empty counts as numeric).
Variant NzNum(const Variant& value, const Variant& defaultValue = Variant());
// The value, or the default when its text is empty.
Variant NzStr(const Variant& value, const Variant& defaultValue = Variant());

// The selection columns of tblAdres (text columns of size 5), every mark column entered as this workstation's
// own, followed by one Empty entry.
extern QList<Variant> g_aSelectieVelden;
// The salutations, one entry per row of tblAanhef in ID_Aanhef order plus an empty last entry. Each entry holds
// Aanhef at position 1, Waarde at 2 and Aanheftekst at 3; position 0 stays empty.
extern QList<std::array<QString, 4>> g_aAanhef;
// Fills both; an empty tblAanhef keeps the salutations loaded before.
CoreOutcome<> Load_Aanhef_Selecties();
