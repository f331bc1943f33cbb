#include "platform/vb/Variant.h"

#include "platform/vb/TypedDate.h"

#include <QLocale>
#include <cmath>

Variant Variant::null() {
    Variant v;
    v.m_kind = Kind::Null;
    return v;
}

Variant Variant::currency(double amount) {
    Variant v(amount);
    v.m_kind = Kind::Currency;
    return v;
}

bool Variant::isNumber() const {
    return m_kind == Kind::Long || m_kind == Kind::Double || m_kind == Kind::Currency || m_kind == Kind::Boolean;
}

static bool readLocaleNumber(const QString& text, double& out) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    QLocale locale;
    out = locale.toDouble(t, &ok);
    return ok;
}

bool Variant::isNumeric() const {
    if (m_kind == Kind::Empty || isNumber())
        return true;
    if (m_kind == Kind::String) {
        double d;
        return readLocaleNumber(m_text, d);
    }
    return false;
}

QString numberToSql(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

QString Variant::toString() const {
    switch (m_kind) {
    case Kind::Empty:
    case Kind::Null:
        return QString();
    case Kind::Boolean:
        return m_long ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Long:
        return QString::number(m_long);
    case Kind::Double:
    case Kind::Currency: {
        QString s = numberToSql(m_double);
        return s.replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    case Kind::Date:
        if (m_date.time() == QTime(0, 0))
            return m_date.toString(QStringLiteral("dd-MM-yyyy"));
        if (m_date.date() == QDate(1899, 12, 30))
            return m_date.toString(QStringLiteral("HH:mm:ss"));
        return m_date.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    case Kind::String:
        return m_text;
    }
    return QString();
}

double Variant::toDouble() const {
    switch (m_kind) {
    case Kind::Boolean:
    case Kind::Long:
        return static_cast<double>(m_long);
    case Kind::Double:
    case Kind::Currency:
        return m_double;
    case Kind::String: {
        double d = 0;
        return readLocaleNumber(m_text, d) ? d : 0.0;
    }
    case Kind::Date: {
        // Days since 1899-12-30, as the database engine counts dates.
        const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
        return base.msecsTo(m_date) / 86400000.0;
    }
    default:
        return 0;
    }
}

qint64 Variant::toLong() const {
    if (m_kind == Kind::Long || m_kind == Kind::Boolean)
        return m_long;
    return static_cast<qint64>(std::llround(toDouble()));
}

bool Variant::toBool() const {
    if (m_kind == Kind::String) {
        const QString t = m_text.trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("waar"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("onwaar"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return toDouble() != 0;
}

QDateTime Variant::toDateTime() const {
    switch (m_kind) {
    case Kind::Date:
        return m_date;
    case Kind::String: {
        // As the program stores dates ("2026-12-31 10:30:00", "2026-12-31"), as it writes them ("31-12-2026",
        // with H:mm or H:mm:ss after it), "31/12/2026", or a time alone (H:mm, H:mm:ss).
        const TypedDate t = readTypedDate(m_text, false, QLocale::c());
        const bool seconds = t.secondFigures == 2 || t.secondFigures == 0;
        bool accepted = false;
        if (t.timeAlone)
            accepted = t.hourFigures <= 2 && t.minuteFigures == 2 && seconds;
        else if (!t.named && !t.blanksInDate && t.yearFigures == 4 && t.dayMonthFigures <= 2 && t.oneSeparator())
            accepted = t.yearFirst
                           ? t.separatedBy(u"-") && t.dayMonthFigures == 2 &&
                                 (!t.withTime || (t.hourFigures == 2 && t.minuteFigures == 2 && t.secondFigures == 2))
                       : t.separatedBy(u"-") ? !t.withTime || (t.hourFigures <= 2 && t.minuteFigures == 2 && seconds)
                                             : t.separatedBy(u"/") && !t.withTime;
        return accepted ? t.moment : QDateTime();
    }
    case Kind::Long:
    case Kind::Double:
    case Kind::Currency: {
        const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
        return base.addMSecs(static_cast<qint64>(std::llround(toDouble() * 86400000.0)));
    }
    default:
        return QDateTime();
    }
}

bool Variant::operator==(const Variant& other) const {
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Empty:
    case Kind::Null:
        return true;
    case Kind::Boolean:
    case Kind::Long:
        return m_long == other.m_long;
    case Kind::Double:
    case Kind::Currency:
        return m_double == other.m_double;
    case Kind::Date:
        return m_date == other.m_date;
    case Kind::String:
        return m_text == other.m_text;
    }
    return false;
}

QString Variant::debugText() const {
    static const char* names[] = {"Empty", "Null", "Boolean", "Long", "Double", "Currency", "Date", "String"};
    return QStringLiteral("%1(%2)").arg(QLatin1String(names[static_cast<int>(m_kind)]), toString());
}
