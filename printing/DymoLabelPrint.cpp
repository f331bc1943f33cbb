/*
 * Prints DYMO labels through a LabelWriter. The key-based calls read the label texts on the
 * program's connection with DymoLabelTexts. Every path that has texts ends in printTexts, which
 * adds them to a new writer, shows its print dialog and turns what happened into an Outcome. A
 * read failure gives ReadFailed with the database error, no writer gives NoLabelWriter, and a VB
 * error while printing gives WriterFailed with its number and description.
 */
#include "printing/DymoLabelPrint.h"

#include "core/SqlHelpers.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "platform/db/AdoError.h"
#include "platform/print/LabelWriter.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/VbError.h"

std::optional<QStringList> DymoLabelPrint::labelTexts(const QList<AddressKey>& keys, DymoCountryLine countryLine,
                                                      Outcome& failure) {
    Connection* connection = ProgramConnection();
    if (!connection) {
        failure = {Outcome::Kind::ReadFailed, AdoError::kProviderFailed, QStringLiteral("The connection is closed")};
        return std::nullopt;
    }
    AddressStore addresses(*connection);
    CoreOutcome<std::optional<QStringList>> labels = DymoLabelTexts(addresses, keys, countryLine, g_aAanhef);
    if (labels.failed())
        failure = {Outcome::Kind::ReadFailed, labels.failure->number, labels.failure->description};
    return std::move(labels.value);
}

DymoLabelJob::Outcome DymoLabelPrint::print(const QList<AddressKey>& keys, DymoCountryLine countryLine,
                                            QWidget* owner) {
    Outcome failure;
    const std::optional<QStringList> labels = labelTexts(keys, countryLine, failure);
    return labels ? printTexts(*labels, owner) : failure;
}

DymoLabelJob::Outcome DymoLabelPrint::print(AddressKey key, QWidget* owner) {
    Outcome failure;
    // One key prints the country line only for an address abroad.
    const std::optional<QStringList> labels = labelTexts({key}, DymoCountryLine::OnlyAbroad, failure);
    if (!labels)
        return failure;
    // An address deleted meanwhile has no label.
    if (labels->isEmpty())
        return {Outcome::Kind::NoAddress, 0, QString()};
    return printTexts(*labels, owner);
}

DymoLabelJob::Outcome DymoLabelPrint::print(const DymoAddress& shown, QWidget* owner) {
    // The address as the window shows it is printed without reading the database.
    return printTexts({DymoCardLabelText(shown, g_aAanhef)}, owner);
}

DymoLabelJob::Outcome DymoLabelPrint::printTexts(const QStringList& labels, QWidget* owner) {
    std::unique_ptr<LabelWriter> writer = LabelWriters::create(LabelWriters::Dymo);
    if (!writer)
        return {Outcome::Kind::NoLabelWriter, 0, QString()};
    // The outcome stays Printed unless the writer reports it stopped or the error handler replaces
    // it.
    Outcome outcome{Outcome::Kind::Printed, 0, QString()};
    catchVbError(
        [&] {
            for (const QString& label : labels)
                writer->AddAddress(label);
            // Named before the dialog shows on another printer.
            if (const QString note = writer->PrinterNote(); !note.isEmpty())
                MsgBox(note, Vb::Information, g_sMelding);
            writer->ShowPrintDlg(owner, true);
            if (writer->Stopped())
                outcome = {Outcome::Kind::Stopped, 0, QString()};
        },
        [&](long number, const QString& description) {
            outcome = {Outcome::Kind::WriterFailed, number, description};
        });
    return outcome;
}
