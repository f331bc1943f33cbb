#pragma once

#include <QString>

// Opens the mail window as every caller does: loaded (its account defaults set), the subject "Email " with the
// moment as "dd-mm-yyyy hh:mm", the recipients placed, then shown modally over the main window. Returns once the
// window is closed; the window logs a sent mail itself.
void OpenMailWindow(const QString& to, const QString& toName, const QString& bcc);
