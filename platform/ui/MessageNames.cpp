/*
 * Builds, once per run, a table from each QEvent::Type value, written as uppercase hexadecimal, to
 * its enum name.
 */
#include "platform/ui/MessageNames.h"

#include <QEvent>
#include <QMetaEnum>

namespace {
QHash<QString, QString>& table() {
    static QHash<QString, QString> t;
    return t;
}
// This guard makes repeated calls to InitMessageNames do nothing until ReleaseMessageNames clears
// it.
bool g_filled = false;
} // namespace

void InitMessageNames() {
    if (g_filled)
        return;
    g_filled = true;
    const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
    for (int i = 0; i < types.keyCount(); ++i)
        table().insert(QString::number(types.value(i), 16).toUpper(), QLatin1String(types.key(i)));
}

void ReleaseMessageNames() {
    table().clear();
    g_filled = false;
}

const QHash<QString, QString>& MessageNames() { return table(); }
