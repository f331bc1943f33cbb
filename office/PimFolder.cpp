/*
 * Finds a subfolder by name: lists the folders directly below once and returns the first one that
 * any of whose names matches the part, ignoring case.
 */
#include "office/PimFolder.h"

std::unique_ptr<PimFolder> PimFolder::subfolder(const QString& part) {
    if (part.isEmpty())
        return nullptr;
    std::vector<std::unique_ptr<PimFolder>> folders;
    if (!subfolders(&folders))
        return nullptr;
    for (std::unique_ptr<PimFolder>& folder : folders)
        for (const QString& name : folder->names())
            if (name.compare(part, Qt::CaseInsensitive) == 0)
                return std::move(folder);
    return nullptr;
}
