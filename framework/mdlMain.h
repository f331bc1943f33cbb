#pragma once

#include <QString>

// The program's start: prepares everything the windows rely on and shows the main window. Returns false when
// the program must end at once (a second copy, or start-up failed and has shut down).
bool Main();
// The process's exit status once Main returned false: 0 when the program ended as asked (a second copy, a log-in
// window closed, an update handed over, a close request from the session), kStartUpFailed when start-up failed for
// a reason the user must act on.
int StartUpExitStatus();
inline constexpr int kStartUpFailed = 1;
// The start-up's live-update step: loads the live-update window and lets window events run while it is loaded;
// the window ends the wait by unloading itself, or is unloaded when it cannot reach the update description or
// live update was switched off. False when the program is to end (an update was handed over).
bool RunLiveUpdate();
// The one shut-down routine: stops the main window's timers, unloads the windows, releases the shared objects.
void QuitApplication();
// Closes the program as the end of the desktop session asks it to (SIGTERM, SIGINT, SIGHUP): the main window closes
// without a question and its close runs the shut-down. A job on a worker is asked to stop at its next step first,
// what it wrote kept, and the program closes once it has.
void CloseForSession();
// Ends the session of a user who no longer exists: every window but the main window closes, the main window hides,
// and the log-in window asks for a user. The main window shows again for the user who logs in, by that user's rights;
// when nobody logs in, the program ends.
void LogOutToLogIn();

// The user folder with its Temp and Sjablonen folders; true when they exist afterwards.
bool CheckUserFolders();
// A shell folder by number; only 5, the user's documents folder, is known. Empty on failure.
QString GetSpecialFolder(long folderNumber);
// Copies the check-mark symbol font from the program folder into the user's fonts folder.
void InstallFonts();
