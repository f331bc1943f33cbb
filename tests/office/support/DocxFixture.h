#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Word-processing templates that the tests write themselves, part by part.
namespace DocxFixture {

using Parts = QMap<QString, QByteArray>;

// A one-section template: the body's paragraphs as given (the namespaces w, r, wp and w14 are declared), a header
// and a footer when their paragraphs are given, a settings part that names a mail-merge data source, and the
// section properties, which refer to the header and footer.
Parts letterTemplate(const QString& bodyXml, const QString& headerXml = QString(),
                     const QString& footerXml = QString());

// A template with both forms of merge field (Adresnaam simple and in italics; Plaats complex, its instruction
// split over three runs, its result bold), Aanhef with \b "Beste " and \f ",", a field of no column
// (Bestaatniet), Memo inside a bookmark, a PAGE field, a drawing, a paragraph id, a header "Kop " with ADRESNAAM
// and a footer "Voet " with a complex Plaats field.
Parts everyFieldForm();

// Writes the parts as a zip package.
bool write(const QString& path, const Parts& parts);

// A plain file with that content (a text where a template is expected, a file in a folder's place).
bool writeFile(const QString& path, const QByteArray& content = QByteArray());

// One entry of a package, or an empty text when it has none.
QByteArray entry(const QString& packagePath, const QString& name);
QStringList entryNames(const QString& packagePath);

} // namespace DocxFixture
