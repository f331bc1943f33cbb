#pragma once

#include <Qt>
#include <optional>

// The mouse buttons held down at this moment, as the program asks the system for them. Tests stand in for the
// user's hand: a set state is reported until it is reset.
namespace MouseButtons {
Qt::MouseButtons current();
void set(std::optional<Qt::MouseButtons> held);
} // namespace MouseButtons
