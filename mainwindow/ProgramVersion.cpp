/*
 * Gives the program's version number, formatted with two decimals and a point, and its fixed
 * release text.
 */
#include "mainwindow/ProgramVersion.h"

#include "platform/os/ReleaseVersion.h"
#include "platform/vb/VbFormat.h"

namespace ProgramVersion {
QString number() {
    // The format may produce a comma as decimal separator; replacing it makes the result use a
    // point everywhere.
    return Vb::Format(ReleaseVersion::kNumber, QStringLiteral("###0.00")).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString releaseDate() {
    return QStringLiteral("17-03-2008 (1)");
}
} // namespace ProgramVersion
