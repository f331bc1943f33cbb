#pragma once

struct sqlite3;

// Registers on a connection the functions that the program's Jet SQL texts call, with Jet's behaviour:
// Left, Right, Mid (2 and 3 arguments), Len, UCase, LCase, Trim, LTrim, RTrim (blanks only), InStr (2 and 3
// arguments, without regard to case), Nz (1 and 2 arguments), IIf, IsNull, Format, Now, Date, Year, Month, Day,
// Hour, Minute, Second, Val, CStr, CLng, CInt, CDbl; and a like() that folds case for all of Unicode, with % and _
// as its wildcards. A Null argument gives Null, except where Jet gives a value (Nz, IIf, IsNull).
// Left, Right and Mid of a number give a number when the piece is all digits, so that Jet's
// "WHERE left(key,2) = 12" still compares equal.
namespace SqlFunctions {
void registerAll(sqlite3* db);
}
