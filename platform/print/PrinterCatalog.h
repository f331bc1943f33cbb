#pragma once

#include <QString>
#include <QStringList>

class PrintDevice;

// The printers installed on this computer and the program's current printer. The current printer is one per
// process: the system's default printer at first, then whichever printer the program selects, until it selects
// another. Selecting never changes the default printer of the system or of the user.
namespace PrinterCatalog {
// The device names of the installed printers, in the printing system's order.
QStringList installedPrinters();
// The printing system's default printer; empty when there is none.
QString defaultPrinter();
// The program's current printer.
PrintDevice& printer();
// Makes the first installed printer of exactly that name the current printer, as a new printer object with its
// own settings. False, and the current printer kept, when no installed printer has that name.
bool select(const QString& deviceName);
// The printer a window opens on, of those installed: the current printer while it is among them, else the system's
// default, else the first of them; empty when there are none. A current printer no longer among them is put in
// `gone` (else it is emptied) for the window to name, and the printer offered becomes the current one, so that it
// is named once.
QString offered(const QStringList& installed, QString& gone);
// Forgets the current printer, so that the next use starts again at the system's default (tests).
void reset();
} // namespace PrinterCatalog
