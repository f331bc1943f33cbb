/*
 * Logs, to the byname category, a Qt child that a lookup did not find.
 */
#include "platform/ui/QtPart.h"

#include <QMetaObject>

Q_LOGGING_CATEGORY(lcByName, "quorvel.byname")

void logMissingQtPart(const QObject* owner, const char* type, const char* name) {
    // The message names the owner's class and the type, and the name when one was asked for.
    if (name)
        qCWarning(lcByName, "%s has no %s named %s", owner->metaObject()->className(), type, name);
    else
        qCWarning(lcByName, "%s has no %s", owner->metaObject()->className(), type);
}
