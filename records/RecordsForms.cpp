#include "records/RecordsForms.h"

#include "core/Forms.h"
#include "records/frmReminder.h"

void registerRecordsForms() {
    Forms::registerForm(QStringLiteral("frmReminder"), [] { return new frmReminder; });
}
