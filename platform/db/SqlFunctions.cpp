#include "platform/db/SqlFunctions.h"

namespace SqlFunctions {
void registerAll(sqlite3*) {}
} // namespace SqlFunctions
