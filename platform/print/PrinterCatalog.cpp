/*
 * Keeps the process's single current PrintDevice in a function-local pointer. It is created on
 * first use for the system default printer, replaced by select or offered, and dropped by reset;
 * printer and system names come straight from QPrinterInfo.
 */
#include "platform/print/PrinterCatalog.h"

#include "platform/print/PrintDevice.h"

#include <QPrinterInfo>
#include <memory>

namespace {
std::unique_ptr<PrintDevice>& current() {
    static std::unique_ptr<PrintDevice> device;
    return device;
}
} // namespace

namespace PrinterCatalog {

QStringList installedPrinters() {
    return QPrinterInfo::availablePrinterNames();
}

QString defaultPrinter() {
    return QPrinterInfo::defaultPrinterName();
}

PrintDevice& printer() {
    if (!current())
        current() = std::make_unique<PrintDevice>(defaultPrinter());
    return *current();
}

bool select(const QString& deviceName) {
    for (const QString& name : installedPrinters()) {
        if (name == deviceName) {
            // The new object replaces the old one, whose destructor cancels any document it had
            // open.
            current() = std::make_unique<PrintDevice>(name);
            return true;
        }
    }
    return false;
}

QString offered(const QStringList& installed, QString& gone) {
    gone.clear();
    const QString used = printer().deviceName();
    if (installed.contains(used))
        return used;
    const QString systemDefault = defaultPrinter();
    // value(0) yields an empty name when nothing is installed.
    const QString chosen = installed.contains(systemDefault) ? systemDefault : installed.value(0);
    // No current name means no printer has gone, so nothing is replaced.
    if (used.isEmpty())
        return chosen;
    gone = used;
    if (!chosen.isEmpty())
        current() = std::make_unique<PrintDevice>(chosen);
    return chosen;
}

void reset() {
    current().reset();
}

} // namespace PrinterCatalog
