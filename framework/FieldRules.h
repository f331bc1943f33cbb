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
