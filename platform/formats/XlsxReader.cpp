#include "platform/formats/XlsxReader.h"

#include "platform/formats/SheetCellFormat.h"
#include "platform/formats/TextPool.h"
#include "platform/formats/WordXml.h"
#include "platform/formats/Workbook.h"
#include "platform/formats/ZipPackage.h"

#include <QDateTime>
#include <QHash>
#include <QXmlStreamReader>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>

// Every part is read as it inflates, element by element, and only what the workbook keeps stays in memory: a part
// costs what is taken from it, not what it holds.

namespace {

const QString kSheetNamespace = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelationshipsNamespace = QString::fromLatin1(WordXml::kRelationshipsNamespace);
const QString kPackageRelationshipsNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
// Elements nested deeper than any workbook nests them.
constexpr int kXmlMaxDepth = 256;
// The longest stretch of a part without "<" or ">": far more than the longest text a cell holds (32,767
// characters, each written in at most six bytes), so that no single text or tag can take a part's size in memory.
constexpr qint64 kMaxStretch = qint64(1) << 20;
// What is inflated at a time.
constexpr qint64 kXmlPiece = qint64(64) << 10;

// One part of the package, read as a stream of element starts and ends.
class PartReader {
public:
    PartReader(const ZipPackage& package, const QString& part) : m_part(part), m_stream(package.stream(part)) {
        if (!m_stream)
            m_error = package.error().isEmpty() ? QStringLiteral("%1 is missing").arg(part) : package.error();
    }

    // Moves to the next start or end of an element; false at the end of the part or on a fault.
    bool next() {
        while (m_error.isEmpty() && !m_ended) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                if (++m_depth > kXmlMaxDepth) {
                    m_error = QStringLiteral("%1 nests deeper than a workbook does").arg(m_part);
                    return false;
                }
                m_attributes = m_xml.attributes();
                m_rootSeen = true;
                return true;
            case QXmlStreamReader::EndElement:
                --m_depth;
                return true;
            case QXmlStreamReader::Characters:
                if (m_collecting)
                    m_text += m_xml.text();
                break;
            case QXmlStreamReader::EndDocument:
                m_ended = true;
                break;
            case QXmlStreamReader::Invalid:
                if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && (feed() || m_ended))
                    break;
                if (m_error.isEmpty() && !damaged())
                    m_error = QStringLiteral("%1 is no XML document: %2 (line %3)")
                                  .arg(m_part, m_xml.errorString())
                                  .arg(m_xml.lineNumber());
                break;
            default:
                break;
            }
        }
        return false;
    }

    // Depth of the element just started or ended (the root is 1 when started, 0 when ended).
    int depth() const { return m_depth; }
    bool isStart(const char* local, const QString& ns = kSheetNamespace) const {
        return m_xml.isStartElement() && m_xml.name() == QLatin1StringView(local) && m_xml.namespaceUri() == ns;
    }
    bool isStart() const { return m_xml.isStartElement(); }
    QStringView attribute(const char* name) const { return m_attributes.value(QLatin1StringView(name)); }
    QStringView attribute(const QString& ns, const char* name) const {
        return m_attributes.value(ns, QLatin1StringView(name));
    }

    // Past the element just started, up to its end.
    void skip() {
        const int depth = m_depth;
        while (next())
            if (m_depth < depth)
                return;
    }
    // The text of the element just started, the text of elements in it included, up to its end.
    QString elementText() {
        m_text.clear();
        m_collecting = true;
        skip();
        m_collecting = false;
        return std::move(m_text);
    }

    // False, with the reason, when the part could not be read to its end.
    bool finish(QString& error) {
        if (m_error.isEmpty())
            return true;
        error = m_error;
        return false;
    }

private:
    // Hands the parser the next piece of the part; false at its end or on a fault.
    bool feed() {
        if (!m_stream)
            return false;
        QByteArray piece(kXmlPiece, Qt::Uninitialized);
        const qint64 read = m_stream->read(piece.data(), kXmlPiece);
        if (read < 0) {
            m_error = m_stream->error();
            return false;
        }
        if (read == 0) {
            // A part may end with nothing after its root element's end.
            m_ended = m_depth == 0 && m_rootSeen;
            return false;
        }
        piece.resize(read);
        for (const char c : piece) {
            m_stretch = c == '<' || c == '>' ? 0 : m_stretch + 1;
            if (m_stretch > kMaxStretch) {
                m_error = QStringLiteral("%1 holds a text or a tag longer than a workbook does").arg(m_part);
                return false;
            }
        }
        m_xml.addData(piece);
        return true;
    }

    // Text that is no XML may be a part that holds another size than it declares: that is what the user is told.
    bool damaged() {
        char next = 0;
        if (!m_stream || m_stream->read(&next, 1) >= 0)
            return false;
        m_error = m_stream->error();
        return true;
    }

    QString m_part;
    std::unique_ptr<ZipEntryStream> m_stream;
    QXmlStreamReader m_xml;
    QXmlStreamAttributes m_attributes;
    QString m_error;
    QString m_text;
    bool m_collecting = false;
    bool m_rootSeen = false;
    bool m_ended = false;
    qint64 m_stretch = 0;
    int m_depth = 0;
};

struct Parts {
    QString sheet;
    QString sharedStrings;
    QString styles;
    bool date1904 = false;
};

// Characters that XML cannot carry stand in texts as "_xHHHH_"; "_x005F_" escapes a real underscore.
QString sheetText(QString text) {
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('_') && i + 6 < text.size() && text.at(i + 1) == QLatin1Char('x') &&
            text.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 6;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

// The text of the string item (<si> or <is>) just started: its own <t>, or the <t> of each of its runs; phonetic
// hints left out.
QString itemText(PartReader& r) {
    const int item = r.depth();
    QString text;
    while (r.next() && r.depth() >= item) {
        if (!r.isStart())
            continue;
        if (r.isStart("t"))
            text += sheetText(r.elementText());
        else if (!(r.depth() == item + 1 && r.isStart("r")))
            r.skip();
    }
    return text;
}

// The relationships of a part, each as id, type and target.
bool readRelationships(const ZipPackage& package, const QString& part, QList<QStringList>& rels, QString& error) {
    PartReader r(package, part);
    while (r.next())
        if (r.depth() == 2 && r.isStart("Relationship", kPackageRelationshipsNamespace))
            rels.append(
                {r.attribute("Id").toString(), r.attribute("Type").toString(), r.attribute("Target").toString()});
    return r.finish(error);
}

bool readWorkbookPart(const ZipPackage& package, Parts& parts, QString& error) {
    QList<QStringList> rels;
    if (!package.contains(QStringLiteral("_rels/.rels"))) {
        error = QStringLiteral("the package holds no workbook");
        return false;
    }
    if (!readRelationships(package, QStringLiteral("_rels/.rels"), rels, error))
        return false;
    QString main;
    for (const QStringList& rel : rels)
        if (main.isEmpty() && WordXml::isRelationshipType(rel.at(1), "officeDocument"))
            main = WordXml::resolvePartName(QString(), rel.at(2));
    if (main.isEmpty() || !package.contains(main)) {
        error = QStringLiteral("the package holds no workbook");
        return false;
    }

    QStringList sheetIds;
    int active = -1;
    PartReader workbook(package, main);
    while (workbook.next()) {
        if (!workbook.isStart())
            continue;
        if (workbook.depth() == 1 && !workbook.isStart("workbook")) {
            error = QStringLiteral("the package holds no workbook");
            return false;
        }
        if (workbook.isStart("workbookPr")) {
            const QStringView date1904 = workbook.attribute("date1904");
            parts.date1904 =
                date1904 == QLatin1String("1") || date1904.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        } else if (workbook.depth() == 3 && workbook.isStart("sheet")) {
            sheetIds.append(workbook.attribute(kRelationshipsNamespace, "id").toString());
        } else if (workbook.depth() == 3 && workbook.isStart("workbookView") && active < 0) {
            active = workbook.attribute("activeTab").toInt();
        }
    }
    if (!workbook.finish(error))
        return false;
    if (sheetIds.isEmpty()) {
        error = QStringLiteral("the workbook has no sheet");
        return false;
    }
    if (active < 0 || active >= sheetIds.size())
        active = 0;

    rels.clear();
    const QString relsPart = WordXml::relationshipsPartOf(main);
    if (package.contains(relsPart) && !readRelationships(package, relsPart, rels, error))
        return false;
    const QString folder = WordXml::folderOf(main);
    for (const QStringList& rel : rels) {
        const QString target = WordXml::resolvePartName(folder, rel.at(2));
        if (rel.at(0) == sheetIds.at(active))
            parts.sheet = target;
        else if (WordXml::isRelationshipType(rel.at(1), "sharedStrings"))
            parts.sharedStrings = target;
        else if (WordXml::isRelationshipType(rel.at(1), "styles"))
            parts.styles = target;
    }
    if (parts.sheet.isEmpty() || !package.contains(parts.sheet)) {
        error = QStringLiteral("the workbook's active sheet is missing");
        return false;
    }
    return true;
}

// The workbook's shared texts, by their index.
class SharedTexts {
public:
    bool read(const ZipPackage& package, const QString& part, Workbook& into, QString& error) {
        PartReader r(package, part);
        while (r.next()) {
            if (r.depth() != 2 || !r.isStart())
                continue;
            if (!r.isStart("si")) {
                r.skip();
                continue;
            }
            const QString text = itemText(r);
            if (!into.hold(qint64(sizeof(TextPool::Ref)) + text.size() * qint64(sizeof(QChar))))
                return false;
            m_refs.push_back(m_pool.add(text));
        }
        return r.finish(error);
    }
    qsizetype size() const { return qsizetype(m_refs.size()); }
    QString at(qsizetype index) const { return m_pool.text(m_refs.at(size_t(index))); }

private:
    TextPool m_pool;
    std::deque<TextPool::Ref> m_refs;
};

// The format of each cell style, by its index: the style's number format, custom or built in. A format's pieces
// take about this much per character of its code.
constexpr qint64 kFormatBytesPerCharacter = 64;

bool readCellFormats(const ZipPackage& package, const QString& part, Workbook& into, QList<SheetCellFormat>& formats,
                     QString& error) {
    QHash<int, QString> custom;
    QList<int> styleFormats;
    PartReader r(package, part);
    while (r.next()) {
        if (!r.isStart())
            continue;
        if (r.depth() == 2 && !r.isStart("numFmts") && !r.isStart("cellXfs")) {
            r.skip();
        } else if (r.depth() == 3 && r.isStart("numFmt")) {
            const QString code = r.attribute("formatCode").toString();
            if (!into.hold(code.size() * qint64(sizeof(QChar))))
                return false;
            custom.insert(r.attribute("numFmtId").toInt(), code);
        } else if (r.depth() == 3 && r.isStart("xf")) {
            if (!into.hold(qint64(sizeof(SheetCellFormat))))
                return false;
            styleFormats.append(r.attribute("numFmtId").toInt());
        }
    }
    if (!r.finish(error))
        return false;
    QHash<int, SheetCellFormat> byId;
    for (const int id : styleFormats) {
        auto found = byId.constFind(id);
        if (found == byId.constEnd()) {
            const QString code = custom.value(id, SheetCellFormat::builtInCode(id));
            if (!into.hold(code.size() * kFormatBytesPerCharacter))
                return false;
            found = byId.insert(id, SheetCellFormat(code));
        }
        formats.append(*found);
    }
    return true;
}

// "AB12" → column 28; 0 when the reference holds no column letters.
int columnOf(QStringView reference) {
    int column = 0;
    for (const QChar c : reference) {
        const char16_t u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')))
            break;
        column = column * 26 + ((u & ~0x20) - 'A' + 1);
        if (column > Workbook::kColumns)
            return Workbook::kColumns + 1; // past the columns read, however many letters follow
    }
    return column;
}

// A value written as a number, the whole of it; a cell holds no infinity and no "not a number".
std::optional<double> numberOf(QStringView text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A date written as such (type "d", ISO 8601) as a serial number of the workbook's count; none for a text that is
// no date, or a date the count does not hold.
std::optional<double> serialOf(const QString& iso, bool date1904) {
    QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDate::fromString(iso, Qt::ISODate).startOfDay();
    const QDate first = date1904 ? QDate(1904, 1, 1) : QDate(1900, 1, 1);
    if (!moment.isValid() || moment.date() < first || moment.date().year() > 9999)
        return std::nullopt;
    const QDateTime origin(date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    moment.setTimeSpec(Qt::UTC);
    return double(origin.msecsTo(moment)) / 86400000.0;
}

enum class SheetCellType { Number, Shared, Inline, Formula, Boolean, Error, Date };

SheetCellType typeOf(QStringView t) {
    if (t == QLatin1String("s"))
        return SheetCellType::Shared;
    if (t == QLatin1String("inlineStr"))
        return SheetCellType::Inline;
    if (t == QLatin1String("str"))
        return SheetCellType::Formula;
    if (t == QLatin1String("b"))
        return SheetCellType::Boolean;
    if (t == QLatin1String("e"))
        return SheetCellType::Error;
    if (t == QLatin1String("d"))
        return SheetCellType::Date;
    return SheetCellType::Number;
}

struct SheetCell {
    SheetCellType type = SheetCellType::Number;
    QString value;      // of <v>
    QString inlineText; // of <is>
    int style = 0;
};

// The text a cell shows. A value that is not what its type says stays the text it is.
QString shownText(const SheetCell& cell, const SharedTexts& strings, const SheetCellFormat& format, bool date1904) {
    switch (cell.type) {
    case SheetCellType::Shared: {
        const std::optional<double> index = numberOf(cell.value);
        return index && *index >= 0 && *index < double(strings.size()) && *index == std::floor(*index)
                   ? format.text(strings.at(qsizetype(*index)))
                   : QString();
    }
    case SheetCellType::Inline:
        return format.text(cell.inlineText);
    case SheetCellType::Formula:
        return format.text(sheetText(cell.value));
    case SheetCellType::Boolean:
        return cell.value == QLatin1String("1") ? QStringLiteral("WAAR") : QStringLiteral("ONWAAR");
    case SheetCellType::Error:
        return cell.value;
    case SheetCellType::Date: {
        const std::optional<double> serial = serialOf(cell.value, date1904);
        return serial ? format.number(*serial, date1904) : cell.value;
    }
    case SheetCellType::Number:
        break;
    }
    const std::optional<double> number = numberOf(cell.value);
    return number ? format.number(*number, date1904) : cell.value;
}

// The cells of the sheet's rows, as the workbook asks for them.
bool readSheet(const ZipPackage& package, const Parts& parts, const SharedTexts& strings,
               const QList<SheetCellFormat>& formats, Workbook& into, QString& error) {
    const SheetCellFormat general;
    PartReader r(package, parts.sheet);
    int rowNumber = 0;
    int column = 0;
    while (r.next()) {
        if (!r.isStart())
            continue;
        const int depth = r.depth();
        if (depth == 1) { // worksheet
            continue;
        } else if (depth == 2) { // worksheet > sheetData
            if (!r.isStart("sheetData"))
                r.skip();
        } else if (depth == 3) { // sheetData > row
            if (!r.isStart("row")) {
                r.skip();
                continue;
            }
            bool ok = false;
            const qint64 written = r.attribute("r").toLongLong(&ok);
            rowNumber = ok ? int(qBound(qint64(0), written, qint64(std::numeric_limits<int>::max())))
                           : (rowNumber < Workbook::kRows ? rowNumber + 1 : Workbook::kRows + 1);
            column = 0;
            if (!into.wantsRow(rowNumber))
                return true;
        } else if (depth == 4) { // row > c
            if (!r.isStart("c")) {
                r.skip();
                continue;
            }
            const int reference = columnOf(r.attribute("r"));
            column = reference > 0 ? reference : qMin(column, Workbook::kColumns) + 1;
            into.markUsed(rowNumber);
            if (!into.keeps(rowNumber, column)) {
                r.skip();
                continue;
            }
            SheetCell cell;
            cell.type = typeOf(r.attribute("t"));
            cell.style = r.attribute("s").toInt();
            while (r.next() && r.depth() >= depth) {
                if (r.isStart("v"))
                    cell.value = r.elementText();
                else if (r.isStart("is"))
                    cell.inlineText = itemText(r);
                else if (r.isStart())
                    r.skip();
            }
            const SheetCellFormat& format =
                cell.style >= 0 && cell.style < formats.size() ? formats.at(cell.style) : general;
            if (!into.setText(rowNumber, column, shownText(cell, strings, format, parts.date1904)))
                return false;
        } else {
            r.skip();
        }
    }
    return r.finish(error);
}

} // namespace

namespace XlsxReader {

bool read(const QString& path, Workbook& into, QString& error) {
    ZipPackage package;
    if (!package.read(path)) {
        error = package.error();
        return false;
    }
    // A part that the workbook names but that cannot be read refuses the workbook: without it, cells would show
    // something else than they hold.
    const auto failed = [&](const QString& reason) {
        if (!reason.isEmpty())
            error = reason.startsWith(path) ? reason : QStringLiteral("%1: %2").arg(path, reason);
        return false;
    };
    Parts parts;
    if (!readWorkbookPart(package, parts, error))
        return failed(error);
    QList<SheetCellFormat> formats;
    if (!parts.styles.isEmpty() && !readCellFormats(package, parts.styles, into, formats, error))
        return failed(error);
    SharedTexts strings;
    if (!parts.sharedStrings.isEmpty() && !strings.read(package, parts.sharedStrings, into, error))
        return failed(error);
    if (!readSheet(package, parts, strings, formats, into, error))
        return failed(error);
    return true;
}

} // namespace XlsxReader
