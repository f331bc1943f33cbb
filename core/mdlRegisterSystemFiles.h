#pragma once

#include <QString>

// Registers a control library that lies in the program folder; true when its registration ran to its end.
bool RegisterFile(const QString& path);
