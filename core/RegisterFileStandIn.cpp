#include "core/mdlRegisterSystemFiles.h"

// Stand-in until the control libraries register themselves at start-up: a shared library needs no
// registration to be loaded, so every file counts as registered.
bool RegisterFile(const QString&) {
    return true;
}
