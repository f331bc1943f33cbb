#include "core/LabelLayoutSetting.h"

#include "core/SqlHelpers.h"
#include "platform/db/Connection.h"

namespace LabelLayoutSetting {

CoreOutcome<Variant> read() {
    return Dlookup(QStringLiteral("Waarde"), QStringLiteral("tblSystem"), QStringLiteral("Item='Etiketindeling'"));
}

bool write(Connection& db, const QString& text) {
    // A column name may hold a quote (extra fields keep the name as typed): the text goes in as a value.
    return db.execute(QStringLiteral("UPDATE tblSystem SET Waarde=? WHERE Item='Etiketindeling'"), {Variant(text)});
}

} // namespace LabelLayoutSetting
