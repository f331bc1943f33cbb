#include "platform/vb/VbMsgBox.h"

QString ErrorBoxText(long number, const QString& description, const QString& source, const QString& procedure) {
    return QStringLiteral("Error %1 (%2) in %3 -> %4").arg(number).arg(description, source, procedure);
}
