/*
 * Enabling starts only a stopped timer, so a running countdown is kept.
 */
#include "platform/ui/VbTimer.h"

VbTimer::VbTimer(QObject* parent) : QTimer(parent) {}

void VbTimer::setEnabled(bool on) {
    if (!on)
        stop();
    else if (!isActive())
        start();
}

#include "moc_VbTimer.cpp"
