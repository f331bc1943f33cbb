#pragma once

#include <QByteArray>
#include <QList>

// One place in a document part's text that changes from letter to letter.
struct PartSlot {
    enum class Kind {
        Field,           // a merge field: one run holding the value
        DrawingId,       // the id of a drawing object, unique in the document
        BookmarkId,      // a bookmark's id, shared by its start and end
        ParagraphId,     // a paragraph's id, unique in the document
        HeaderReference, // the relationship id of a section's header or footer
        SectionBreak,    // where a letter's section properties go
    };
    Kind kind = Kind::Field;
    // Field: the part's field; BookmarkId: the id as the template writes it; HeaderReference: the reference.
    int index = 0;
};

// A part's text cut into fixed pieces around its slots: fixed[0], slot 0, fixed[1], … slot n-1, fixed[n]. The text
// is parsed once; each letter then costs only the appending of the pieces and the slots' values.
class PartTemplate {
public:
    // The text that stands for slot `number` in a serialized part: private-use characters around the number, which
    // survive serialization unchanged, in element content as in attribute values.
    static QByteArray marker(int number);
    // Cuts serialized text at its markers; each marker's number picks its slot from `slotList`.
    static PartTemplate cut(const QByteArray& text, const QList<PartSlot>& slotList);

    const QList<QByteArray>& fixed() const { return m_fixed; }
    const QList<PartSlot>& slotList() const { return m_slots; }
    bool isEmpty() const { return m_fixed.isEmpty(); }

    // Appends the text with each slot written by writeSlot(out, slot).
    template <typename WriteSlot> void render(QByteArray& out, WriteSlot&& writeSlot) const {
        for (qsizetype i = 0; i < m_slots.size(); ++i) {
            out += m_fixed.at(i);
            writeSlot(out, m_slots.at(i));
        }
        if (!m_fixed.isEmpty())
            out += m_fixed.last();
    }

private:
    QList<QByteArray> m_fixed;
    QList<PartSlot> m_slots;
};
