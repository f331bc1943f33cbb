#include "platform/formats/XlsReader.h"

#include "platform/formats/CompoundFile.h"
#include "platform/formats/SheetCellFormat.h"
#include "platform/formats/Workbook.h"
#include "platform/formats/ZipPackage.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>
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

// FreeXL makes room for every cell of every sheet's used range as the file declares it, this much a cell, when it
// opens the file.
constexpr qint64 kFreeXLCellBytes = 16;

// The cells that the sheets of a workbook stream declare: each sheet's used range (its DIMENSIONS record).
qint64 declaredCells(const QByteArray& stream) {
    const auto u16 = [&](qsizetype at) {
        return at + 2 <= stream.size() ? qFromLittleEndian<quint16>(stream.constData() + at) : quint16(0);
    };
    const auto u32 = [&](qsizetype at) {
        return at + 4 <= stream.size() ? qFromLittleEndian<quint32>(stream.constData() + at) : quint32(0);
    };
    constexpr quint16 kEof = 0x000A, kBoundSheet = 0x0085, kDimensions = 0x0200;
    QList<quint32> sheets;
    for (qsizetype at = 0; at + 4 <= stream.size() && u16(at) != kEof; at += 4 + u16(at + 2))
        if (u16(at) == kBoundSheet)
            sheets.append(u32(at + 4));
    qint64 cells = 0;
    for (const quint32 start : sheets) {
        for (qsizetype at = start; at + 4 <= stream.size() && u16(at) != kEof; at += 4 + u16(at + 2)) {
            if (u16(at) != kDimensions)
                continue;
            // Rows are counted in 32 bits from Excel 97 on, in 16 bits before.
            const bool wide = u16(at + 2) >= 14;
            cells += wide ? qint64(u32(at + 8)) * u16(at + 14) : qint64(u16(at + 6)) * u16(at + 10);
            break;
        }
    }
    return cells;
}

// A workbook saved with a password starts its stream, right after the first BOF, with a FILEPASS record: what
// follows is encrypted and reads as nonsense.
bool isEncrypted(const QByteArray& stream) {
    constexpr quint16 kBof = 0x0809, kEof = 0x000A, kFilePass = 0x002F;
    for (qsizetype at = 0; at + 4 <= stream.size(); at += 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2)) {
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        if (type == kFilePass)
            return true;
        if (type == kEof || (type == kBof && at > 0))
            return false;
    }
    return false;
}

} // namespace

namespace XlsReader {

bool read(const QString& path, Workbook& into, QString& error) {
    // What FreeXL would take is counted first: a small file may declare sheets of millions of cells.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.read(ZipPackage::kMaxPartSize + 1);
    if (bytes.size() > ZipPackage::kMaxPartSize) {
        error = QStringLiteral("%1 is larger than a workbook can be (%2)").arg(path, ZipPackage::maxPartSizeText());
        return false;
    }
    std::optional<QByteArray> stream = CompoundFile::stream(bytes, QStringLiteral("Workbook"));
    if (!stream)
        stream = CompoundFile::stream(bytes, QStringLiteral("Book"));
    // A workbook of the newer kind with a password is kept encrypted in a compound file too.
    if ((stream && isEncrypted(*stream)) || CompoundFile::holds(bytes, QStringLiteral("EncryptedPackage"))) {
        error = Workbook::protectedText(path);
        return false;
    }
    if (stream && !into.hold(declaredCells(*stream) * kFreeXLCellBytes))
        return false;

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
    for (unsigned int r = 0; r < rows && into.wantsRow(int(r) + 1); ++r) {
        for (unsigned short c = 0; c < readColumns; ++c) {
            if (!into.keeps(int(r) + 1, c + 1))
                continue;
            FreeXL_CellValue value;
            if ((result = freexl_get_cell_value(handle, r, c, &value)) != FREEXL_OK)
                return fail(result);
            if (value.type != FREEXL_CELL_NULL && !into.setText(int(r) + 1, int(c) + 1, cellText(value))) {
                freexl_close(handle);
                return false;
            }
        }
    }
    freexl_close(handle);
    return true;
}

} // namespace XlsReader
