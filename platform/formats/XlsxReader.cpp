#include "platform/formats/XlsxReader.h"

#include "platform/formats/SheetCellFormat.h"
#include "platform/formats/WordXml.h"
#include "platform/formats/Workbook.h"
#include "platform/formats/ZipPackage.h"

#include <QDateTime>
#include <QHash>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* kSheetNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

struct Parts {
    QString sheet;
    QString sharedStrings;
    QString styles;
    bool date1904 = false;
};

bool named(const pugi::xml_node& node, const std::string& name) {
    return name == node.name();
}

// Characters that XML cannot carry stand in texts as "_xHHHH_"; "_x005F_" escapes a real underscore.
QString sheetText(const char* raw) {
    QString text = QString::fromUtf8(raw);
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

// The text of a string item (<si> or <is>): its own <t>, or the <t> of each of its runs; phonetic hints left out.
QString itemText(const pugi::xml_node& item, const WordXml::Names& x) {
    const std::string t = x("t"), r = x("r");
    QString text;
    for (pugi::xml_node child : item.children()) {
        if (named(child, t)) {
            text += sheetText(child.child_value());
        } else if (named(child, r)) {
            for (pugi::xml_node part : child.children())
                if (named(part, t))
                    text += sheetText(part.child_value());
        }
    }
    return text;
}

bool readWorkbookPart(const ZipPackage& package, Parts& parts, QString& error) {
    const QString main = WordXml::mainPartOf(package);
    pugi::xml_document workbook;
    if (main.isEmpty() || !WordXml::parse(workbook, package.entry(main))) {
        error = QStringLiteral("the package holds no workbook");
        return false;
    }
    const pugi::xml_node root = workbook.document_element();
    const WordXml::Names x(root, kSheetNamespace, "x");
    const WordXml::Names r(root, WordXml::kRelationshipsNamespace, "r");
    const QString date1904 = QString::fromUtf8(root.child(x("workbookPr").c_str()).attribute("date1904").value());
    parts.date1904 =
        date1904 == QLatin1String("1") || date1904.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    QStringList sheetIds;
    // Names kept while the loops run: a named iteration holds on to the name's text.
    const std::string sheetsName = x("sheets"), sheetName = x("sheet");
    for (pugi::xml_node sheet : root.child(sheetsName.c_str()).children(sheetName.c_str()))
        sheetIds.append(QString::fromUtf8(sheet.attribute(r("id").c_str()).value()));
    if (sheetIds.isEmpty()) {
        error = QStringLiteral("the workbook has no sheet");
        return false;
    }
    int active = root.child(x("bookViews").c_str()).child(x("workbookView").c_str()).attribute("activeTab").as_int(0);
    if (active < 0 || active >= sheetIds.size())
        active = 0;

    pugi::xml_document rels;
    WordXml::parse(rels, package.entry(WordXml::relationshipsPartOf(main)));
    const QString folder = WordXml::folderOf(main);
    for (const QStringList& rel : WordXml::relationshipsIn(rels)) {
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

QStringList readSharedStrings(const QByteArray& data) {
    QStringList strings;
    pugi::xml_document document;
    if (data.isEmpty() || !WordXml::parse(document, data))
        return strings;
    const pugi::xml_node root = document.document_element();
    const WordXml::Names x(root, kSheetNamespace, "x");
    const std::string si = x("si");
    for (pugi::xml_node item : root.children())
        if (named(item, si))
            strings.append(itemText(item, x));
    return strings;
}

// The format of each cell style, by its index: the style's number format, custom or built in.
QList<SheetCellFormat> readCellFormats(const QByteArray& data) {
    QList<SheetCellFormat> formats;
    pugi::xml_document document;
    if (data.isEmpty() || !WordXml::parse(document, data))
        return formats;
    const pugi::xml_node root = document.document_element();
    const WordXml::Names x(root, kSheetNamespace, "x");
    QHash<int, QString> custom;
    const std::string numFmts = x("numFmts"), numFmt = x("numFmt"), cellXfs = x("cellXfs"), xfName = x("xf");
    for (pugi::xml_node f : root.child(numFmts.c_str()).children(numFmt.c_str()))
        custom.insert(f.attribute("numFmtId").as_int(), QString::fromUtf8(f.attribute("formatCode").value()));
    QHash<int, SheetCellFormat> byId;
    for (pugi::xml_node xf : root.child(cellXfs.c_str()).children(xfName.c_str())) {
        const int id = xf.attribute("numFmtId").as_int(0);
        auto found = byId.constFind(id);
        if (found == byId.constEnd())
            found = byId.insert(id, SheetCellFormat(custom.value(id, SheetCellFormat::builtInCode(id))));
        formats.append(*found);
    }
    return formats;
}

// "AB12" → column 28; 0 when the reference holds no column letters.
int columnOf(const char* reference) {
    int column = 0;
    for (const char* c = reference; (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z'); ++c) {
        column = column * 26 + ((*c & ~0x20) - 'A' + 1);
        if (column > Workbook::kColumns)
            return Workbook::kColumns + 1; // past the columns read, however many letters follow
    }
    return column;
}

double numberOf(const char* text, bool* ok) {
    double value = 0;
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    // A cell holds no infinity and no "not a number": such a value stays the text it is.
    *ok = result.ec == std::errc() && result.ptr != text && std::isfinite(value);
    return value;
}

// A date written as such (type "d", ISO 8601) as a serial number of the workbook's count.
double serialOf(const QString& iso, bool date1904) {
    QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDate::fromString(iso, Qt::ISODate).startOfDay();
    const QDateTime origin(date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30), QTime(0, 0));
    moment.setTimeSpec(Qt::UTC);
    QDateTime start = origin;
    start.setTimeSpec(Qt::UTC);
    return double(start.msecsTo(moment)) / 86400000.0;
}

} // namespace

namespace XlsxReader {

bool read(const QString& path, Workbook& into, QString& error) {
    ZipPackage package;
    if (!package.read(path)) {
        error = package.error();
        return false;
    }
    Parts parts;
    if (!readWorkbookPart(package, parts, error))
        return false;
    const QStringList strings = readSharedStrings(package.entry(parts.sharedStrings));
    const QList<SheetCellFormat> formats = readCellFormats(package.entry(parts.styles));
    if (!package.error().isEmpty()) { // a part there but too large or damaged
        error = package.error();
        return false;
    }
    const SheetCellFormat general;

    pugi::xml_document sheet;
    const QByteArray sheetData = package.entry(parts.sheet);
    if (sheetData.isEmpty() && !package.error().isEmpty()) {
        error = package.error();
        return false;
    }
    if (!WordXml::parse(sheet, sheetData)) {
        error = QStringLiteral("%1 is no XML document, or nests deeper than a workbook does").arg(parts.sheet);
        return false;
    }
    const pugi::xml_node root = sheet.document_element();
    const WordXml::Names x(root, kSheetNamespace, "x");
    const std::string rowName = x("row"), cellName = x("c"), valueName = x("v"), inlineName = x("is");
    int rowNumber = 0;
    for (pugi::xml_node row : root.child(x("sheetData").c_str()).children()) {
        if (!named(row, rowName))
            continue;
        rowNumber = row.attribute("r").as_int(rowNumber < Workbook::kRows ? rowNumber + 1 : Workbook::kRows + 1);
        int column = 0;
        for (pugi::xml_node cell : row.children()) {
            if (!named(cell, cellName))
                continue;
            const int written = columnOf(cell.attribute("r").value());
            column = written > 0 ? written : qMin(column, Workbook::kColumns) + 1;
            into.markUsed(rowNumber);
            if (column > Workbook::kColumns)
                continue;
            const int style = cell.attribute("s").as_int(0);
            const SheetCellFormat& format = style >= 0 && style < formats.size() ? formats.at(style) : general;
            const char* type = cell.attribute("t").value();
            const char* value = cell.child(valueName.c_str()).child_value();
            QString text;
            if (std::strcmp(type, "s") == 0) {
                bool ok = false;
                const double index = numberOf(value, &ok);
                if (ok && index >= 0 && index < strings.size())
                    text = format.text(strings.at(qsizetype(index)));
            } else if (std::strcmp(type, "inlineStr") == 0) {
                text = format.text(itemText(cell.child(inlineName.c_str()), x));
            } else if (std::strcmp(type, "str") == 0) {
                text = format.text(sheetText(value));
            } else if (std::strcmp(type, "b") == 0) {
                text = std::strcmp(value, "1") == 0 ? QStringLiteral("WAAR") : QStringLiteral("ONWAAR");
            } else if (std::strcmp(type, "e") == 0) {
                text = QString::fromUtf8(value);
            } else if (std::strcmp(type, "d") == 0) {
                if (*value)
                    text = format.number(serialOf(QString::fromUtf8(value), parts.date1904), parts.date1904);
            } else if (*value) {
                bool ok = false;
                const double number = numberOf(value, &ok);
                text = ok ? format.number(number, parts.date1904) : QString::fromUtf8(value);
            }
            into.setText(rowNumber, column, text);
        }
    }
    return true;
}

} // namespace XlsxReader
