/*
 * Writes a mail-merged .docx by copying the template's zip package entry by entry, replacing the
 * content types, the main part's relationships and the settings, and producing the main part as
 * one rendered letter per record. Each reference marked merged gets one copy per letter, under a
 * name tag and relationship ids that the package does not already use. The main part is written
 * before those copies: as each letter is rendered, it stores the record values the copies need in
 * m_stored. Drawing, bookmark and paragraph ids count up across the whole output.
 */
#include "platform/formats/DocxMergeWriter.h"

#include "platform/formats/MergeRecords.h"
#include "platform/formats/WordXml.h"

namespace {

// toHtmlEscaped escapes &, <, > and the double quote, so the text can sit inside a double-quoted
// attribute value.
QByteArray attributeText(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

// The text of a run: line feeds (and carriage returns, alone or before a line feed) become line breaks, tabs
// tabs; characters that XML cannot hold are left out.
void appendRunText(QByteArray& out, const QByteArray& w, QByteArrayView text) {
    // Whether a text element is open: plain stretches and entities share one element, and line
    // breaks and tabs close it first, since they are elements of the run.
    bool open = false;
    const auto openText = [&] {
        if (!open) {
            out += '<' + w + "t xml:space=\"preserve\">";
            open = true;
        }
    };
    const auto closeText = [&] {
        if (open) {
            out += "</" + w + "t>";
            open = false;
        }
    };
    qsizetype plain = 0; // start of the characters not yet appended
    // Appends the bytes from plain up to end and sets plain past end, so the special byte at end
    // is never copied raw. For "a\r\nb", flush(1) appends "a"; the CR LF pair sets plain to 3 and
    // emits one break; the final flush(4) appends "b" in a new text element.
    const auto flush = [&](qsizetype end) {
        if (end > plain) {
            openText();
            out.append(text.data() + plain, end - plain);
        }
        plain = end + 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Every byte from 0x20 up passes through unchanged except the four XML specials, so UTF-8
        // multi-byte sequences, all of whose bytes are 0x80 or above, stay whole.
        if (c >= 0x20 && c != '&' && c != '<' && c != '>' && c != '"')
            continue;
        flush(i);
        switch (c) {
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
                plain = i + 1;
            }
            [[fallthrough]];
        case '\n':
            closeText();
            out += '<' + w + "br/>";
            break;
        case '\t':
            closeText();
            out += '<' + w + "tab/>";
            break;
        case '&':
            openText();
            out += "&amp;";
            break;
        case '<':
            openText();
            out += "&lt;";
            break;
        case '>':
            openText();
            out += "&gt;";
            break;
        case '"':
            openText();
            out += "&quot;";
            break;
        default:
            // Control characters other than CR, LF and tab have already been skipped by flush, so
            // they are dropped.
            break; // a control character
        }
    }
    flush(text.size());
    closeText();
}

} // namespace

// Body fields map straight to record columns, found by case-insensitive name, with -1 for no such
// column. Header and footer fields instead map to positions in m_storedColumns, the list of
// distinct columns that any reference uses, so only those values are kept per letter. For example,
// fields Name, City, Name with Name=2 and City=5 give stored columns [2,5] and positions [0,1,0].
DocxMergeWriter::DocxMergeWriter(const DocxTemplate& docx, MergeRecords& records, qint64 letters)
    : m_docx(docx), m_records(records), m_letters(letters) {
    const QStringList columns = records.columns();
    const auto columnOf = [&columns](const QString& name) {
        for (int i = 0; i < columns.size(); ++i) {
            if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    for (const MergeFieldSlot& f : docx.m_letter.fields)
        m_bodyColumns.push_back(columnOf(f.name));
    for (const DocxTemplate::Reference& r : docx.m_references) {
        std::vector<int> positions;
        for (const MergeFieldSlot& f : r.part.fields) {
            const int column = columnOf(f.name);
            int position = column < 0 ? -1 : int(m_storedColumns.indexOf(column));
            if (column >= 0 && position < 0) {
                m_storedColumns.append(column);
                position = int(m_storedColumns.size() - 1);
            }
            positions.push_back(position);
        }
        m_referenceColumns.push_back(positions);
    }
    m_nextDrawingId = docx.m_firstDrawingId;
    m_nextBookmarkId = docx.m_firstBookmarkId;
    chooseCopyNames();
}

// Grows "_l" until no package entry begins with any reference's stem plus the tag (e.g.
// "word/header1_l"). Grows "rIdLtr" until no existing relationship's first field begins with it.
// This way copy names and ids cannot clash with existing ones.
void DocxMergeWriter::chooseCopyNames() {
    m_copyTag = QStringLiteral("_l");
    m_relationshipPrefix = QStringLiteral("rIdLtr");
    const auto taken = [this](const QString& candidate, bool partNames) {
        if (partNames) {
            for (const DocxTemplate::Reference& r : m_docx.m_references) {
                const QString stem = r.partName.section(QLatin1Char('.'), 0, -2) + candidate;
                for (const QString& name : m_docx.m_package.names()) {
                    if (name.startsWith(stem))
                        return true;
                }
            }
            return false;
        }
        for (const QStringList& rel : m_docx.m_relationships) {
            if (rel.at(0).startsWith(candidate))
                return true;
        }
        return false;
    };
    while (taken(m_copyTag, true))
        m_copyTag += QLatin1Char('l');
    while (taken(m_relationshipPrefix, false))
        m_relationshipPrefix += QLatin1Char('x');
}

// Puts the tag and the 1-based letter number before the extension: "word/header1.xml" for letter 0
// becomes "word/header1_l1.xml".
QString DocxMergeWriter::copyPartName(int reference, qint64 letter) const {
    const QString& name = m_docx.m_references.at(reference).partName;
    return name.section(QLatin1Char('.'), 0, -2) + m_copyTag + QString::number(letter + 1) + QLatin1Char('.') +
           name.section(QLatin1Char('.'), -1);
}

// Keeps the directory of the relationship's target and swaps in the copy's file name, so
// "header1.xml" becomes "header1_l1.xml".
QString DocxMergeWriter::copyTarget(int reference, qint64 letter) const {
    const QString& target = m_docx.m_references.at(reference).target;
    const QString copy = copyPartName(reference, letter);
    return target.left(target.lastIndexOf(QLatin1Char('/')) + 1) + copy.mid(copy.lastIndexOf(QLatin1Char('/')) + 1);
}

// A reference not marked merged keeps its own id in every letter; a merged one gets the prefix,
// the reference index and the letter number, e.g. "rIdLtr0_3" for reference 0, letter 2.
QString DocxMergeWriter::relationshipIdOf(int reference, qint64 letter) const {
    const DocxTemplate::Reference& r = m_docx.m_references.at(reference);
    if (!r.merged)
        return r.relationshipId;
    return m_relationshipPrefix + QString::number(reference) + QLatin1Char('_') + QString::number(letter + 1);
}

bool DocxMergeWriter::write(const QString& path) {
    m_failure = Failure::None;
    m_error.clear();
    if (m_letters < 1) {
        m_failure = Failure::Records;
        m_error = QStringLiteral("no records to merge");
        return false;
    }
    // One row of stored values per letter, laid out as letter times stored column; it is reset on
    // every call.
    m_stored.assign(size_t(m_letters) * size_t(m_storedColumns.size()), QByteArray());

    QByteArray types = m_docx.m_typesHead;
    QByteArray rels = m_docx.m_relsHead;
    // Each copy needs a content type override and a relationship from the main part; they go
    // between the template's head and tail.
    for (qint64 i = 0; i < m_letters; ++i) {
        for (int k = 0; k < m_docx.m_references.size(); ++k) {
            const DocxTemplate::Reference& r = m_docx.m_references.at(k);
            if (!r.merged)
                continue;
            types += "<Override PartName=\"/" + attributeText(copyPartName(k, i)) + "\" ContentType=\"" +
                     attributeText(r.contentType) + "\"/>";
            rels += "<Relationship Id=\"" + attributeText(relationshipIdOf(k, i)) + "\" Type=\"" +
                    attributeText(r.type) + "\" Target=\"" + attributeText(copyTarget(k, i)) + "\"/>";
        }
    }
    types += m_docx.m_typesTail;
    rels += m_docx.m_relsTail;

    ZipWriter zip;
    bool ok = zip.open(path);
    // Entries keep the template's order; a failure stops the loop, and later steps run only while
    // ok holds.
    for (const QString& name : m_docx.m_package.names()) {
        if (!ok)
            break;
        if (name == QLatin1String("[Content_Types].xml"))
            ok = zip.addBuffer(name, types);
        else if (name == m_docx.m_mainPart)
            ok = zip.addProduced(name, [this](QByteArray& out) { return produceLetters(out); });
        else if (name == m_docx.m_mainRelationships)
            ok = zip.addBuffer(name, rels);
        else if (name == m_docx.m_settingsPart && !m_docx.m_settings.isEmpty())
            ok = zip.addBuffer(name, m_docx.m_settings);
        else
            ok = zip.addCopy(m_docx.m_package, name);
    }
    // A template without a relationships part for its main part still needs one for the copies'
    // ids.
    if (ok && !m_docx.m_package.contains(m_docx.m_mainRelationships))
        ok = zip.addBuffer(m_docx.m_mainRelationships, rels);
    // The copies come after the main part, which stores the values they need as it is written.
    for (qint64 i = 0; ok && i < m_letters; ++i) {
        for (int k = 0; ok && k < m_docx.m_references.size(); ++k) {
            const DocxTemplate::Reference& r = m_docx.m_references.at(k);
            if (!r.merged)
                continue;
            ok = zip.addProduced(copyPartName(k, i), [this, k, i](QByteArray& out) { return produceCopy(k, i, out); });
            const QString relsName = WordXml::relationshipsPartOf(r.partName);
            if (ok && m_docx.m_package.contains(relsName))
                ok = zip.addCopy(m_docx.m_package, relsName, WordXml::relationshipsPartOf(copyPartName(k, i)));
        }
    }
    if (ok)
        ok = zip.close();
    // A failure already set by a producer (records, cancellation, copy order) is kept; only an
    // unexplained failure takes the zip's error.
    if (!ok) {
        zip.discard();
        if (m_failure == Failure::None) {
            m_failure = Failure::Write;
            m_error = zip.error();
        }
    }
    return ok;
}

// Called repeatedly by the zip writer until it returns Done or Failed. The first call writes the
// body head, each later call writes one letter, and the last writes the final section end and the
// body tail.
ZipWriter::Piece DocxMergeWriter::produceLetters(QByteArray& out) {
    if (!m_started) {
        m_started = true;
        out += m_docx.m_bodyHead;
        return ZipWriter::Piece::More;
    }
    if (m_lettersWritten < m_letters) {
        const qint64 i = m_lettersWritten;
        if (!m_records.next()) {
            m_failure = Failure::Records;
            m_error = m_records.error().isEmpty() ? QStringLiteral("the records ended before the letters")
                                                  : m_records.error();
            return ZipWriter::Piece::Failed;
        }
        const qsizetype stored = m_storedColumns.size();
        for (qsizetype s = 0; s < stored; ++s)
            m_stored[size_t(i * stored + s)] = m_records.value(m_storedColumns.at(s)).toByteArray();
        renderLetter(out, i);
        ++m_lettersWritten;
        // A callback that returns false cancels the whole write.
        if (m_letterWritten && !m_letterWritten(i, m_letters)) {
            m_failure = Failure::Cancelled;
            m_error = QStringLiteral("cancelled");
            return ZipWriter::Piece::Failed;
        }
        return ZipWriter::Piece::More;
    }
    // Only the last letter's section properties come here; every earlier letter gets them through
    // its SectionBreak slot.
    renderSectionEnd(out, m_letters - 1);
    out += m_docx.m_bodyTail;
    return ZipWriter::Piece::Done;
}

ZipWriter::Piece DocxMergeWriter::produceCopy(int reference, qint64 letter, QByteArray& out) {
    // A copy reads the values stored while its letter was written, so it cannot come before that
    // letter.
    if (letter >= m_lettersWritten) {
        m_failure = Failure::Write;
        m_error = QStringLiteral("a header or footer came before its letter");
        return ZipWriter::Piece::Failed;
    }
    const qsizetype stored = m_storedColumns.size();
    std::vector<QByteArrayView> values;
    for (qsizetype s = 0; s < stored; ++s)
        values.push_back(m_stored[size_t(letter * stored + s)]);
    // Bookmark ids are matched per rendered part, so a start and end with the same slot index
    // share an id.
    m_bookmarks.clear();
    const DocxTemplate::Part& part = m_docx.m_references.at(reference).part;
    const std::vector<int>& columns = m_referenceColumns.at(size_t(reference));
    part.text.render(
        out, [&](QByteArray& o, const PartSlot& slot) { writeSlot(o, part, columns, slot, letter, values.data()); });
    return ZipWriter::Piece::Done;
}

void DocxMergeWriter::renderLetter(QByteArray& out, qint64 letter) {
    m_bookmarks.clear();
    m_docx.m_letter.text.render(out, [&](QByteArray& o, const PartSlot& slot) {
        writeSlot(o, m_docx.m_letter, m_bodyColumns, slot, letter, nullptr);
    });
}

void DocxMergeWriter::renderSectionEnd(QByteArray& out, qint64 letter) {
    m_docx.m_sectionEnd.render(out, [&](QByteArray& o, const PartSlot& slot) {
        writeSlot(o, m_docx.m_letter, m_bodyColumns, slot, letter, nullptr);
    });
}

// For body fields, columns holds record columns and the value comes from the current record. For
// copies, it holds positions into storedValues. A field with no column yields an empty value and
// so writes no run.
void DocxMergeWriter::writeSlot(QByteArray& out, const DocxTemplate::Part& part, const std::vector<int>& columns,
                                const PartSlot& slot, qint64 letter, const QByteArrayView* storedValues) {
    switch (slot.kind) {
    case PartSlot::Kind::Field: {
        const int column = columns.at(size_t(slot.index));
        QByteArrayView value;
        if (column >= 0)
            value = storedValues ? storedValues[column] : m_records.value(column);
        appendFieldRun(out, part.w, part.fields.at(slot.index), value);
        break;
    }
    case PartSlot::Kind::DrawingId:
        out += QByteArray::number(m_nextDrawingId++);
        break;
    case PartSlot::Kind::BookmarkId: {
        // m_nextBookmarkId only grows, so ids stay distinct across letters and copies.
        auto it = m_bookmarks.find(slot.index);
        if (it == m_bookmarks.end())
            it = m_bookmarks.insert(slot.index, m_nextBookmarkId++);
        out += QByteArray::number(it.value());
        break;
    }
    case PartSlot::Kind::ParagraphId: {
        // Reserved ids are skipped; the id is written as 8 upper-case hex digits, so 255 becomes
        // "000000FF".
        quint32 id = m_nextParagraphId++;
        while (m_docx.m_reservedParagraphIds.contains(id))
            id = m_nextParagraphId++;
        out += QByteArray::number(id, 16).toUpper().rightJustified(8, '0');
        break;
    }
    case PartSlot::Kind::HeaderReference:
        out += relationshipIdOf(slot.index, letter).toUtf8();
        break;
    case PartSlot::Kind::SectionBreak:
        // No break after the last letter; its section end is written once by produceLetters.
        if (letter < m_letters - 1)
            renderSectionEnd(out, letter);
        break;
    }
}

void DocxMergeWriter::appendFieldRun(QByteArray& out, const QByteArray& w, const MergeFieldSlot& field,
                                     QByteArrayView value) {
    // An empty value writes nothing, not even the field's text before and after it.
    if (value.isEmpty())
        return;
    out += '<' + w + "r>";
    out += field.runProperties;
    appendRunText(out, w, field.before);
    appendRunText(out, w, value);
    appendRunText(out, w, field.after);
    out += "</" + w + "r>";
}
