#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>
#include <string>

class ZipPackage;

// Reading and writing the XML parts of a word-processing package.
namespace WordXml {

constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kRelationshipsNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Keeps every text node, whitespace-only ones too (a text run of one blank is content). False for a part that is
// no XML, or whose elements nest deeper than any real document does.
bool parse(pugi::xml_document& document, const QByteArray& data);
// The element and everything in it, as written in the part, without a declaration.
QByteArray serialize(const pugi::xml_node& node);
// The whole part with the declaration that word processors write.
QByteArray serializeDocument(const pugi::xml_document& document);

// The qualified names of one namespace in a part: the prefix the root element binds it to, with its colon, or
// nothing when it is the default namespace.
class Names {
public:
    Names() = default;
    Names(const pugi::xml_node& root, const char* ns, const char* usualPrefix);
    std::string operator()(const char* local) const { return m_prefix + local; }
    const std::string& prefix() const { return m_prefix; }

private:
    std::string m_prefix;
};

// True for an element of exactly this qualified name.
bool isElement(const pugi::xml_node& node, const std::string& name);

// The part of a qualified name after its prefix.
const char* localName(const char* qualified);

// The folder of a part ("word/" for "word/document.xml"), and the part that holds its relationships
// ("word/_rels/document.xml.rels").
QString folderOf(const QString& partName);
QString relationshipsPartOf(const QString& partName);

// A part's name in the package from a relationship's target, taken relative to the folder of the part whose
// relationships name it ("" for the package itself); "../" steps up.
QString resolvePartName(const QString& sourceFolder, const QString& target);

// The relationships of a relationships part, each as id, type, target and target mode, in the order written.
QList<QStringList> relationshipsIn(const pugi::xml_document& rels);
// True when a relationship's type is the standard one that ends in "/<last>" ("officeDocument", "styles" …).
bool isRelationshipType(const QString& type, const char* last);
// The package's main part (the target of its officeDocument relationship); empty when it names none.
QString mainPartOf(const ZipPackage& package);

} // namespace WordXml
