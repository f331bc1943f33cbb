#pragma once

#include <QString>

// The processes the updater looks at and starts.

// True when this user runs a program of that file name (compared lower-cased) from that folder. A copy in
// another folder, or another user's, does not count.
bool IsProcessRunning(const QString& lowerCaseName, const QString& folder);
// True when the process is this user's program of that file name in that folder.
bool IsProgramProcess(qint64 pid, const QString& lowerCaseName, const QString& folder);

// How a program run to its end went.
struct ShellResult {
    bool started = false;
    bool crashed = false;
    int exitCode = 0;
    bool succeeded() const { return started && !crashed && exitCode == 0; }
};
// Runs the program with no arguments in the folder and waits for it to end, however long that takes.
ShellResult SyncShell(const QString& program, const QString& folder);
// Starts the program with no arguments in the folder and leaves it running. False when it could not start.
bool ShellOpen(const QString& program, const QString& folder);
