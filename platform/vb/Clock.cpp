/*
 * A static moment, while valid, replaces the system time in now() and today(); set stores it and
 * reset empties it.
 */
#include "platform/vb/Clock.h"

namespace {
QDateTime& fixedMoment() {
    static QDateTime moment;
    return moment;
}
} // namespace

namespace Clock {
QDateTime now() {
    const QDateTime& fixed = fixedMoment();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

QDate today() {
    return now().date();
}

void set(const QDateTime& moment) {
    fixedMoment() = moment;
}

void reset() {
    fixedMoment() = QDateTime();
}
} // namespace Clock
