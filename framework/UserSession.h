#pragma once

// The user's session as the book holds it now: every road that writes asks here first (RightRefusal does).

// Reads the user's rights again from the address book, so that rights changed on another workstation hold at once.
// False when the user was deleted there meanwhile: the user is told, and the session goes back to the log-in window
// once the step that asked has returned.
bool RightsReadAgain();

// Tells the user that the user was deleted on another workstation, and goes back to the log-in window once the step
// that found it has returned.
void TellUserGone();
