#pragma once

class Connection;

// The data corrections of the schema upgrade. Each runs in one transaction and may run again without harm;
// a table that cannot be read leaves everything as it was.
namespace UpgradeDataFixes {
// Gives every action without a key a record number of workstation prefix 10, after the highest one in use,
// and its week number when its date is valid. Actions that have a key keep it.
void numberActionsWithoutKey(Connection& db);
// For every action with a valid date: end date (when missing), week, month, year and day from that date, and
// start and end times cut to hours and minutes.
void deriveActionDates(Connection& db);
// Of the translation rows with exactly the same source text (case counts), keeps the one with the lowest id.
void removeDuplicateTexts(Connection& db);
} // namespace UpgradeDataFixes
