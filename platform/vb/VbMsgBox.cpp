#include "platform/vb/VbMsgBox.h"

#include <QLoggingCategory>
#include <QMutex>

Q_LOGGING_CATEGORY(lcBookBusy, "quorvel.busy", QtInfoMsg)

namespace {
QMutex s_busyMutex;
QString s_busyText;
} // namespace

void setBookBusyText(const QString& text) {
    const QMutexLocker guard(&s_busyMutex);
    s_busyText = text;
}

bool TellsBookBusy(const QString& description) {
    return description.contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
}

QString ErrorBoxText(long number, const QString& description, const QString& source, const QString& procedure) {
    const QString technical =
        QStringLiteral("Error %1 (%2) in %3 -> %4").arg(number).arg(description, source, procedure);
    if (TellsBookBusy(description)) {
        const QMutexLocker guard(&s_busyMutex);
        if (!s_busyText.isEmpty()) {
            qCInfo(lcBookBusy).noquote() << technical;
            return s_busyText;
        }
    }
    return technical;
}
