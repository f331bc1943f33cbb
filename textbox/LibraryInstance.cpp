/*
 * Counts living LibraryInstance objects in a process-wide atomic counter, raised on construction,
 * lowered on destruction.
 */
#include "textbox/LibraryInstance.h"

#include <atomic>

namespace ZirbTextbox {

namespace {
std::atomic<int> count{0};
} // namespace

LibraryInstance::LibraryInstance() {
    ++count;
}

LibraryInstance::~LibraryInstance() {
    --count;
}

int LibraryInstance::living() {
    return count;
}

} // namespace ZirbTextbox
