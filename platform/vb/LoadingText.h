#pragma once

#include <QString>

// The program's word over a list whose rows are being read, in the program's language. The program's message table
// sets it when it loads its messages; the grids of the control library, which know nothing of that table, show it.
// Until then it is the Dutch text, which the table takes from here.
namespace LoadingText {
inline constexpr const char* kLaden = "Laden...";

QString text();
void set(const QString& text);
} // namespace LoadingText
