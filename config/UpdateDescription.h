#pragma once

#include <QByteArray>
#include <QString>

// The update description that the live update fetches: one text of fields separated by "|", read line by line.
// Field 0 is not used, field 1 is the version on offer, field 2 the update's address and field 3 the release
// notes; fields after field 3 are passed over, so the notes cannot hold "|".
struct UpdateDescription {
    bool offersUpdate = false; // the text holds a "|"
    QString version;
    QString address;
    QString notes; // with CR LF line ends, as the description's lone LF ends give them

    // The description from the bytes as fetched (UTF-8). A line ends at CR LF or a lone CR; a lone LF stays
    // part of the line; the lines are joined without a separator.
    static UpdateDescription read(const QByteArray& bytes);
};

// True when the offered version is newer than the current one: both must be numbers in the user's locale,
// with "." read as the locale's decimal separator, and the current one strictly less. So 3.2 is newer than
// 3.15, and 3.10 is older than 3.9.
bool IsNewerVersion(const QString& current, const QString& offered);

// The texts the live update shows while and after it downloads.
QString DescriptionProgressText(qint64 bytesRead, qint64 total);
// In MB from 1,000,000 bytes on, else in KB, two decimals in the locale's form.
QString UpdateProgressText(qint64 bytesRead, qint64 total);
QString UpdateCompleteText(qint64 total);
