#include "platform/vb/TypedDate.h"

#include <QList>

namespace {
// A left-to-right reading of the text: figures, single characters and blanks.
class Scanner {
public:
    explicit Scanner(const QString& text) : m_text(text) {}

    bool atEnd() const { return m_at >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_at); }
    qsizetype position() const { return m_at; }
    void moveTo(qsizetype at) { m_at = at; }
    void skip() { ++m_at; }
    bool blanks() {
        const qsizetype start = m_at;
        while (!atEnd() && m_text.at(m_at) == QLatin1Char(' '))
            ++m_at;
        return m_at > start;
    }
    QString figures() {
        const qsizetype start = m_at;
        while (!atEnd() && m_text.at(m_at) >= QLatin1Char('0') && m_text.at(m_at) <= QLatin1Char('9'))
            ++m_at;
        return m_text.mid(start, m_at - start);
    }

private:
    const QString& m_text;
    qsizetype m_at = 0;
};

bool isDateSeparator(QChar c) {
    return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.');
}

// The time of day after its first figures: ":" and minutes, and perhaps ":" and seconds, to the text's end.
bool readTypedTime(Scanner& s, const QString& hours, TypedDate& r, QTime& time) {
    QStringList parts{hours};
    while (parts.size() < 3 && s.peek() == QLatin1Char(':')) {
        s.skip();
        const QString figures = s.figures();
        if (figures.isEmpty())
            return false;
        parts.append(figures);
    }
    if (parts.size() < 2 || !s.atEnd())
        return false;
    r.hourFigures = int(parts[0].size());
    r.minuteFigures = int(parts[1].size());
    r.secondFigures = parts.size() == 3 ? int(parts[2].size()) : 0;
    time = QTime(parts[0].toInt(), parts[1].toInt(), parts.size() == 3 ? parts[2].toInt() : 0);
    return time.isValid();
}

QDate dateWithFourFigureYear(int year, int month, int day) {
    const QDate date(year, month, day);
    return year <= 9999 ? date : QDate();
}

// The date's parts joined by separators, perhaps with a time after a blank.
bool readDigits(const QString& t, bool monthFirst, bool swapWhenOnlyOtherOrder, TypedDate& r) {
    Scanner s(t);
    const QString first = s.figures();
    if (first.isEmpty())
        return false;
    QTime time(0, 0);
    if (s.peek() == QLatin1Char(':')) {
        if (!readTypedTime(s, first, r, time))
            return false;
        r.timeAlone = true;
        r.moment = QDateTime(QDate(1899, 12, 30), time);
        return true;
    }
    QStringList parts{first};
    while (true) {
        const qsizetype back = s.position();
        const bool before = s.blanks();
        if (!isDateSeparator(s.peek())) {
            s.moveTo(back);
            break;
        }
        r.separators += s.peek();
        s.skip();
        const bool after = s.blanks();
        const QString figures = s.figures();
        if (figures.isEmpty() || parts.size() == 3)
            return false;
        r.blanksInDate = r.blanksInDate || before || after;
        parts.append(figures);
    }
    if (parts.size() < 2)
        return false;
    if (!s.atEnd()) {
        if (!s.blanks())
            return false;
        const QString hours = s.figures();
        if (hours.isEmpty() || !readTypedTime(s, hours, r, time))
            return false;
        r.withTime = true;
    }
    int v[3] = {0, 0, 0};
    for (int k = 0; k < parts.size(); ++k)
        v[k] = parts[k].toInt();
    QDate date;
    if (parts.size() == 3 && parts[0].size() == 4) {
        r.yearFirst = true;
        r.yearFigures = 4;
        r.dayMonthFigures = int(qMax(parts[1].size(), parts[2].size()));
        date = dateWithFourFigureYear(v[0], v[1], v[2]);
    } else {
        r.dayMonthFigures = int(qMax(parts[0].size(), parts[1].size()));
        int year = QDate::currentDate().year();
        if (parts.size() == 3) {
            r.yearFigures = int(parts[2].size());
            year = v[2] + (parts[2].size() > 2 ? 0 : v[2] < 30 ? 2000 : 1900);
        }
        const int day = monthFirst ? v[1] : v[0];
        const int month = monthFirst ? v[0] : v[1];
        date = dateWithFourFigureYear(year, month, day);
        if (!date.isValid() && swapWhenOnlyOtherOrder) {
            date = dateWithFourFigureYear(year, day, month);
            r.swapped = date.isValid();
        }
    }
    if (!date.isValid())
        return false;
    r.moment = QDateTime(date, time);
    return true;
}
} // namespace

bool TypedDate::separatedBy(QStringView allowed) const {
    for (const QChar c : separators)
        if (!allowed.contains(c))
            return false;
    return true;
}

bool TypedDate::oneSeparator() const {
    return separators.count(separators.isEmpty() ? QChar() : separators.front()) == separators.size();
}

TypedDate readTypedDate(const QString& text, bool monthFirst, const QLocale& names, bool swapWhenOnlyOtherOrder) {
    TypedDate r;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return r;
    if (readDigits(t, monthFirst, swapWhenOnlyOtherOrder, r))
        return r;
    r = TypedDate();
    for (const QString& format : {names.dateFormat(QLocale::LongFormat), QStringLiteral("d MMMM yyyy")}) {
        const QDate named = names.toDate(t, format);
        if (named.isValid()) {
            r.named = true;
            r.moment = QDateTime(named, QTime(0, 0));
            return r;
        }
    }
    return r;
}
