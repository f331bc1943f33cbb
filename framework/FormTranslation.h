#pragma once

#include <QString>

class FlexGrid;
class QWidget;

// Windows shown in the program's language, through the translation table of core/mdlText.

// The text in the program's language (Translation); the error boxes of a new text the table could not take show.
QString TranslateWord(const QString& sText);
// Stores the texts met that wait for their moment (StorePendingTexts) once the event loop runs again and the program's
// connection holds no transaction; their error boxes then show.
void StorePendingTextsSoon();

// Translates the captions, tool tips and confirmation texts (Tag) of a window's buttons, its labels and its own
// caption. A control whose Tag holds "*system*", and a label named lblNoTranslation, keep their texts.
void TranslateForm(QWidget* form);

// Translates the caption row (row 1) of a paged grid, given its inner grid; row 0 holds the field names and
// stays as it is.
void TransLateZirbFlexPager(FlexGrid* g_MSHFlexGrid);
