/*
 * Builds the parts of a small word-processing template as a map from part name to bytes, and
 * writes such maps as zip packages. letterTemplate() grows the content types, the document's
 * relationships and the section's references together, so each optional header or footer is
 * declared, related and referenced in one step. everyFieldForm() feeds it fixed body, header and
 * footer paragraphs full of merge fields. write() puts the content types entry first and the other
 * parts after it, and entry() and entryNames() read a written package back.
 */
#include "DocxFixture.h"

#include "platform/formats/ZipPackage.h"
#include "platform/formats/ZipWriter.h"

#include <QFile>

namespace DocxFixture {

namespace {
// Declared on the root element of every XML part built here, so the body, header and footer XML
// passed in may use the w, r, wp and w14 prefixes freely.
const char* const kNamespaces = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                                "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
                                "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"";
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
} // namespace

Parts letterTemplate(const QString& bodyXml, const QString& headerXml, const QString& footerXml) {
    Parts parts;
    // Left open on purpose: addPart appends the header and footer overrides before the closing tag
    // is added further down.
    QByteArray types = QByteArray(kDeclaration) +
                       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"rels\" "
                       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml\"/>"
                       "<Override PartName=\"/word/settings.xml\" ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>";
    // Also left open; rId1 relates the settings part, while the header and footer take rId8 and
    // rId9.
    QByteArray rels = QByteArray(kDeclaration) +
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/settings\" Target=\"settings.xml\"/>";
    QByteArray references;
    const auto addPart = [&](const char* kind, const char* id, const QString& xml) {
        const QByteArray k(kind);
        // Any kind other than "header" is treated as a footer and gets the w:ftr root.
        const QByteArray root = k == "header" ? "w:hdr" : "w:ftr";
        // For "header" this declares /word/header1.xml with the header+xml content type, relates
        // rId8 to header1.xml, adds a default w:headerReference to rId8 and stores the part as
        // word/header1.xml under a w:hdr root.
        types += "<Override PartName=\"/word/" + k +
                 "1.xml\" ContentType=\"application/"
                 "vnd.openxmlformats-officedocument.wordprocessingml." +
                 k + "+xml\"/>";
        rels += "<Relationship Id=\"" + QByteArray(id) +
                "\" Type=\"http://schemas.openxmlformats.org/"
                "officeDocument/2006/relationships/" +
                k + "\" Target=\"" + k + "1.xml\"/>";
        references += "<w:" + k + "Reference w:type=\"default\" r:id=\"" + QByteArray(id) + "\"/>";
        parts.insert(QStringLiteral("word/") + QString::fromLatin1(k) + QStringLiteral("1.xml"),
                     QByteArray(kDeclaration) + "<" + root + " " + kNamespaces + ">" + xml.toUtf8() + "</" + root +
                         ">");
    };
    // An empty text leaves the part out entirely: no override, no relationship and no reference.
    if (!headerXml.isEmpty())
        addPart("header", "rId8", headerXml);
    if (!footerXml.isEmpty())
        addPart("footer", "rId9", footerXml);
    types += "</Types>";
    rels += "</Relationships>";
    parts.insert(QStringLiteral("[Content_Types].xml"), types);
    parts.insert(QStringLiteral("_rels/.rels"),
                 QByteArray(kDeclaration) +
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
    parts.insert(QStringLiteral("word/_rels/document.xml.rels"), rels);
    parts.insert(QStringLiteral("word/settings.xml"), QByteArray(kDeclaration) + "<w:settings " + kNamespaces +
                                                          "><w:mailMerge><w:mainDocumentType w:val=\"formLetters\"/>"
                                                          "<w:dataType w:val=\"native\"/></w:mailMerge>"
                                                          "<w:defaultTabStop w:val=\"708\"/></w:settings>");
    // The header and footer references open the section properties, ahead of the page size and
    // margins, as the WordprocessingML schema orders the children of w:sectPr.
    parts.insert(QStringLiteral("word/document.xml"),
                 QByteArray(kDeclaration) + "<w:document " + kNamespaces + "><w:body>" + bodyXml.toUtf8() +
                     "<w:sectPr>" + references +
                     "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
                     "<w:pgMar w:top=\"1417\" w:right=\"1417\" w:bottom=\"1417\" w:left=\"1417\" w:header=\"708\" "
                     "w:footer=\"708\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>");
    return parts;
}

namespace {
// In the second paragraph, the instruction is split over three instrText runs that join to "
// MERGEFIELD  Plaats", with two spaces. The Aanhef instruction sits in single-quoted XML so its
// switches can hold double quotes. Bestaatniet and Memo are empty simple fields with no result
// runs.
const char* const kEveryFieldBody =
    "<w:p w14:paraId=\"1A2B3C4D\"><w:r><w:t xml:space=\"preserve\">Naam: </w:t></w:r>"
    "<w:fldSimple w:instr=\" MERGEFIELD Adresnaam \\* MERGEFORMAT \"><w:r><w:rPr><w:i/></w:rPr>"
    "<w:t>«Adresnaam»</w:t></w:r></w:fldSimple></w:p>"
    "<w:p><w:r><w:t xml:space=\"preserve\">Plaats: </w:t></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> MERGE</w:instrText></w:r>"
    "<w:r><w:instrText xml:space=\"preserve\">FIELD  Pla</w:instrText></w:r>"
    "<w:r><w:instrText>ats</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
    "<w:r><w:rPr><w:b/></w:rPr><w:t>«Plaats»</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"
    "<w:p><w:fldSimple w:instr=' MERGEFIELD aanhef \\b \"Beste \" \\f \",\" '><w:r><w:t>«Aanhef»</w:t></w:r>"
    "</w:fldSimple></w:p>"
    "<w:p><w:r><w:t>Onbekend:[</w:t></w:r><w:fldSimple w:instr=\" MERGEFIELD Bestaatniet \"/>"
    "<w:r><w:t>]</w:t></w:r></w:p>"
    "<w:p><w:bookmarkStart w:id=\"0\" w:name=\"Memo\"/><w:r><w:t>Memo:</w:t></w:r>"
    "<w:fldSimple w:instr=\" MERGEFIELD Memo \"/><w:bookmarkEnd w:id=\"0\"/></w:p>"
    "<w:p><w:r><w:t xml:space=\"preserve\">Pagina </w:t></w:r><w:fldSimple w:instr=\" PAGE \"><w:r><w:t>1</w:t>"
    "</w:r></w:fldSimple></w:p>"
    "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"10\" cy=\"10\"/><wp:docPr id=\"1\" name=\"Logo\"/>"
    "</wp:inline></w:drawing></w:r></w:p>";
const char* const kEveryFieldHeader =
    "<w:p><w:r><w:t xml:space=\"preserve\">Kop </w:t></w:r><w:fldSimple w:instr=\" MERGEFIELD ADRESNAAM \"/></w:p>";
// A complex field with begin and end marks but no separate mark, so it has no result runs.
const char* const kEveryFieldFooter =
    "<w:p><w:r><w:t xml:space=\"preserve\">Voet </w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
    "<w:r><w:instrText> MERGEFIELD Plaats </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
} // namespace

Parts everyFieldForm() {
    return letterTemplate(QString::fromUtf8(kEveryFieldBody), QString::fromUtf8(kEveryFieldHeader),
                          QString::fromUtf8(kEveryFieldFooter));
}

bool write(const QString& path, const Parts& parts) {
    ZipWriter zip;
    if (!zip.open(path))
        return false;
    // The content types first, as word processors write them.
    if (!zip.addBuffer(QStringLiteral("[Content_Types].xml"), parts.value(QStringLiteral("[Content_Types].xml"))))
        return false;
    // The remaining parts follow in the map's key order, skipping the content types already
    // written.
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        if (it.key() != QLatin1String("[Content_Types].xml") && !zip.addBuffer(it.key(), it.value()))
            return false;
    }
    return zip.close();
}

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray entry(const QString& packagePath, const QString& name) {
    ZipPackage package;
    // An unreadable package gives an empty array.
    return package.read(packagePath) ? package.entry(name) : QByteArray();
}

QStringList entryNames(const QString& packagePath) {
    ZipPackage package;
    // An unreadable package gives an empty list.
    return package.read(packagePath) ? package.names() : QStringList();
}

} // namespace DocxFixture
