#pragma once

#include <QDate>
#include <QDateTime>

// The present moment as the program reads it (VB's Now and Date). Every "now" and "today" of the program comes
// from here, so that tests can stand the clock still at a moment of their choice.
namespace Clock {
QDateTime now();
QDate today();

// From now on the clock shows this moment and stands still; an invalid moment lets it run with the system again.
void set(const QDateTime& moment);
void reset();
} // namespace Clock
