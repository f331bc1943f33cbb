#pragma once

#include <QString>
#include <functional>

class QPrinter;

// A document the print dialog sent to a printer queue, painted by the program into a PDF laid out as the dialog left
// the printer (paper, margins, resolution) and handed to the queue by the program itself, with the dialog's copies,
// colour and sides: so that a queue that does not take it is known and told, where Qt's own printing would drop the
// refusal.
namespace QueueDocument {
// Paints the document through `paint` and sends it to the printer's queue. False, with the reason in the user's
// language naming the printer and the document (`what`, such as "de stamkaart"), when it was not painted or the
// queue did not take it.
bool print(const QPrinter& printer, const QString& what, const std::function<bool(QPrinter&)>& paint, QString& reason);
} // namespace QueueDocument
