#include "platform/formats/CsvReader.h"

#include "platform/formats/Workbook.h"
#include "platform/formats/ZipPackage.h"

#include <QFile>
#include <QStringDecoder>
#include <cstring>

namespace {

// Windows-1252 where it differs from Latin-1: 0x80 to 0x9F (0 where the code page has no character).
constexpr char16_t kWindows1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
// What is read from the file at a time.
constexpr qint64 kCsvPiece = qint64(1) << 20;
// A value longer than this is no cell of a workbook (a spreadsheet's cell holds 32,767 characters).
constexpr qsizetype kMaxCsvValue = qsizetype(1) << 20;

QString fromWindows1252(QByteArrayView data) {
    QString text(data.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        const char16_t mapped = byte >= 0x80 && byte < 0xA0 ? kWindows1252[byte - 0x80] : char16_t(byte);
        *out++ = QChar(mapped ? mapped : char16_t(byte));
    }
    return text;
}

// What one look at all of a file's bytes tells: how its text is written and which separator its header line uses
// (the more frequent of ";" and "," outside quotes, ";" when it has neither). The characters that decide the
// separator are the same byte in UTF-8 and in Windows-1252.
class Survey {
public:
    void add(QByteArrayView bytes) {
        if (m_first) {
            m_first = false;
            m_utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
            m_byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
        }
        m_nul = m_nul || std::memchr(bytes.data(), 0, size_t(bytes.size())) != nullptr;
        if (m_utf8) {
            m_decoder.decode(bytes);
            m_utf8 = !m_decoder.hasError();
        }
        for (qsizetype i = 0; i < bytes.size() && !m_headerEnded; ++i) {
            const char c = bytes.at(i);
            if (c == '"')
                m_quoted = !m_quoted;
            else if (!m_quoted && (c == '\n' || c == '\r'))
                m_headerEnded = true;
            else if (!m_quoted && c == ';')
                ++m_semicolons;
            else if (!m_quoted && c == ',')
                ++m_commas;
        }
    }
    // Why the text cannot be read; empty when it can.
    QString refusal(const QString& path) const {
        if (m_utf16)
            return QStringLiteral("%1 is written in UTF-16, which is not read: save it as UTF-8 or Windows-1252")
                .arg(path);
        if (m_nul)
            return QStringLiteral("%1 holds NUL characters, as UTF-16 does: it is not written in UTF-8 or "
                                  "Windows-1252, which are the encodings read")
                .arg(path);
        return QString();
    }
    bool byteOrderMark() const { return m_byteOrderMark; }
    bool utf8() const { return m_utf8 || m_byteOrderMark; }
    QChar separator() const { return m_commas > m_semicolons ? QLatin1Char(',') : QLatin1Char(';'); }

private:
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    bool m_first = true;
    bool m_utf16 = false;
    bool m_byteOrderMark = false;
    bool m_nul = false;
    bool m_utf8 = true;
    bool m_quoted = false;
    bool m_headerEnded = false;
    qsizetype m_semicolons = 0;
    qsizetype m_commas = 0;
};

// The fields of the text as it comes, piece by piece, into the workbook; only what the workbook keeps is gathered.
class CsvParser {
public:
    CsvParser(Workbook& into, QChar separator) : m_into(into), m_separator(separator) { m_keep = m_into.keeps(1, 1); }

    // False once the workbook wants nothing more: row 1 was all it wanted, or what it holds passed its bound.
    bool add(QStringView text) {
        for (const QChar c : text)
            if (!take(c))
                return false;
        return true;
    }
    // The last line, without its line break.
    void finish() {
        if (m_stopped)
            return;
        m_quoted = false;
        if (m_rowStarted || !m_field.isEmpty())
            endField();
    }
    // A value too long to be a cell's.
    bool tooLong() const { return m_tooLong; }

private:
    bool take(QChar c) {
        if (m_afterCarriageReturn) {
            m_afterCarriageReturn = false;
            if (c == QLatin1Char('\n'))
                return true;
        }
        if (m_quoteInQuotes) {
            m_quoteInQuotes = false;
            if (c == QLatin1Char('"'))
                return append(c); // a doubled quote
            m_quoted = false;
        }
        if (m_quoted) {
            if (c == QLatin1Char('"'))
                m_quoteInQuotes = true;
            else
                return append(c);
        } else if (c == QLatin1Char('"')) {
            m_quoted = true;
            m_rowStarted = true;
        } else if (c == m_separator) {
            if (!endField())
                return false;
            ++m_column;
            m_keep = m_into.keeps(m_row, m_column);
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            m_afterCarriageReturn = c == QLatin1Char('\r');
            return endRow();
        } else {
            m_rowStarted = true;
            return append(c);
        }
        return true;
    }

    bool append(QChar c) {
        if (!m_keep)
            return true;
        if (m_field.size() >= kMaxCsvValue) {
            m_tooLong = true;
            return stop();
        }
        m_field += c;
        return true;
    }

    bool endField() {
        m_rowStarted = true;
        const bool kept = m_into.setText(m_row, m_column, m_field);
        m_field.clear();
        return kept || stop();
    }

    // An empty line is an empty row: it takes its number but uses no cell.
    bool endRow() {
        if ((m_rowStarted || !m_field.isEmpty()) && !endField())
            return false;
        ++m_row;
        m_column = 1;
        m_rowStarted = false;
        if (!m_into.wantsRow(m_row))
            return stop();
        m_keep = m_into.keeps(m_row, m_column);
        return true;
    }

    bool stop() {
        m_stopped = true;
        return false;
    }

    Workbook& m_into;
    const QChar m_separator;
    int m_row = 1;
    int m_column = 1;
    QString m_field;
    bool m_keep = true;
    bool m_quoted = false;        // inside a quoted field
    bool m_quoteInQuotes = false; // a quote inside a quoted field: its end, or the first of a doubled quote
    bool m_afterCarriageReturn = false;
    bool m_rowStarted = false; // the current row holds a field
    bool m_stopped = false;
    bool m_tooLong = false;
};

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
    Survey survey;
    survey.add(data);
    CsvParser parser(into, survey.separator());
    if (parser.add(decode(data)))
        parser.finish();
}

bool read(const QString& path, Workbook& into, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // Read twice, a piece at a time: once to learn how the text is written, then for its fields. What is read stops
    // past the size of the largest sheet read at all, whatever the file system reports.
    QByteArray piece(kCsvPiece, Qt::Uninitialized);
    const auto readPiece = [&]() -> qint64 {
        const qint64 read = file.read(piece.data(), kCsvPiece);
        if (read < 0)
            error = file.errorString();
        return read;
    };
    Survey survey;
    qint64 total = 0;
    for (qint64 read = 0; (read = readPiece()) != 0; total += read) {
        if (read < 0)
            return false;
        if (total + read > ZipPackage::kMaxPartSize) {
            error = QStringLiteral("%1 is larger than a workbook can be (%2)").arg(path, ZipPackage::maxPartSizeText());
            return false;
        }
        survey.add(QByteArrayView(piece.constData(), read));
    }
    error = survey.refusal(path);
    if (!error.isEmpty())
        return false;

    if (!file.seek(survey.byteOrderMark() ? 3 : 0)) {
        error = file.errorString();
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    CsvParser parser(into, survey.separator());
    for (qint64 read = 0; (read = readPiece()) != 0;) {
        if (read < 0)
            return false;
        const QByteArrayView bytes(piece.constData(), read);
        if (!parser.add(survey.utf8() ? QString(utf8.decode(bytes)) : fromWindows1252(bytes))) {
            if (parser.tooLong()) {
                error = QStringLiteral("%1 holds a value of more than %2 characters, longer than a cell of a "
                                       "workbook can be")
                            .arg(path)
                            .arg(kMaxCsvValue);
                return false;
            }
            return true; // the workbook wants no more
        }
    }
    parser.finish();
    return true;
}

} // namespace CsvReader
