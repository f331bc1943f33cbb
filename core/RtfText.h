#pragma once

#include <QString>
#include <QStringView>

// A memo can hold rich text ("{\rtf1…"), written by the card's rich text box. Wherever such a text is shown,
// printed or exported as plain text it goes through here, so that every place gives the same text.

// True when the text begins with "{\rtf", in any letter case.
bool IsRtf(QStringView text);

// The plain text of a rich text, as the rich text box reads it back: paragraphs and line breaks as CR LF (the
// closing paragraph mark of the document gives none), tabs, characters escaped by code ("\'e9" in the
// document's code page, "\u233" with its fallback skipped) and the special characters named by control words.
// Formatting, font and colour tables, pictures, document information and every group marked "\*" leave nothing.
// Text after the document's closing brace is ignored.
QString RtfToText(QStringView rtf);
