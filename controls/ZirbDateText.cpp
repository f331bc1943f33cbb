#include "controls/ZirbDateText.h"

#include "platform/vb/ProgramText.h"
#include "platform/vb/VbText.h"

#include <QRegularExpression>

namespace {
bool readTime(const QString& text, bool withSeconds) {
    static const QRegularExpression hm(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    static const QRegularExpression hms(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = (withSeconds ? hms : hm).match(text);
    if (!m.hasMatch())
        return false;
    return m.captured(1).toInt() <= 23 && m.captured(2).toInt() <= 59 && (!withSeconds || m.captured(3).toInt() <= 59);
}
} // namespace

namespace ZirbDateText {
QDate readDate(const QString& text) {
    QString rest = Vb::Trim(text);
    // Every date form holds a four-figure year; a time of day may follow the date after a blank.
    const qsizetype year = rest.indexOf(QRegularExpression(QStringLiteral("\\d{4}")));
    if (year < 0)
        return QDate();
    const qsizetype space = rest.indexOf(QLatin1Char(' '), year);
    if (space > 0) {
        const QString time = Vb::Trim(rest.mid(space + 1));
        if (!readTime(time, time.count(QLatin1Char(':')) == 2))
            return QDate();
        rest = rest.left(space);
    }
    QStringList parts = rest.split(QRegularExpression(QStringLiteral("[-/]")));
    if (parts.size() != 3)
        return QDate();
    for (QString& p : parts) {
        p = Vb::Trim(p);
        if (p.isEmpty() || p.size() > 4 || !p.contains(QRegularExpression(QStringLiteral("^\\d+$"))))
            return QDate();
    }
    if (parts.at(0).size() == 4)
        return parts.at(1).size() <= 2 && parts.at(2).size() <= 2
                   ? QDate(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt())
                   : QDate();
    if (parts.at(0).size() > 2 || parts.at(1).size() > 2 || parts.at(2).size() != 4)
        return QDate();
    return QDate(parts.at(2).toInt(), parts.at(1).toInt(), parts.at(0).toInt());
}

bool readsAsDate(const QString& text) {
    return readDate(text).isValid();
}

bool readsAsTime(const QString& text) {
    return readTime(text, false);
}

QString formatDate(const QDate& date) {
    return ProgramText::fromDate(date);
}
} // namespace ZirbDateText
