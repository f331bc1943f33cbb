#pragma once

#include <QString>

// The program's own file name without extension ("Quorvel2"), from which the names of the hand-over follow.
QString ProgramFileName();
// The updater beside the program: "Updater_" followed by the program's file name.
QString UpdaterFileName();
// The update a live update saves in the program folder: "Update_" followed by the program's file name.
QString UpdateFileName();
// Its full path in the program folder; every start of the updater goes there, whatever the working folder is.
QString UpdaterPath();

// Starts the program folder's file with no arguments, in the program folder, and tells it this process's id in
// QUORVEL_PARENT_PID, so that it can wait for this process to end. False when it did not start.
bool StartProgram(const QString& file);
// The restart after a live update or a change of address book or language: starts the updater, which waits
// until this program has ended and starts it again. False when the updater is missing or did not start; the
// caller then lets the program run on.
bool StartUpdater();
// A plain restart (another address book or language): an update left in the program folder by a download that
// was never handed over goes first, so that the updater only starts the program again and runs nothing unasked.
bool RestartProgram();
