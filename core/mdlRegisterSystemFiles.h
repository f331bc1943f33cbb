#pragma once

#include <QString>

// Registers every control library that lies in the program folder.
void RegisterCustomOCX();
// Registers a control library; true when its registration ran to its end.
bool RegisterFile(const QString& path);
// Loads the library and runs its registration entry point (or, with unregister, its removal) on a thread of
// its own, waiting at most 10 seconds. True when the entry point ran to its end in time; its own result is not
// looked at.
bool CallRegisterServer(const QString& path, bool unregister);
