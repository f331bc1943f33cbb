#include "records/RecordsForms.h"

#include "core/Forms.h"
#include "records/frmAdres.h"
#include "records/frmReminder.h"

void registerRecordsForms() {
    Forms::registerForm(QStringLiteral("frmAdres"), [] { return new frmAdres; });
    Forms::registerForm(QStringLiteral("frmReminder"), [] { return new frmReminder; });
}
