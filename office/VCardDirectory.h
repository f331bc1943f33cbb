#pragma once

#include "office/PimFolder.h"

#include <QString>

// A directory as a folder of contacts: its ".vcf" files in name order, then its subdirectories in name order. A
// directory reached before through a link is not read again.
class VCardDirectory : public PimFolder {
public:
    explicit VCardDirectory(const QString& path);

    bool subfolders(std::vector<std::unique_ptr<PimFolder>>* folders) override;
    bool cardTexts(const CardText& take) override;
    qsizetype cardTextCount() override;
    QStringList names() const override;
    QString error() const override;

private:
    VCardDirectory(const QString& path, std::shared_ptr<QStringList> visited);

    QString m_path;
    // The real paths of the directories of one tree that were handed out already.
    std::shared_ptr<QStringList> m_visited;
};
