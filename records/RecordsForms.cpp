#include "records/RecordsForms.h"

#include "core/Forms.h"
#include "records/frmActie.h"
#include "records/frmActielijst.h"
#include "records/frmAdres.h"
#include "records/frmContact.h"
#include "records/frmContactpersoon.h"
#include "records/frmReminder.h"

void registerRecordsForms() {
    Forms::registerForm(QStringLiteral("frmAdres"), [] { return new frmAdres; });
    Forms::registerForm(QStringLiteral("frmReminder"), [] { return new frmReminder; });
    Forms::registerForm(QStringLiteral("frmContact"), [] { return new frmContact; });
    Forms::registerForm(QStringLiteral("frmContactpersoon"), [] { return new frmContactpersoon; });
    Forms::registerForm(QStringLiteral("frmActie"), [] { return new frmActie; });
    Forms::registerForm(QStringLiteral("frmActielijst"), [] { return new frmActielijst; });
}
