/*
 * Builds the text of the standard error box and, when the description reports SQLite's locked
 * database and a busy text has been set, returns that busy text instead and logs the technical
 * text. The busy text sits in a mutex-guarded static made on first use, so the setter and the box
 * text share it.
 */
#include "platform/vb/VbMsgBox.h"

#include <QLoggingCategory>
#include <QMutex>

Q_LOGGING_CATEGORY(lcBookBusy, "quorvel.busy", QtInfoMsg)

namespace {
// Made on first use: the program sets the text while its statics are made.
struct BusyText {
    QMutex mutex;
    QString text;
};
BusyText& busyText() {
    static BusyText busy;
    return busy;
}
} // namespace

void setBookBusyText(const QString& text) {
    BusyText& busy = busyText();
    const QMutexLocker guard(&busy.mutex);
    busy.text = text;
}

bool TellsBookBusy(const QString& description) {
    return description.contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
}

QString ErrorBoxText(long number, const QString& description, const QString& source, const QString& procedure) {
    const QString technical =
        QStringLiteral("Error %1 (%2) in %3 -> %4").arg(number).arg(description, source, procedure);
    if (TellsBookBusy(description)) {
        BusyText& busy = busyText();
        const QMutexLocker guard(&busy.mutex);
        // An empty busy text keeps the technical text in the box and logs nothing.
        if (!busy.text.isEmpty()) {
            qCInfo(lcBookBusy).noquote() << technical;
            return busy.text;
        }
    }
    return technical;
}
