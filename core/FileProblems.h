#pragma once

#include "core/CoreOutcome.h"

#include <QString>

// What start-up tells the user about a file it cannot use: the message text and the file's name, with the
// system's reason on a line of its own where it helps.
namespace FileProblems {
// True when the file system that holds (or would hold) the file has almost no room left.
bool hasLittleRoom(const QString& path);
// Text, a blank and the path, then the detail on a line of its own when there is one; the title is g_sMelding.
Notice notice(const QString& text, const QString& path, const QString& detail = QString(), int icon = Vb::Exclamation);
// A file that could not be made, opened or written: when its file system is (almost) full that is what the user
// is told, otherwise the text with the system's reason.
Notice failure(const QString& text, const QString& path, const QString& systemText = QString());
} // namespace FileProblems
