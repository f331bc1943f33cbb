#pragma once

#include <QString>

// The stand-in program of the hand-over (programs/recording_program.cpp), which notes each of its starts in
// "starts.log" beside itself.
namespace RecordingProgram {
// Copies the stand-in to that path; false when it could not.
bool placeAs(const QString& path);
// What the stand-ins in that folder noted.
QString starts(const QString& folder);
// The line of a start with no arguments in that folder, told the id of the process that started it.
QString startLine(const QString& folder, qint64 parentPid);
} // namespace RecordingProgram
