/*
 * Prepares a Word XML part for merging by putting markers where merge fields and numbered ids are.
 * Each marker comes from addSlot, which records a PartSlot and returns the marker of that slot's
 * position, so slots and markers match in the order they are added. markFields turns simple and
 * complex MERGEFIELD fields into a marker text node and a MergeFieldSlot that holds the name, the
 * \b and \f texts and the run formatting. markIds puts markers in place of drawing, bookmark and
 * paragraph ids. m_slots and m_fields grow across calls, and a Field slot's index points into
 * m_fields.
 */
#include "platform/formats/PartMarking.h"

#include "platform/formats/MergeFieldInstruction.h"

#include <cstring>
#include <vector>

namespace {} // namespace

QByteArray PartMarking::addSlot(PartSlot::Kind kind, int index) {
    m_slots.append(PartSlot{kind, index});
    // With two slots already recorded, the new slot is marker 2.
    return PartTemplate::marker(int(m_slots.size() - 1));
}

// When formatRun is null, child() gives a null node too, and runProperties stays empty.
MergeFieldSlot PartMarking::fieldOf(const QString& instruction, pugi::xml_node formatRun) const {
    const MergeFieldInstruction parsed = MergeFieldInstruction::parse(instruction);
    MergeFieldSlot field;
    field.name = parsed.name;
    field.before = parsed.before.toUtf8();
    field.after = parsed.after.toUtf8();
    const pugi::xml_node properties = formatRun.child(m_w("rPr").c_str());
    if (properties)
        field.runProperties = WordXml::serialize(properties);
    return field;
}

void PartMarking::replaceByField(pugi::xml_node before, const MergeFieldSlot& field) {
    m_fields.append(field);
    const QByteArray marker = addSlot(PartSlot::Kind::Field, int(m_fields.size() - 1));
    // The marker is a text node placed right before the field's first node in the same parent, so
    // it takes the field's place once the field's nodes are removed.
    before.parent().insert_child_before(pugi::node_pcdata, before).set_value(marker.constData());
}

void PartMarking::markFields(pugi::xml_node node) {
    // markComplexFields looks only at this node's direct children; the recursion below reaches
    // deeper levels.
    markComplexFields(node);
    const std::string fldSimple = m_w("fldSimple");
    for (pugi::xml_node child = node.first_child(); child;) {
        // next is taken before child may be removed, so the walk goes on past a removed field.
        const pugi::xml_node next = child.next_sibling();
        if (WordXml::isElement(child, fldSimple)) {
            const QString instruction = QString::fromUtf8(child.attribute(m_w("instr").c_str()).value());
            // Other kinds of simple field keep their element and are searched for fields inside
            // them.
            if (MergeFieldInstruction::parse(instruction).isMergeField) {
                const std::string run = m_w("r");
                const pugi::xml_node firstRun =
                    child.find_node([&run](const pugi::xml_node& n) { return WordXml::isElement(n, run); });
                replaceByField(child, fieldOf(instruction, firstRun));
                node.remove_child(child);
                child = next;
                continue;
            }
        }
        if (child.type() == pugi::node_element)
            markFields(child);
        child = next;
    }
}

// A complex field is a row of sibling runs: one with fldChar "begin", runs with the instruction text, one with
// "separate", the result runs, and one with "end". Fields inside the instruction of another make it nested.
void PartMarking::markComplexFields(pugi::xml_node parent) {
    const std::string run = m_w("r");
    const std::string fldChar = m_w("fldChar");
    const std::string instrText = m_w("instrText");
    const std::string charType = m_w("fldCharType");

    // Only element children are indexed, so the positions kept in Found are indexes into kids, not
    // into all of the parent's children.
    std::vector<pugi::xml_node> kids;
    for (pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element)
            kids.push_back(child);
    }
    struct Found {
        size_t begin, separate, end;
        QString instruction;
    };
    std::vector<Found> found;
    // depth counts begins minus ends. nested records that a begin came inside an open field, and
    // such an outer field is left unreplaced.
    int depth = 0;
    bool nested = false;
    Found current{0, 0, 0, QString()};
    bool separated = false;
    for (size_t i = 0; i < kids.size(); ++i) {
        if (!WordXml::isElement(kids[i], run))
            continue;
        for (pugi::xml_node c : kids[i].children()) {
            if (WordXml::isElement(c, fldChar)) {
                const char* type = c.attribute(charType.c_str()).value();
                if (std::strcmp(type, "begin") == 0) {
                    if (depth == 0) {
                        current = Found{i, 0, 0, QString()};
                        separated = false;
                        nested = false;
                    } else {
                        nested = true;
                    }
                    ++depth;
                } else if (std::strcmp(type, "separate") == 0) {
                    // Only the first separate at depth 1 counts, so separates of inner fields are
                    // passed over.
                    if (depth == 1 && !separated) {
                        current.separate = i;
                        separated = true;
                    }
                } else if (std::strcmp(type, "end") == 0 && depth > 0) {
                    --depth;
                    if (depth == 0) {
                        current.end = i;
                        // With no separate the result search starts right after begin: for begin 3
                        // and end 6 it looks at runs 4 and 5, the instruction runs.
                        if (!separated)
                            current.separate = current.begin;
                        if (!nested && MergeFieldInstruction::parse(current.instruction).isMergeField)
                            found.push_back(current);
                    }
                }
            } else if (WordXml::isElement(c, instrText) && depth == 1 && !separated) {
                // An instruction split over several runs is joined in order; text of inner fields
                // and of the result is left out.
                current.instruction += QString::fromUtf8(c.text().get());
            }
        }
    }
    for (const Found& f : found) {
        // The first result run gives the format; a field without a result takes that of its first run.
        pugi::xml_node format = kids[f.begin];
        for (size_t j = f.separate + 1; j < f.end; ++j) {
            if (WordXml::isElement(kids[j], run)) {
                format = kids[j];
                break;
            }
        }
        // Fields are replaced only after the whole scan. kids holds node handles, so removing one
        // field does not shift the indexes of the others.
        replaceByField(kids[f.begin], fieldOf(f.instruction, format));
        // Only the runs go: bookmarks and other marks between them stay where they were.
        for (size_t j = f.begin; j <= f.end; ++j) {
            if (WordXml::isElement(kids[j], run))
                parent.remove_child(kids[j]);
        }
    }
}

void PartMarking::markIds(pugi::xml_node node) {
    const std::string bookmarkStart = m_w("bookmarkStart");
    const std::string bookmarkEnd = m_w("bookmarkEnd");
    const std::string id = m_w("id");
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (std::strcmp(WordXml::localName(child.name()), "docPr") == 0) {
            // The drawing id is looked up as a plain "id" attribute, with no namespace prefix,
            // unlike the bookmark ids below.
            pugi::xml_attribute a = child.attribute("id");
            if (a)
                a.set_value(addSlot(PartSlot::Kind::DrawingId).constData());
        } else if (WordXml::isElement(child, bookmarkStart) || WordXml::isElement(child, bookmarkEnd)) {
            pugi::xml_attribute a = child.attribute(id.c_str());
            if (a)
                a.set_value(addSlot(PartSlot::Kind::BookmarkId, a.as_int()).constData());
        }
        for (pugi::xml_attribute a : child.attributes()) {
            // paraId is matched by local name on any element, whatever its prefix, and each one
            // gets a slot of its own.
            if (std::strcmp(WordXml::localName(a.name()), "paraId") == 0)
                a.set_value(addSlot(PartSlot::Kind::ParagraphId).constData());
        }
        // Recursing after the attributes marks a parent's ids before those of its children, so
        // slot order follows document order.
        markIds(child);
    }
}
