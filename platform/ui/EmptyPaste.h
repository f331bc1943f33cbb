#pragma once

// A paste into a multi-line text box of nothing at all does nothing: Qt 6.4 ends the program with a crash when the
// clipboard or the X selection is held by no program (the desktop's first moments, a program that held it has
// ended), whichever road the paste takes: Ctrl+V, Shift+Insert, Ctrl+Shift+Insert, or a click of the middle button.
namespace EmptyPaste {
// Watches the application's pastes from now on.
void install();
} // namespace EmptyPaste
