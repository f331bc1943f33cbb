#include "platform/formats/CsvReader.h"

#include "platform/formats/Workbook.h"
#include "platform/formats/ZipPackage.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Windows-1252 where it differs from Latin-1: 0x80 to 0x9F (0 where the code page has no character).
constexpr char16_t kWindows1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString fromWindows1252(const QByteArray& data) {
    QString text(data.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        const char16_t mapped = byte >= 0x80 && byte < 0xA0 ? kWindows1252[byte - 0x80] : char16_t(byte);
        *out++ = QChar(mapped ? mapped : char16_t(byte));
    }
    return text;
}

// The separator the header line uses: the more frequent of ";" and "," outside quotes, ";" when it has neither.
QChar separatorOf(const QString& text) {
    qsizetype semicolons = 0, commas = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
    }
    return commas > semicolons ? QLatin1Char(',') : QLatin1Char(';');
}

} // namespace

namespace CsvReader {

QString decode(const QByteArray& data) {
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    return utf8.hasError() ? fromWindows1252(data) : text;
}

void parse(const QByteArray& data, Workbook& into) {
    const QString text = decode(data);
    const QChar separator = separatorOf(text);
    int row = 1, column = 1;
    QString field;
    bool quoted = false;     // inside a quoted field
    bool rowStarted = false; // the current row holds a field
    const auto endField = [&] {
        into.setText(row, column, field);
        field.clear();
        rowStarted = true;
    };
    // An empty line is an empty row: it takes its number but uses no cell.
    const auto endRow = [&] {
        if (rowStarted || !field.isEmpty())
            endField();
        ++row;
        column = 1;
        rowStarted = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"'))
                field += c;
            else if (i + 1 < n && text.at(i + 1) == QLatin1Char('"'))
                field += text.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            rowStarted = true;
        } else if (c == separator) {
            endField();
            ++column;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRow();
        } else {
            field += c;
            rowStarted = true;
        }
    }
    // A last line without its line break.
    if (rowStarted || !field.isEmpty())
        endField();
}

bool read(const QString& path, Workbook& into, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // What is read stops past the size of the largest sheet read at all, whatever the file system reports.
    const QByteArray data = file.read(ZipPackage::kMaxPartSize + 1);
    if (data.size() > ZipPackage::kMaxPartSize) {
        error = QStringLiteral("%1 is larger than a workbook can be").arg(path);
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    parse(data, into);
    return true;
}

} // namespace CsvReader
