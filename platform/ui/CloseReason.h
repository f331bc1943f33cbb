#pragma once

class QWidget;

// Why a window is closing, as its close handler asks (VB's UnloadMode). A close that nobody announced came from
// the user: the window's close box or its system menu.
enum class UnloadMode : int {
    ControlMenu = 0, // the user
    Code = 1,        // the program unloads the window
    AppWindows = 2,  // the desktop session ends (log-out, shut-down)
    TaskManager = 3,
};

// Closes the window for that reason; the window's close handler reads it with unloadModeOf. True when the window
// closed.
bool closeWindow(QWidget* window, UnloadMode reason);
// The reason of the close now under way, ControlMenu when none was announced.
UnloadMode unloadModeOf(const QWidget* window);
