#pragma once

#include "platform/formats/PartTemplate.h"
#include "platform/formats/WordXml.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A merge field as a letter writes it: one run in the format of the field's first result run.
struct MergeFieldSlot {
    QString name;
    QByteArray before;        // \b text, UTF-8
    QByteArray after;         // \f text, UTF-8
    QByteArray runProperties; // the serialized w:rPr, or empty
};

// Puts markers into one parsed part where its text changes from letter to letter, and keeps what each marker
// stands for. The part is then serialized and cut at the markers (PartTemplate::cut).
class PartMarking {
public:
    explicit PartMarking(const WordXml::Names& w) : m_w(w) {}

    // Replaces every merge field below the node, simple (w:fldSimple) or complex (w:fldChar runs, the instruction
    // split over any number of runs), by a Field marker. Other fields, and fields that hold fields, stay as they
    // are.
    void markFields(pugi::xml_node node);
    // Marks the ids that must be unique in the document: drawing ids, bookmark ids and paragraph ids.
    void markIds(pugi::xml_node node);
    // A new slot; its marker text.
    QByteArray addSlot(PartSlot::Kind kind, int index = 0);

    const QList<PartSlot>& slotList() const { return m_slots; }
    const QList<MergeFieldSlot>& fields() const { return m_fields; }
    const WordXml::Names& names() const { return m_w; }

private:
    void markComplexFields(pugi::xml_node parent);
    void replaceByField(pugi::xml_node before, const MergeFieldSlot& field);
    MergeFieldSlot fieldOf(const QString& instruction, pugi::xml_node formatRun) const;

    WordXml::Names m_w;
    QList<PartSlot> m_slots;
    QList<MergeFieldSlot> m_fields;
};
