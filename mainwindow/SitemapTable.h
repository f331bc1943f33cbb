#pragma once

#include <QList>
#include <QString>

// What the program map lists: its areas and, below them, one node per function, in the order they are made.
namespace SitemapTable {
struct Area {
    const char* key;
    const char* caption; // Dutch, translated when the tree is built
};

// When a function node is shown.
enum class Shown {
    Always,
    Admin,              // the user is an administrator
    AdminInBusinessUse, // an administrator, and the program is set up for business use
    NotAdmin,
    LiveUpdateOn, // the setting DisableLiveUpdate is not True
};

struct Function {
    const char* area;
    const char* caption; // Dutch; "..." follows the translation
    const char* tag;
    int picture; // in the map's image list
    Shown shown;
    const char* help; // Dutch; null where the node has no help sentence
};

const QList<Area>& areas();
const QList<Function>& functions();
// The help sentence of the function with that tag, untranslated; empty when it has none.
QString helpOf(const QString& tag);
} // namespace SitemapTable
