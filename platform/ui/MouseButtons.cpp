/*
 * Reports the mouse buttons held; once a test sets a state, that state is reported until it is set
 * back to nullopt.
 */
#include "platform/ui/MouseButtons.h"

#include <QGuiApplication>

namespace {
std::optional<Qt::MouseButtons>& heldByTest() {
    static std::optional<Qt::MouseButtons> held;
    return held;
}
} // namespace

namespace MouseButtons {
Qt::MouseButtons current() {
    // The state is reported even when it holds no buttons: only nullopt falls back to the system.
    if (const std::optional<Qt::MouseButtons>& held = heldByTest())
        return *held;
    return QGuiApplication::mouseButtons();
}

void set(std::optional<Qt::MouseButtons> held) {
    heldByTest() = held;
}
} // namespace MouseButtons
