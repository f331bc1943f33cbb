#pragma once

#include "platform/formats/VCardContact.h"

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// The contacts of a folder tree's card texts, read one text at a time as it comes, within the tree's bounds: no
// more than kMaxContacts contacts from no more than kMaxBytes of text. A card or a text that cannot be read is
// passed over and named, with why; the reading goes on with the next.
class ContactCards {
public:
    static constexpr qsizetype kMaxContacts = 100000;
    static constexpr qint64 kMaxBytes = qint64(1) << 30;
    // The cards passed over that are named one by one; the rest are counted.
    static constexpr qsizetype kMaxNamed = 20;

    // Reads one text, named as the user knows it (a file's name). False once a bound stops the reading: what
    // follows is not read.
    bool read(const QString& name, QIODevice& text);

    // A folder or text that could not be read at all, named with why.
    void passOver(const QString& name, const QString& why);

    const QList<tOutlookContact>& contacts() const { return m_contacts; }
    // What the user is told of the cards and texts passed over and of a bound that stopped the reading, a line
    // each; empty when everything was read.
    QStringList passedOver() const;

private:
    void tell(const QString& line);

    QList<tOutlookContact> m_contacts;
    QStringList m_named;
    qsizetype m_unnamed = 0;
    qint64 m_bytes = 0;
    QString m_stopped;
};
