/*
 * Stores the requested printer name in a function-local static so that SelectPrinterObject can
 * re-select it without being passed it.
 */
#include "printing/mdlSetDefaultPrinter.h"

#include "platform/print/PrinterCatalog.h"

namespace {
QString& targetName() {
    static QString name;
    return name;
}
} // namespace

namespace mdlSetDefaultPrinter {

void MakeDefaultPrinter(const QString& printerName) {
    targetName() = printerName;
    // An empty name is still stored first. It only skips the selection.
    if (targetName().isEmpty())
        return;
    SelectPrinterObject();
}

void SelectPrinterObject() {
    PrinterCatalog::select(targetName());
}

} // namespace mdlSetDefaultPrinter
