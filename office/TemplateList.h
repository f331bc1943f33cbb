#pragma once

#include <QString>
#include <QStringList>

// The word-processor templates of a folder, as the template lists show them.
namespace TemplateList {
// The extension of a template, after which a listed name ends.
inline const QString kExtension = QStringLiteral(".dotx");

// The names of the templates directly in the folder: every file that is not hidden and whose name, with its
// outer blanks trimmed, ends in ".dotx" in any letter case, given as that trimmed name without the extension,
// ordered by name. Empty when the folder does not exist.
QStringList names(const QString& folder);

// The file of a listed name in the folder (which ends in "/"): folder + name + ".dotx" when something is there,
// else the template the name stands for whatever the letter case of its name and extension (as the list shows them),
// else folder + name + ".dotx" again.
QString path(const QString& folder, const QString& name);
} // namespace TemplateList
