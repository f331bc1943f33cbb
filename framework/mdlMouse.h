#pragma once

class QWidget;

// The mouse wheel as arrow keys: the program's lists and grids move their selection with Up and Down, so every
// wheel turn over a hooked window presses one of them once for the widget that has the keyboard focus (Down
// for a turn towards the user), whatever the size of the turn. A high-resolution wheel's small steps add up to
// one key per notch (120); a sideways turn and a touchpad's start and end of a gesture press nothing.
//
// The wheel event then goes on to the widget under the mouse, except when the focus widget is a list or grid:
// Qt's views scroll by themselves, so there the key alone moves the list, one row per notch.
//
// One application event filter serves every hooked window; a destroyed window's entry goes with it.
namespace mdlMouse {
void Hook(QWidget* hwnd);
void UnHook(QWidget* hwnd);
bool HookAllowed();
} // namespace mdlMouse
