#pragma once

#include <QString>
#include <chrono>

// How long a registration may take before it is given up.
inline constexpr std::chrono::milliseconds kRegistrationLimit{10000};

// Registers every control library that lies in the program folder.
void RegisterCustomOCX();
// Registers a control library; true when its registration ran to its end.
bool RegisterFile(const QString& path, std::chrono::milliseconds limit = kRegistrationLimit);
// Loads the library and runs its registration entry point (or, with unregister, its removal) on a thread of
// its own, waiting at most `limit`. True when the entry point ran to its end in time; its own result is not
// looked at.
bool CallRegisterServer(const QString& path, bool unregister, std::chrono::milliseconds limit = kRegistrationLimit);
