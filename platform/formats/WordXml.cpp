/*
 * Reads XML parts of a package into pugixml documents, writes nodes or whole parts back as
 * unindented UTF-8, and turns relationship targets into part names. parse refuses text that is no
 * XML, has no root element, or nests past kMaxDepth. Names takes the prefix that a part's root
 * binds to a namespace, so qualified names can be built from local ones. mainPartOf reads the
 * package's root relationships, takes the first of type officeDocument and resolves its target
 * from the package root.
 */
#include "platform/formats/WordXml.h"

#include "platform/formats/ZipPackage.h"

#include <QStringList>
#include <algorithm>
#include <cstring>

namespace WordXml {

namespace {
// pugixml calls write once per chunk of output; each chunk is appended to out, which the caller
// owns and which must outlive the writer.
struct ByteWriter : pugi::xml_writer {
    QByteArray* out;
    explicit ByteWriter(QByteArray* o) : out(o) {}
    void write(const void* data, size_t size) override { out->append(static_cast<const char*>(data), qsizetype(size)); }
};
} // namespace

// Elements nested deeper than any document or workbook nests them; the code that walks parts may then recurse.
constexpr int kMaxDepth = 256;

// The depth of the deepest element, walked without recursion; stops counting past the limit.
int depthOf(const pugi::xml_node& root) {
    // The document element counts as depth 0 and its children as 1; text nodes count too. For
    // <a><b/></a> this returns 1.
    int depth = 0, deepest = 0;
    pugi::xml_node node = root.first_child();
    while (node && node != root) {
        if (node.first_child()) {
            node = node.first_child();
            deepest = std::max(deepest, ++depth);
            // Returning as soon as the limit is passed keeps a very deep document from being
            // walked to its end.
            if (deepest > kMaxDepth)
                return deepest;
            continue;
        }
        // Climb until an ancestor has a next sibling, one level less per step; reaching root ends
        // the outer loop.
        while (node && node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node && node != root)
            node = node.next_sibling();
    }
    return deepest;
}

bool parse(pugi::xml_document& document, const QByteArray& data) {
    const pugi::xml_parse_result result = document.load_buffer(
        data.constData(), size_t(data.size()), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    // A buffer that holds only a declaration or comments parses but has no root, and is refused.
    if (!result || !document.document_element())
        return false;
    if (depthOf(document) > kMaxDepth) {
        // Reset so that a caller never works on a document that was refused.
        document.reset();
        return false;
    }
    return true;
}

QByteArray serialize(const pugi::xml_node& node) {
    QByteArray out;
    ByteWriter writer(&out);
    // format_raw adds no indentation or line breaks, so text content is written back unchanged.
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return out;
}

QByteArray serializeDocument(const pugi::xml_document& document) {
    // The declaration is written by hand, with CRLF; format_no_declaration keeps pugixml from
    // adding its own.
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
    ByteWriter writer(&out);
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out;
}

// Without a matching declaration on the root, the usual prefix plus a colon stands. The first
// attribute whose value is ns decides; one of that value that is no xmlns declaration is passed
// over. With xmlns:x set to ns, operator()("body") gives "x:body".
Names::Names(const pugi::xml_node& root, const char* ns, const char* usualPrefix) : m_prefix(usualPrefix) {
    m_prefix += ':';
    for (const pugi::xml_attribute& a : root.attributes()) {
        if (std::strcmp(a.value(), ns) != 0)
            continue;
        const char* name = a.name();
        if (std::strcmp(name, "xmlns") == 0) {
            m_prefix.clear();
            return;
        }
        if (std::strncmp(name, "xmlns:", 6) == 0) {
            m_prefix = std::string(name + 6) + ':';
            return;
        }
    }
}

bool isElement(const pugi::xml_node& node, const std::string& name) {
    return node.type() == pugi::node_element && name == node.name();
}

// Splits at the first colon: "w:p" gives "p", and "p" stays "p".
const char* localName(const char* qualified) {
    const char* colon = std::strchr(qualified, ':');
    return colon ? colon + 1 : qualified;
}

QString folderOf(const QString& partName) {
    const qsizetype slash = partName.lastIndexOf(QLatin1Char('/'));
    // No slash means the part lies at the package root, whose folder is "".
    return slash < 0 ? QString() : partName.left(slash + 1);
}

QString relationshipsPartOf(const QString& partName) {
    // With no slash, lastIndexOf gives -1 and mid(0) takes the whole name: "a.xml" gives
    // "_rels/a.xml.rels".
    return folderOf(partName) + QStringLiteral("_rels/") + partName.mid(partName.lastIndexOf(QLatin1Char('/')) + 1) +
           QStringLiteral(".rels");
}

// A target starting with "/" is taken from the package root and sourceFolder is ignored. Empty
// pieces and "." are dropped, and ".." at the root drops nothing. From "word/", "../media/a.png"
// gives "media/a.png". The result never starts with "/".
QString resolvePartName(const QString& sourceFolder, const QString& target) {
    QStringList parts;
    if (!target.startsWith(QLatin1Char('/')))
        parts = sourceFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& piece : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (piece != QLatin1String(".")) {
            parts.append(piece);
        }
    }
    return parts.join(QLatin1Char('/'));
}

QList<QStringList> relationshipsIn(const pugi::xml_document& rels) {
    QList<QStringList> list;
    // Matched by local name, so any prefix is accepted; a missing attribute gives an empty string.
    for (pugi::xml_node r : rels.document_element().children()) {
        if (std::strcmp(localName(r.name()), "Relationship") != 0)
            continue;
        list.append({QString::fromUtf8(r.attribute("Id").value()), QString::fromUtf8(r.attribute("Type").value()),
                     QString::fromUtf8(r.attribute("Target").value()),
                     QString::fromUtf8(r.attribute("TargetMode").value())});
    }
    return list;
}

bool isRelationshipType(const QString& type, const char* last) {
    // Matching "/" plus last keeps a type ending in, say, "xstyles" from passing for "styles".
    return type.endsWith(QLatin1Char('/') + QLatin1String(last));
}

QString mainPartOf(const ZipPackage& package) {
    pugi::xml_document rels;
    // A root relationships part that does not parse yields no main part.
    if (!parse(rels, package.entry(QStringLiteral("_rels/.rels"))))
        return QString();
    for (const QStringList& r : relationshipsIn(rels)) {
        // Only the first officeDocument relationship counts; its target is resolved from the
        // package root.
        if (isRelationshipType(r.at(1), "officeDocument"))
            return resolvePartName(QString(), r.at(2));
    }
    return QString();
}

} // namespace WordXml
