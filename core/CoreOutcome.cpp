/*
 * Builds the notices the core hands back to windows: error boxes with only an OK button and an
 * empty title, so the program's own title shows, and program messages titled g_sMelding.
 */
#include "core/CoreOutcome.h"

#include "core/mdlMeldingen.h"

Notice ErrorNotice(long number, const QString& description, const QString& source, const QString& procedure) {
    return {ErrorBoxText(number, description, source, procedure), Vb::OKOnly, QString()};
}

Notice ErrorNotice(const Failure& failure, const QString& source, const QString& procedure) {
    return ErrorNotice(failure.number, failure.description, source, procedure);
}

Notice MeldingNotice(const QString& text, int icon) {
    return {text, icon, g_sMelding};
}
