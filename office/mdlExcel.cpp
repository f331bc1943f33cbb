#include "office/mdlExcel.h"

#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"

#include <QSaveFile>

namespace {
const QString kSource = QStringLiteral("mdlExcel");

QString cell(const Field& field, const Variant& value) {
    QString text = value.toString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!AdoType::isText(field.type))
        return text;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The header line and the rows, each row's values from the given field on.
template <typename Rows> QByteArray csv(Rows& rows, int firstColumn) {
    const QList<Field>& fields = rows.fields();
    QStringList names;
    for (int i = firstColumn; i < fields.size(); ++i)
        names << fields[i].name;
    QString text = names.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (; !rows.eof(); rows.moveNext()) {
        QStringList values;
        for (int i = firstColumn; i < fields.size(); ++i)
            values << cell(fields[i], rows.value(i));
        text += values.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}
} // namespace

void ExportExcel(const QString& sSQL, RecordSet* oRecordset, int iFirstColumn) {
    QByteArray content;
    if (oRecordset) {
        oRecordset->moveFirst();
        content = csv(*oRecordset, iFirstColumn);
    } else {
        Connection* connection = g_clsConnection ? g_clsConnection->Connection() : nullptr;
        if (!connection) {
            ShowErrorBox(3704, QStringLiteral("Operation is not allowed when the object is closed."), kSource,
                         QStringLiteral("ExportExcel"));
            return;
        }
        ForwardCursor rows(*connection);
        if (!rows.open(sSQL)) {
            ShowErrorBox(-2147217900, rows.lastError(), kSource, QStringLiteral("ExportExcel"));
            return;
        }
        content = csv(rows, iFirstColumn);
    }
    const QString folder = g_clsConfig && !g_clsConfig->TempPad.isEmpty() ? g_clsConfig->TempPad : g_sTempPad;
    const QString path = folder + QStringLiteral("Export.csv");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        ShowErrorBox(75, file.errorString() + QStringLiteral(": ") + path, kSource, QStringLiteral("ExportExcel"));
        return;
    }
    if (!OpenWithDesktop(path))
        MsgBox(g_sMsgExcelMislukt, Vb::Exclamation, g_sMelding);
}
