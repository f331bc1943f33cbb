#pragma once

class Connection;

// Indexes that the program's frequent queries rely on for speed. The template has them; an address book of any
// version that lacks one gets it when it is opened. A table that is missing is passed over.
void AddMissingIndexes(Connection& db);
