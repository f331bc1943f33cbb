#pragma once

#include "platform/formats/PartMarking.h"
#include "platform/formats/PartTemplate.h"
#include "platform/formats/ZipPackage.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// A word-processing template (or document) prepared for merging: its parts read once and cut into fixed text and
// the places that change per letter, so that any number of letters can be written from it without parsing again.
class DocxTemplate {
public:
    // False, with the reason in error(), when the file is no word-processing package.
    bool load(const QString& path);
    QString error() const { return m_error; }

private:
    friend class DocxMergeWriter;

    // A prepared XML part.
    struct Part {
        PartTemplate text;
        QList<MergeFieldSlot> fields;
        QByteArray w; // the prefix of the main namespace, with its colon
    };
    // A header or footer that a section refers to.
    struct Reference {
        QString relationshipId;
        QString type;        // the relationship's type
        QString target;      // the relationship's target as written
        QString partName;    // its name in the package
        QString contentType; // its content type
        bool merged = false; // it holds merge fields: every letter gets its own copy
        Part part;           // merged only
    };

    bool fail(const QString& message);
    // Reads and parses one part; false, with the reason, when it is too large, damaged or no XML document.
    bool parsePart(pugi::xml_document& document, const QString& name);
    bool readContentTypes();
    bool readMainPart();
    bool readRelationships();
    bool prepareBody(pugi::xml_document& document);
    bool prepareReferences(PartMarking& marking, pugi::xml_node body);
    bool prepareSettings();
    void reserveIds();
    QString contentTypeOf(const QString& partName) const;

    ZipPackage m_package;
    QString m_error;
    QString m_mainPart;
    QString m_mainRelationships; // the main part's relationships part
    QString m_settingsPart;      // empty when the package has none

    // [Content_Types].xml around the place where the overrides of new parts go; the main part is a document.
    QByteArray m_typesHead, m_typesTail;
    QList<QPair<QString, QString>> m_overrides; // part name, content type
    // The main part's relationships around the place where new relationships go.
    QByteArray m_relsHead, m_relsTail;
    QList<QStringList> m_relationships; // id, type, target, target mode
    QByteArray m_settings;

    // The main part: what comes before the letters, one letter, the last section's properties, what comes after.
    QByteArray m_bodyHead, m_bodyTail;
    Part m_letter;
    PartTemplate m_sectionEnd;
    QList<Reference> m_references;

    // Ids that parts copied unchanged already use; the letters' new ids stay clear of them.
    qint64 m_firstDrawingId = 1;
    qint64 m_firstBookmarkId = 0;
    QSet<quint32> m_reservedParagraphIds;
};
