/*
 * Returns the message body as the empty text, whatever the arguments.
 */
#include "office/OutlookMail.h"

QString ComposeOutlookMail(const QString& sTo, const QString& sSubject, const QString& sBody) {
    Q_UNUSED(sTo)
    Q_UNUSED(sSubject)
    Q_UNUSED(sBody)
    return QString();
}
