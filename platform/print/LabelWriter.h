#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

// A label printer's automation object, as the program reaches the label printer's own software: labels are added
// as texts and printed from the printer's own print dialog. The software registers its object under a program name;
// without it, creating the object fails, as on a computer where the software is not installed. A failing method
// throws a VbError.
class LabelWriter {
public:
    virtual ~LabelWriter();
    // Adds one label: its lines joined by CR LF.
    virtual void AddAddress(const QString& labelText) = 0;
    // Shows the print dialog over the owner window; printing is done from there.
    virtual void ShowPrintDlg(QWidget* owner, bool flag) = 0;
    // The user stopped the last print halfway: nothing of it is printed.
    virtual bool Stopped() const { return false; }
    // What the user is told before the print dialog shows: the printer used last is gone and the dialog opens on
    // another. Empty when there is nothing to tell.
    virtual QString PrinterNote() const { return QString(); }
};

namespace LabelWriters {
using Factory = std::function<std::unique_ptr<LabelWriter>()>;

// The program name of the DYMO LabelWriter's object.
inline const QString Dymo = QStringLiteral("DymoAddIn.DymoAddInPrint");

void registerWriter(const QString& programName, Factory factory);
void unregisterWriter(const QString& programName);
// A new object of that program name; null when nothing is registered under it (a line in the program's log).
std::unique_ptr<LabelWriter> create(const QString& programName);
} // namespace LabelWriters
