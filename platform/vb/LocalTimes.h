#pragma once

#include <QDate>
#include <QTime>

// A time of day on a date as the computer's time zone has it: the night the clock is put forward it skips an hour,
// the night it is put back it passes an hour twice.
struct LocalMoment {
    enum class Kind {
        Once,    // the clock shows it once
        Skipped, // the clock jumps from `from` forward to `to`: the time does not exist that day
        Twice,   // the clock goes back from `from` to `to`: the time comes twice that day
    };
    Kind kind = Kind::Once;
    QTime from;
    QTime to;
};

namespace LocalTimes {
LocalMoment check(const QDate& date, const QTime& time);
} // namespace LocalTimes
