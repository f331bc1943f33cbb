#include "platform/formats/XlsxReader.h"

#include "platform/formats/CompoundFile.h"
#include "platform/formats/SheetCellFormat.h"
#include "platform/formats/TextPool.h"
#include "platform/formats/WordXml.h"
#include "platform/formats/Workbook.h"
#include "platform/formats/ZipPackage.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <expat.h>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Every part is read as it inflates, element by element, and only what the workbook keeps stays in memory: a part
// costs what is taken from it, not what it holds.

namespace {

QString utf8Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// A whole number as written; 0 for anything else, as a spreadsheet takes a missing or damaged number.
qint64 numberIn(std::string_view text) {
    qint64 value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

constexpr std::string_view kSheetNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationshipsNamespace = WordXml::kRelationshipsNamespace;
constexpr std::string_view kPackageRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
// Between a name's namespace and its local part, as the parser hands them over: no namespace holds a blank.
constexpr char kNamespaceEnd = ' ';
// Elements nested deeper than any workbook nests them.
constexpr int kXmlMaxDepth = 256;
// The longest stretch of a part without "<" or ">": far more than the longest text a cell holds (32,767
// characters, each written in at most six bytes), so that no single text or tag can take a part's size in memory.
constexpr qint64 kMaxStretch = qint64(1) << 20;
// What is inflated and parsed at a time.
constexpr int kXmlPiece = 64 << 10;

// One part of the package, read as a stream of element starts and ends. The parser takes the part a piece at a
// time; what one piece holds is kept until it has been gone through.
class PartReader {
public:
    PartReader(const ZipPackage& package, const QString& part)
        : m_part(part), m_stream(package.stream(part)), m_parser(XML_ParserCreateNS(nullptr, kNamespaceEnd)) {
        if (!m_stream)
            m_error = package.error().isEmpty() ? QStringLiteral("%1 is missing").arg(part) : package.error();
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &PartReader::started, &PartReader::ended);
        XML_SetCharacterDataHandler(m_parser, &PartReader::characters);
        XML_SetStartDoctypeDeclHandler(m_parser, &PartReader::doctype);
    }
    ~PartReader() { XML_ParserFree(m_parser); }
    PartReader(const PartReader&) = delete;
    PartReader& operator=(const PartReader&) = delete;

    // Moves to the next start or end of an element; false at the end of the part or on a fault.
    bool next() {
        for (;;) {
            while (++m_at < qsizetype(m_events.size())) {
                const Event& e = m_events[size_t(m_at)];
                if (e.kind != Event::Text)
                    return true;
                if (m_collecting)
                    m_text.append(m_chars.data() + e.begin, e.end - e.begin);
            }
            if (!feed())
                return false;
        }
    }

    // Depth of the element just started or ended (the root is 1 when started, 0 when ended).
    int depth() const { return current().depth; }
    bool isStart() const { return current().kind == Event::Start; }
    bool isStart(std::string_view local, std::string_view ns = kSheetNamespace) const {
        return isStart() && named(m_names[size_t(current().name)], ns, local);
    }
    // An attribute of the element just started, as written; empty when it has none.
    std::string_view attribute(std::string_view local, std::string_view ns = std::string_view()) const {
        for (int a = current().begin; a < current().end; ++a) {
            const Attribute& attribute = m_attributes[size_t(a)];
            if (named(m_names[size_t(attribute.name)], ns, local))
                return std::string_view(m_chars).substr(size_t(attribute.begin),
                                                        size_t(attribute.end - attribute.begin));
        }
        return std::string_view();
    }

    // Past the element just started, up to its end.
    void skip() {
        const int depth = current().depth;
        while (next())
            if (current().depth < depth)
                return;
    }
    // The text of the element just started, the text of elements in it included, up to its end: as written
    // (UTF-8), and as a text.
    std::string elementBytes() {
        m_text.clear();
        m_collecting = true;
        skip();
        m_collecting = false;
        return std::move(m_text);
    }
    QString elementText() { return utf8Text(elementBytes()); }

    // False, with the reason, when the part could not be read to its end.
    bool finish(QString& error) {
        if (m_error.isEmpty())
            return true;
        error = m_error;
        return false;
    }

private:
    struct Event {
        enum Kind : quint8 { Start, End, Text } kind;
        int depth;
        int name;       // Start, End: the element's in m_names
        int begin, end; // Start: its attributes in m_attributes; Text: its characters in m_chars
    };
    struct Attribute {
        int name;
        int begin, end; // the value in m_chars
    };

    // A name as the parser gives it: the namespace, a blank and the local part; the local part alone without one.
    static bool named(std::string_view name, std::string_view ns, std::string_view local) {
        if (ns.empty())
            return name == local;
        return name.size() == ns.size() + 1 + local.size() && name[ns.size()] == kNamespaceEnd &&
               name.ends_with(local) && name.starts_with(ns);
    }
    const Event& current() const {
        static const Event none{Event::Text, 0, 0, 0, 0};
        return m_at >= 0 && m_at < qsizetype(m_events.size()) ? m_events[size_t(m_at)] : none;
    }
    // A part uses few names, over and over: each is kept once.
    int nameOf(const char* name) {
        const std::string_view wanted(name);
        const auto found = m_nameIds.find(wanted);
        if (found != m_nameIds.end())
            return found->second;
        m_names.emplace_back(wanted);
        m_nameIds.emplace(m_names.back(), int(m_names.size()) - 1);
        return int(m_names.size()) - 1;
    }
    int keep(const char* text, size_t length) {
        m_chars.append(text, length);
        return int(m_chars.size());
    }

    static void XMLCALL started(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* self = static_cast<PartReader*>(data);
        if (++self->m_depth > kXmlMaxDepth) {
            self->abort(QStringLiteral("%1 nests deeper than a workbook does").arg(self->m_part));
            return;
        }
        Event e{Event::Start, self->m_depth, self->nameOf(name), int(self->m_attributes.size()), 0};
        for (const XML_Char** a = attributes; *a; a += 2) {
            const int begin = int(self->m_chars.size());
            self->m_attributes.push_back({self->nameOf(a[0]), begin, self->keep(a[1], std::strlen(a[1]))});
        }
        e.end = int(self->m_attributes.size());
        self->m_events.push_back(e);
    }
    // An end is known by its depth alone.
    static void XMLCALL ended(void* data, const XML_Char*) {
        auto* self = static_cast<PartReader*>(data);
        self->m_events.push_back({Event::End, --self->m_depth, -1, 0, 0});
    }
    static void XMLCALL characters(void* data, const XML_Char* text, int length) {
        auto* self = static_cast<PartReader*>(data);
        if (!self->m_events.empty() && self->m_events.back().kind == Event::Text &&
            self->m_events.back().end == int(self->m_chars.size())) {
            self->m_events.back().end = self->keep(text, size_t(length));
            return;
        }
        const int begin = int(self->m_chars.size());
        self->m_events.push_back({Event::Text, self->m_depth, 0, begin, self->keep(text, size_t(length))});
    }
    // A workbook's parts declare no document type, and so no entities of their own.
    static void XMLCALL doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        auto* self = static_cast<PartReader*>(data);
        self->abort(QStringLiteral("%1 declares a document type, which no workbook part does").arg(self->m_part));
    }
    void abort(const QString& reason) {
        if (m_error.isEmpty())
            m_error = reason;
        XML_StopParser(m_parser, XML_FALSE);
    }

    // Parses the next piece of the part; false at its end or on a fault.
    bool feed() {
        m_events.clear();
        m_attributes.clear();
        m_chars.clear();
        m_at = -1;
        if (!m_error.isEmpty() || !m_stream || m_finished)
            return false;
        void* buffer = XML_GetBuffer(m_parser, kXmlPiece);
        if (!buffer) {
            m_error = QStringLiteral("%1 cannot be read: out of memory").arg(m_part);
            return false;
        }
        const qint64 read = m_stream->read(static_cast<char*>(buffer), kXmlPiece);
        if (read < 0) {
            m_error = m_stream->error();
            return false;
        }
        for (const char c : std::string_view(static_cast<const char*>(buffer), size_t(read))) {
            m_stretch = c == '<' || c == '>' ? 0 : m_stretch + 1;
            if (m_stretch > kMaxStretch) {
                m_error = QStringLiteral("%1 holds a text or a tag longer than a workbook does").arg(m_part);
                return false;
            }
        }
        m_finished = read == 0;
        if (XML_ParseBuffer(m_parser, int(read), m_finished) != XML_STATUS_OK) {
            if (m_error.isEmpty() && !damaged())
                m_error = QStringLiteral("%1 is no XML document: %2 (line %3)")
                              .arg(m_part, QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(m_parser))))
                              .arg(XML_GetCurrentLineNumber(m_parser));
            return false;
        }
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
    XML_Parser m_parser;
    std::vector<Event> m_events; // of the piece parsed last
    std::vector<Attribute> m_attributes;
    std::string m_chars;
    qsizetype m_at = -1;             // the event gone through last
    std::deque<std::string> m_names; // where they stay, for m_nameIds to refer to
    std::unordered_map<std::string_view, int> m_nameIds;
    std::string m_text;
    bool m_collecting = false;
    bool m_finished = false;
    qint64 m_stretch = 0;
    QString m_error;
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
            rels.append({utf8Text(r.attribute("Id")), utf8Text(r.attribute("Type")), utf8Text(r.attribute("Target"))});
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
            const QString date1904 = utf8Text(workbook.attribute("date1904"));
            parts.date1904 =
                date1904 == QLatin1String("1") || date1904.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        } else if (workbook.depth() == 3 && workbook.isStart("sheet")) {
            sheetIds.append(utf8Text(workbook.attribute("id", kRelationshipsNamespace)));
        } else if (workbook.depth() == 3 && workbook.isStart("workbookView") && active < 0) {
            active = int(numberIn(workbook.attribute("activeTab")));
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
            qint64 taken = sizeof(TextPool::Ref);
            m_refs.push_back(m_pool.add(itemText(r), taken));
            if (!into.hold(taken))
                return false;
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
            const QString code = utf8Text(r.attribute("formatCode"));
            if (!into.hold(code.size() * qint64(sizeof(QChar))))
                return false;
            custom.insert(int(numberIn(r.attribute("numFmtId"))), code);
        } else if (r.depth() == 3 && r.isStart("xf")) {
            if (!into.hold(qint64(sizeof(SheetCellFormat))))
                return false;
            styleFormats.append(int(numberIn(r.attribute("numFmtId"))));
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
int columnOf(std::string_view reference) {
    int column = 0;
    for (const char u : reference) {
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')))
            break;
        column = column * 26 + ((u & ~0x20) - 'A' + 1);
        if (column > Workbook::kColumns)
            return Workbook::kColumns + 1; // past the columns read, however many letters follow
    }
    return column;
}

// A value written as a number, the whole of it; a cell holds no infinity and no "not a number".
std::optional<double> numberOf(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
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

SheetCellType typeOf(std::string_view t) {
    if (t == "s")
        return SheetCellType::Shared;
    if (t == "inlineStr")
        return SheetCellType::Inline;
    if (t == "str")
        return SheetCellType::Formula;
    if (t == "b")
        return SheetCellType::Boolean;
    if (t == "e")
        return SheetCellType::Error;
    if (t == "d")
        return SheetCellType::Date;
    return SheetCellType::Number;
}

struct SheetCell {
    SheetCellType type = SheetCellType::Number;
    std::string value;  // of <v>, as written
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
        return format.text(sheetText(utf8Text(cell.value)));
    case SheetCellType::Boolean:
        return cell.value == "1" ? QStringLiteral("WAAR") : QStringLiteral("ONWAAR");
    case SheetCellType::Error:
        return utf8Text(cell.value);
    case SheetCellType::Date: {
        const std::optional<double> serial = serialOf(utf8Text(cell.value), date1904);
        return serial ? format.number(*serial, date1904) : utf8Text(cell.value);
    }
    case SheetCellType::Number:
        break;
    }
    const std::optional<double> number = numberOf(cell.value);
    return number ? format.number(*number, date1904) : utf8Text(cell.value);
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
            const std::string_view written = r.attribute("r");
            qint64 number = 0;
            const auto [end, ec] = std::from_chars(written.data(), written.data() + written.size(), number);
            rowNumber = ec == std::errc() && end == written.data() + written.size() && !written.empty()
                            ? int(qBound(qint64(0), number, qint64(std::numeric_limits<int>::max())))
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
            cell.style = int(numberIn(r.attribute("s")));
            while (r.next() && r.depth() >= depth) {
                if (r.isStart("v"))
                    cell.value = r.elementBytes();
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

bool isProtected(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.peek(8).startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return false;
    return CompoundFile::holds(file.read(ZipPackage::kMaxPartSize), QStringLiteral("EncryptedPackage"));
}

} // namespace

namespace XlsxReader {

bool read(const QString& path, Workbook& into, QString& error) {
    ZipPackage package;
    if (!package.read(path)) {
        // A workbook saved with a password is no zip package but a compound file that holds it encrypted.
        error = isProtected(path) ? Workbook::protectedText(path) : package.error();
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
