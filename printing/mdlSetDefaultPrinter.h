#pragma once

#include <QString>

// Puts a printer back as the one this program prints on. Only the program's own current printer changes: the
// default printer of the system and of the user stay as they are, so that a run that ends on another printer
// never leaves a printer behind as everybody's default.
namespace mdlSetDefaultPrinter {
// Sets the target name and selects it; an empty or unknown name changes nothing.
void MakeDefaultPrinter(const QString& printerName);
// Makes the first installed printer whose device name equals the target name exactly the program's current
// printer; with none, the current printer stays.
void SelectPrinterObject();
} // namespace mdlSetDefaultPrinter
