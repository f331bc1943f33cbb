#pragma once

#include "platform/ui/DesktopOpener.h"

#include <QString>

// What the user reads of a document, file or web address that was not opened: the program's text for the reason, a
// blank and what it was.
QString NotOpenedText(NotOpened why, const QString& what);
