#pragma once

#include "platform/formats/DocxTemplate.h"
#include "platform/formats/ZipWriter.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class MergeRecords;

// Writes one document with a letter per record from a prepared template. Each letter is a section of its own that
// begins on a new page, with the template's section properties; a header or footer with merge fields gets a copy
// per letter. The main part is produced letter by letter while the package is written, straight from the records,
// so that memory does not grow with the number of letters.
class DocxMergeWriter {
public:
    enum class Failure { None, Records, Cancelled, Write };
    // Called after letter `index` (from 0) of `count` was written; false stops the writing.
    using LetterWritten = std::function<bool(qint64 index, qint64 count)>;

    // `letters` is the number of records; the writing fails when the records hold another number.
    DocxMergeWriter(const DocxTemplate& docx, MergeRecords& records, qint64 letters);
    void setLetterWritten(LetterWritten callback) { m_letterWritten = std::move(callback); }

    // Writes the document whole at the path, or leaves the path as it was and returns false.
    bool write(const QString& path);
    Failure failure() const { return m_failure; }
    QString error() const { return m_error; }

    // The run a merge field becomes for a value: nothing for an empty value, else the field's format and the
    // \b text, the value and the \f text, with line feeds as line breaks and tabs as tabs.
    static void appendFieldRun(QByteArray& out, const QByteArray& w, const MergeFieldSlot& field, QByteArrayView value);

private:
    ZipWriter::Piece produceLetters(QByteArray& out);
    ZipWriter::Piece produceCopy(int reference, qint64 letter, QByteArray& out);
    void renderLetter(QByteArray& out, qint64 letter);
    void writeSlot(QByteArray& out, const DocxTemplate::Part& part, const std::vector<int>& columns,
                   const PartSlot& slot, qint64 letter, const QByteArrayView* storedValues);
    void renderSectionEnd(QByteArray& out, qint64 letter);
    QString relationshipIdOf(int reference, qint64 letter) const;
    // The name in the package, and the target as the relationship writes it, of a reference's copy.
    QString copyPartName(int reference, qint64 letter) const;
    QString copyTarget(int reference, qint64 letter) const;
    void chooseCopyNames();

    const DocxTemplate& m_docx;
    MergeRecords& m_records;
    qint64 m_letters;
    LetterWritten m_letterWritten;

    // Record columns of the body's fields, and of the merged headers' fields.
    std::vector<int> m_bodyColumns;
    std::vector<std::vector<int>> m_referenceColumns;
    // The values the merged headers and footers need, stored per letter while the body is written; the copies
    // are written after it.
    QList<int> m_storedColumns;
    std::vector<QByteArray> m_stored;
    QString m_copyTag;            // between a copied part's name and its letter number
    QString m_relationshipPrefix; // of the copies' relationship ids
    qint64 m_lettersWritten = 0;
    bool m_started = false;

    qint64 m_nextDrawingId = 1;
    qint64 m_nextBookmarkId = 0;
    quint32 m_nextParagraphId = 1;
    QHash<int, qint64> m_bookmarks; // template id -> id in the current letter or copy

    Failure m_failure = Failure::None;
    QString m_error;
};
