#pragma once

#include <QString>

// Hands a finished PDF document to a printer queue of the printing system (CUPS, on the server that CUPS_SERVER or
// the user's client settings name).
namespace CupsQueue {
// The job's number; 0, with the printing system's reason, when the queue did not take it. Colour and high quality
// ask the queue for them.
int submit(const QString& queue, const QString& pdfFile, const QString& title, bool colour, bool highQuality,
           QString& reason);
} // namespace CupsQueue
