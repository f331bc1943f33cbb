#include "platform/formats/XlsReader.h"

#include "platform/formats/SheetCellFormat.h"
#include "platform/formats/Workbook.h"

#include <QDateTime>
#include <QFile>
#include <freexl.h>

namespace {

// FreeXL hands dates and times over as ISO texts.
QString dutchDateText(unsigned char type, const char* iso) {
    const QString text = QString::fromUtf8(iso);
    switch (type) {
    case FREEXL_CELL_DATE: {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("d-M-yyyy")) : text;
    }
    case FREEXL_CELL_DATETIME: {
        const QDateTime d = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return d.isValid() ? d.toString(QStringLiteral("d-M-yyyy H:mm")) : text;
    }
    default: {
        const QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        return t.isValid() ? t.toString(QStringLiteral("H:mm:ss")) : text;
    }
    }
}

QString cellText(const FreeXL_CellValue& value) {
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return SheetCellFormat::general(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(value.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return dutchDateText(value.type, value.value.text_value);
    default:
        return QString();
    }
}

} // namespace

namespace XlsReader {

bool read(const QString& path, Workbook& into, QString& error) {
    const void* handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    const auto fail = [&](int code) {
        error = QStringLiteral("%1 cannot be read as a workbook (FreeXL error %2)").arg(path).arg(code);
        if (handle)
            freexl_close(handle);
        return false;
    };
    if (opened != FREEXL_OK)
        return fail(opened);
    unsigned int sheets = 0;
    int result = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    if (result != FREEXL_OK)
        return fail(result);
    if (sheets == 0) {
        freexl_close(handle);
        return true;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if ((result = freexl_select_active_worksheet(handle, 0)) != FREEXL_OK ||
        (result = freexl_worksheet_dimensions(handle, &rows, &columns)) != FREEXL_OK)
        return fail(result);
    // The sheet's used range counts cells with formatting only, as the last used cell does.
    into.markUsed(int(rows));
    const unsigned short readColumns = qMin<unsigned short>(columns, Workbook::kColumns);
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < readColumns; ++c) {
            FreeXL_CellValue value;
            if ((result = freexl_get_cell_value(handle, r, c, &value)) != FREEXL_OK)
                return fail(result);
            if (value.type != FREEXL_CELL_NULL)
                into.setText(int(r) + 1, int(c) + 1, cellText(value));
        }
    }
    freexl_close(handle);
    return true;
}

} // namespace XlsReader
