/*
 * Hands each non-null window to the one WheelKeys filter for hooking or unhooking, as long as
 * HookAllowed agrees.
 */
#include "framework/mdlMouse.h"

#include "framework/WheelKeys.h"

namespace mdlMouse {

void Hook(QWidget* hwnd) {
    if (!HookAllowed() || !hwnd)
        return;
    WheelKeys::instance().hook(hwnd);
}

void UnHook(QWidget* hwnd) {
    if (!HookAllowed() || !hwnd)
        return;
    WheelKeys::instance().unhook(hwnd);
}

bool HookAllowed() {
    return true;
}

} // namespace mdlMouse
