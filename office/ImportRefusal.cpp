/*
 * Builds the import's message for an address book that another workstation kept busy. It logs the
 * database's own text and puts the imported count on a line of its own.
 */
#include "office/ImportRefusal.h"

#include "framework/FormTranslation.h"
#include "platform/vb/VbMsgBox.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcImportRefusal, "quorvel.office.import", QtInfoMsg)

QString BookHeldDuringImport(const QString& failure, const QString& written) {
    // The decision rests on the failure text alone; for any other failure nothing is logged.
    if (!TellsBookBusy(failure))
        return QString();
    qCInfo(lcImportRefusal).noquote() << failure;
    return TranslateWord(QStringLiteral("Deze werkplek heeft gewacht op een andere werkplek die het adresboek bezet "
                                        "houdt, maar het bleef bezet. De import is daarom gestopt; wat al was "
                                        "geïmporteerd, blijft in het adresboek. Probeer het over enkele ogenblikken "
                                        "opnieuw.")) +
           QStringLiteral("\r\n") + written;
}
