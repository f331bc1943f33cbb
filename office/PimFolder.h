#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

// A folder of contacts or events: a directory of vCard files or a collection on a CalDAV/CardDAV server. Both are
// read the same way: the folder's own cards, then its subfolders, each once.
class PimFolder {
public:
    virtual ~PimFolder() = default;

    // The folders directly below, in their order; false when they cannot be listed.
    virtual bool subfolders(std::vector<std::unique_ptr<PimFolder>>* folders) = 0;
    // Hands the texts that hold the folder's own cards to `take` one by one, in order, each with its name: a vCard
    // file or a card resource, to be read from the device as it comes (a device that is not open could not be
    // opened). take returns false to stop. False when the folder cannot be read at all.
    using CardText = std::function<bool(const QString& name, QIODevice& text)>;
    virtual bool cardTexts(const CardText& take) = 0;
    // How many texts cardTexts will hand over; 0 when the folder cannot be read.
    virtual qsizetype cardTextCount() = 0;
    // The names a part of a path may give it: a directory's name, or a collection's path segment and display name.
    virtual QStringList names() const = 0;
    virtual bool isCalendar() const { return false; }
    // A collection's address; empty for a directory.
    virtual QUrl url() const { return QUrl(); }
    // Why the folder could not be read or listed, for the user; empty when nothing failed.
    virtual QString error() const { return QString(); }
    // The failure ends the whole read: the server is still at work, the user stopped it, or the server broke it off.
    virtual bool interrupted() const { return false; }
    // The server broke the reading of the cards off: reading again is likely to bring the rest.
    virtual bool brokenOff() const { return false; }

    // The subfolder that the part names, compared without regard to case; null when there is none.
    std::unique_ptr<PimFolder> subfolder(const QString& part);
};
