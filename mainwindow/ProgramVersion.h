#pragma once

#include <QString>

// The program's version and release date as the main window's status bar and the information window show them.
namespace ProgramVersion {
// "3.15", with a point whatever the decimal separator of the computer.
QString number();
QString releaseDate();
} // namespace ProgramVersion
