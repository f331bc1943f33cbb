/*
 * Loads a word-processing package and prepares it for merging. load() resets the object, reads the
 * package, then finds the main part, its relationships and the content types. It then prepares the
 * body, which also prepares the headers and footers, then the settings, and finally collects the
 * ids already in use. The body is cut into a head, the text of one letter with slots, the section
 * end and a tail, so the writer can emit letters without parsing again. The relationships and
 * content types are split at their end, so that new entries can go between head and tail.
 */
#include "platform/formats/DocxTemplate.h"

#include "platform/formats/WordXml.h"

#include <QRegularExpression>
#include <cstring>
#include <vector>

namespace {

// Marks where a split text is cut in two; not one of the slot markers.
const QByteArray kCut("\xEE\x80\x80"
                      "cut"
                      "\xEE\x80\x81");

const char* const kTemplateType = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
const char* const kDocumentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
const char* const kMacroTemplateType = "application/vnd.ms-word.template.macroEnabledTemplate.main+xml";
const char* const kMacroDocumentType = "application/vnd.ms-word.document.macroEnabled.main+xml";

// Serializes the document with a cut mark as the last child of `node`, and splits the text there.
void splitAtEnd(const pugi::xml_document& document, pugi::xml_node node, QByteArray& head, QByteArray& tail) {
    // The mark is added as text inside `node`, so it serializes just before the node's closing
    // tag, and an empty node cannot become self-closing. The head ends where the mark begins and
    // the tail starts with the closing tag. The mark itself is dropped.
    node.append_child(pugi::node_pcdata).set_value(kCut.constData());
    const QByteArray text = WordXml::serializeDocument(document);
    const qsizetype at = text.indexOf(kCut);
    head = text.left(at);
    tail = text.mid(at + kCut.size());
}

// The sections' properties in document order: in a paragraph's properties, and the body's own at its end.
void collectSections(pugi::xml_node node, const std::string& sectPr, const std::string& pPr, const std::string& body,
                     std::vector<pugi::xml_node>& sections) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // A sectPr counts as a section only as a direct child of a paragraph's properties or of
        // the body. One under any other parent is not collected, but its children are still
        // searched.
        if (WordXml::isElement(child, sectPr) && (WordXml::isElement(node, pPr) || WordXml::isElement(node, body)))
            sections.push_back(child);
        else
            collectSections(child, sectPr, pPr, body, sections);
    }
}

// Every letter begins on a new page: the section's start type, in its place among the properties.
void startOnNewPage(pugi::xml_node section, const WordXml::Names& w) {
    const std::string type = w("type");
    pugi::xml_node existing = section.child(type.c_str());
    if (!existing) {
        pugi::xml_node after;
        // The start type belongs after the last headerReference, footerReference, footnotePr or
        // endnotePr, else first. For example, with headerReference, footerReference and pgSz, it
        // goes between footerReference and pgSz.
        for (pugi::xml_node child : section.children()) {
            const char* local = WordXml::localName(child.name());
            if (std::strcmp(local, "headerReference") == 0 || std::strcmp(local, "footerReference") == 0 ||
                std::strcmp(local, "footnotePr") == 0 || std::strcmp(local, "endnotePr") == 0)
                after = child;
        }
        existing = after ? section.insert_child_after(type.c_str(), after) : section.prepend_child(type.c_str());
    }
    pugi::xml_attribute value = existing.attribute(w("val").c_str());
    if (!value)
        value = existing.append_attribute(w("val").c_str());
    // An existing start type, such as a continuous one, is overwritten as well.
    value.set_value("nextPage");
}

} // namespace

bool DocxTemplate::fail(const QString& message) {
    m_error = message;
    return false;
}

bool DocxTemplate::load(const QString& path) {
    *this = DocxTemplate();
    if (!m_package.read(path))
        return fail(m_package.error());
    // The order matters: the relationships part and the content-type overrides are both resolved
    // against m_mainPart, which readMainPart sets.
    if (!readMainPart() || !readRelationships() || !readContentTypes())
        return false;
    pugi::xml_document document;
    if (!parsePart(document, m_mainPart))
        return false;
    // prepareSettings uses the settings part found by readRelationships, and reserveIds needs the
    // merged flags set while the body is prepared.
    if (!prepareBody(document) || !prepareSettings())
        return false;
    reserveIds();
    return true;
}

bool DocxTemplate::parsePart(pugi::xml_document& document, const QString& name) {
    const QByteArray data = m_package.entry(name);
    // An empty entry is a failure of the package only when it reports an error; otherwise the
    // parse below decides.
    if (data.isEmpty() && !m_package.error().isEmpty())
        return fail(m_package.error());
    if (!WordXml::parse(document, data))
        return fail(QStringLiteral("%1 is no XML document, or nests deeper than a document does").arg(name));
    return true;
}

bool DocxTemplate::readMainPart() {
    m_mainPart = WordXml::mainPartOf(m_package);
    if (m_mainPart.isEmpty() || !m_package.contains(m_mainPart))
        return fail(QStringLiteral("the package holds no main document"));
    return true;
}

bool DocxTemplate::readRelationships() {
    m_mainRelationships = WordXml::relationshipsPartOf(m_mainPart);
    QByteArray data = m_package.entry(m_mainRelationships);
    // A main part without relationships is given an empty set, so the head and tail for new
    // relationships still exist.
    if (data.isEmpty())
        data = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>";
    pugi::xml_document rels;
    if (!WordXml::parse(rels, data))
        return fail(QStringLiteral("%1 is no XML document").arg(m_mainRelationships));
    for (const QStringList& rel : WordXml::relationshipsIn(rels)) {
        m_relationships.append(rel);
        // Each entry holds id, type, target and target mode. An external settings target is
        // ignored, and with several settings relationships the last one wins.
        if (WordXml::isRelationshipType(rel.at(1), "settings") && rel.at(3) != QLatin1String("External"))
            m_settingsPart = WordXml::resolvePartName(WordXml::folderOf(m_mainPart), rel.at(2));
    }
    splitAtEnd(rels, rels.document_element(), m_relsHead, m_relsTail);
    return true;
}

bool DocxTemplate::readContentTypes() {
    pugi::xml_document types;
    if (!WordXml::parse(types, m_package.entry(QStringLiteral("[Content_Types].xml"))))
        return fail(QStringLiteral("the package has no content types"));
    for (pugi::xml_node t : types.document_element().children()) {
        const char* local = WordXml::localName(t.name());
        if (std::strcmp(local, "Override") == 0) {
            // Override names are resolved from the package root, so they compare equal to
            // m_mainPart.
            const QString part =
                WordXml::resolvePartName(QString(), QString::fromUtf8(t.attribute("PartName").value()));
            pugi::xml_attribute type = t.attribute("ContentType");
            // Merged letters are a document, not a template.
            if (part == m_mainPart && std::strcmp(type.value(), kTemplateType) == 0)
                type.set_value(kDocumentType);
            else if (part == m_mainPart && std::strcmp(type.value(), kMacroTemplateType) == 0)
                type.set_value(kMacroDocumentType);
            m_overrides.append({part, QString::fromUtf8(type.value())});
        } else if (std::strcmp(local, "Default") == 0) {
            // Defaults share the list under "*." plus the lowercased extension. contentTypeOf
            // tries the exact part name first, then this key.
            m_overrides.append({QStringLiteral("*.") + QString::fromUtf8(t.attribute("Extension").value()).toLower(),
                                QString::fromUtf8(t.attribute("ContentType").value())});
        }
    }
    splitAtEnd(types, types.document_element(), m_typesHead, m_typesTail);
    return true;
}

QString DocxTemplate::contentTypeOf(const QString& partName) const {
    for (const auto& o : m_overrides) {
        if (o.first == partName)
            return o.second;
    }
    // The text after the last dot. For example, "/word/header1.xml" with no Override of its own
    // falls back to "*.xml".
    const QString byExtension = QStringLiteral("*.") + partName.section(QLatin1Char('.'), -1).toLower();
    for (const auto& o : m_overrides) {
        if (o.first == byExtension)
            return o.second;
    }
    return QString();
}

bool DocxTemplate::prepareBody(pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    const WordXml::Names w(root, WordXml::kMainNamespace, "w");
    const std::string sectPr = w("sectPr");
    const std::string paragraph = w("p");
    const std::string pPr = w("pPr");
    pugi::xml_node body = root.child(w("body").c_str());
    if (!body)
        return fail(QStringLiteral("%1 has no body").arg(m_mainPart));

    PartMarking marking(w);
    marking.markFields(body);
    marking.markIds(body);

    // Whitespace and other non-element nodes are skipped. A body that does not end in its own
    // section properties gets an empty sectPr, so each letter has section properties to repeat.
    pugi::xml_node last = body.last_child();
    while (last && last.type() != pugi::node_element)
        last = last.previous_sibling();
    if (!WordXml::isElement(last, sectPr))
        last = body.append_child(sectPr.c_str());
    std::vector<pugi::xml_node> sections;
    collectSections(body, sectPr, pPr, w("body"), sections);
    // The list holds at least the body's own sectPr, so front() exists. Only the first section in
    // document order is set to start on a new page.
    startOnNewPage(sections.front(), w);
    // This runs before the body is serialized, because it rewrites the header and footer
    // relationship ids in the tree into slot markers.
    if (!prepareReferences(marking, body))
        return false;

    // A letter's section ends in its last paragraph; a body that ends otherwise gets a paragraph for it.
    pugi::xml_node end = last.previous_sibling();
    while (end && end.type() != pugi::node_element)
        end = end.previous_sibling();
    if (!WordXml::isElement(end, paragraph) || end.child(pPr.c_str()).child(sectPr.c_str()))
        end = body.insert_child_before(paragraph.c_str(), last);
    pugi::xml_node properties = end.child(pPr.c_str());
    if (!properties)
        properties = end.prepend_child(pPr.c_str());
    // The break marker goes where the writer puts a letter's section properties. Placing it before
    // a pPrChange keeps the properties ahead of the tracked change.
    const QByteArray breakMarker = marking.addSlot(PartSlot::Kind::SectionBreak);
    const pugi::xml_node change = properties.child(w("pPrChange").c_str());
    (change ? properties.insert_child_before(pugi::node_pcdata, change) : properties.append_child(pugi::node_pcdata))
        .set_value(breakMarker.constData());

    // The body's sectPr is cut on its own as the section end and then removed, so the letter text
    // holds only the body's content.
    m_sectionEnd = PartTemplate::cut(WordXml::serialize(last), marking.slotList());
    body.remove_child(last);
    QByteArray letter;
    for (pugi::xml_node child : body.children())
        letter += WordXml::serialize(child);
    m_letter.text = PartTemplate::cut(letter, marking.slotList());
    m_letter.fields = marking.fields();
    m_letter.w = QByteArray::fromStdString(w.prefix());

    // Emptying the body leaves its head ending with the body's opening tag and its tail starting
    // with the closing tag; the letters go between them.
    while (body.first_child())
        body.remove_child(body.first_child());
    splitAtEnd(document, body, m_bodyHead, m_bodyTail);
    return true;
}

bool DocxTemplate::prepareReferences(PartMarking& marking, pugi::xml_node body) {
    const pugi::xml_node root = body.parent();
    const WordXml::Names w(root, WordXml::kMainNamespace, "w");
    const WordXml::Names r(root, WordXml::kRelationshipsNamespace, "r");
    std::vector<pugi::xml_node> sections;
    collectSections(body, w("sectPr"), w("pPr"), w("body"), sections);
    for (pugi::xml_node section : sections) {
        for (pugi::xml_node ref : section.children()) {
            const char* local = WordXml::localName(ref.name());
            if (std::strcmp(local, "headerReference") != 0 && std::strcmp(local, "footerReference") != 0)
                continue;
            pugi::xml_attribute id = ref.attribute(r("id").c_str());
            const QString relationshipId = QString::fromUtf8(id.value());
            // References are kept once per relationship id, so a header shared by several sections
            // is read once. Its index k becomes the slot number.
            qsizetype k = 0;
            while (k < m_references.size() && m_references.at(k).relationshipId != relationshipId)
                ++k;
            if (k == m_references.size()) {
                Reference reference;
                reference.relationshipId = relationshipId;
                // External relationships are skipped. A reference with no internal match keeps an
                // empty part name and fails below.
                for (const QStringList& rel : m_relationships) {
                    if (rel.at(0) == relationshipId && rel.at(3) != QLatin1String("External")) {
                        reference.type = rel.at(1);
                        reference.target = rel.at(2);
                        reference.partName = WordXml::resolvePartName(WordXml::folderOf(m_mainPart), rel.at(2));
                    }
                }
                pugi::xml_document part;
                if (reference.partName.isEmpty() || !parsePart(part, reference.partName))
                    return fail(
                        QStringLiteral("the header or footer %1 cannot be read: %2").arg(relationshipId, m_error));
                reference.contentType = contentTypeOf(reference.partName);
                const WordXml::Names pw(part.document_element(), WordXml::kMainNamespace, "w");
                PartMarking partMarking(pw);
                partMarking.markFields(part.document_element());
                // Only a part with merge fields is marked and cut per letter. Any other stays
                // unmerged, and its ids count among those reserved.
                if (!partMarking.fields().isEmpty()) {
                    partMarking.markIds(part.document_element());
                    reference.merged = true;
                    reference.part.text = PartTemplate::cut(WordXml::serializeDocument(part), partMarking.slotList());
                    reference.part.fields = partMarking.fields();
                    reference.part.w = QByteArray::fromStdString(pw.prefix());
                }
                m_references.append(reference);
            }
            // The r:id becomes a slot marker carrying k, so each letter's section can point at its
            // own copy of a merged part.
            id.set_value(marking.addSlot(PartSlot::Kind::HeaderReference, int(k)).constData());
        }
    }
    return true;
}

bool DocxTemplate::prepareSettings() {
    if (m_settingsPart.isEmpty() || !m_package.contains(m_settingsPart))
        return true;
    pugi::xml_document settings;
    if (!parsePart(settings, m_settingsPart))
        return false;
    const pugi::xml_node root = settings.document_element();
    const WordXml::Names w(root, WordXml::kMainNamespace, "w");
    // The letters are merged already: a data source would make the word processor ask for it on opening.
    const pugi::xml_node mailMerge = root.child(w("mailMerge").c_str());
    if (mailMerge) {
        settings.document_element().remove_child(mailMerge);
        // m_settings is filled only when a mailMerge element was removed; otherwise it stays
        // empty.
        m_settings = WordXml::serializeDocument(settings);
    }
    return true;
}

void DocxTemplate::reserveIds() {
    // These patterns scan the raw text of each remaining XML part for drawing ids, bookmark ids
    // (which may be negative) and hexadecimal paragraph ids of up to eight digits.
    static const QRegularExpression drawing(QStringLiteral("<[\\w.-]*:?docPr\\b[^>]*?\\sid=\"(\\d+)\""));
    static const QRegularExpression bookmark(
        QStringLiteral("<[\\w.-]*:?bookmark(?:Start|End)\\b[^>]*?:id=\"(-?\\d+)\""));
    static const QRegularExpression paragraph(QStringLiteral(":paraId=\"([0-9A-Fa-f]{1,8})\""));
    // The main part and the merged headers and footers are skipped, since their ids are given anew
    // per letter.
    QSet<QString> renumbered{m_mainPart};
    for (const Reference& r : m_references) {
        if (r.merged)
            renumbered.insert(r.partName);
    }
    qint64 drawingMax = 0;
    // Starting at -1 makes the first bookmark id 0 when no part has bookmarks. Drawings start at
    // 0, so drawing ids 3 and 7 in other parts give a first drawing id of 8.
    qint64 bookmarkMax = -1;
    for (const QString& name : m_package.names()) {
        if (!name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) || renumbered.contains(name))
            continue;
        const QString text = QString::fromUtf8(m_package.entry(name));
        for (const auto& m : drawing.globalMatch(text))
            drawingMax = std::max(drawingMax, m.captured(1).toLongLong());
        for (const auto& m : bookmark.globalMatch(text))
            bookmarkMax = std::max(bookmarkMax, m.captured(1).toLongLong());
        for (const auto& m : paragraph.globalMatch(text))
            m_reservedParagraphIds.insert(m.captured(1).toUInt(nullptr, 16));
    }
    m_firstDrawingId = drawingMax + 1;
    m_firstBookmarkId = bookmarkMax + 1;
}
