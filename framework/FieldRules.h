#pragma once

#include "platform/vb/Variant.h"

#include <QString>

class QWidget;

// The typing rules of core/TextHelpers applied to a window's controls.

// ConvertDateText; a text that reads as a date but gives no valid one also clears the active control.
Variant ConvertDateZirbtext(QString& text);
// Lays out the active control's text as a postcode (PostcodeText).
void Check_Postcode();
// The same for the given control, whether it has the focus or not.
void Check_Postcode(QWidget* control);
// Puts the first character of the control's text in upper case.
void FirstCapital(QWidget* control);
// Fills in a text for the user (the initials from the first name, a name from its parts) with the cursor at its
// end, where the user types on: a box's text set by code otherwise stands behind the cursor, in front of what the
// user types next.
void FillIn(QWidget* control, const QString& text);
