#pragma once

// The close box of a window that a modal window blocks brings that modal window forward: it is the one to answer
// first. Qt drops the window system's close request for a blocked window before any window hears of it, so that the
// close box would do nothing at all.
namespace BlockedWindowClose {
// Watches the window system's close requests from now on; does nothing where the window system is not X11.
void install();
} // namespace BlockedWindowClose
