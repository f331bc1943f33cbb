#pragma once

#include "platform/ui/VbColor.h"

#include <QString>

class Connection;
class QWidget;

// The program's colour scheme and font as one window and every control on it take them, whatever they were
// designed with, and the required and read-only tag markers as colours and locks. The rules go by the kind of
// each control and by its Tag; an assignment that a control has no property for is left out and the rest go on.
namespace ControlFormatting {
struct Theme {
    OleColor backColor1 = 0; // the window, fixed cells, stripes, list views with check boxes
    OleColor backColor2 = 0; // cells of paged grids, button faces
    OleColor readOnly = 0;   // locked controls
    OleColor text = 0;       // labels, lines and shapes
    QString font;
    double fontSize = 0; // points; 0 leaves the size
    bool fontBold = false;
    bool fontItalic = false;
    Connection* connection = nullptr; // the shared connection, for paged grids
    QString connectionString;         // for drop-downs that read a list
};

constexpr OleColor White = 0xFFFFFF;
constexpr OleColor LightGrey = 0xC0C0C0;
constexpr OleColor ButtonCaptionBlue = 0x773F19;
constexpr OleColor RequiredYellow = vbRgb(251, 223, 128);

// The theme of the configuration record and the shared connection.
Theme currentTheme();
void formatForm(QWidget* form, const Theme& theme);
} // namespace ControlFormatting
