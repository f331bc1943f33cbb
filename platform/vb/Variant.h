#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// One field value with the kinds the program's code distinguishes. Empty (never assigned) and Null (no value
// in the database) are different values.
class Variant {
public:
    enum class Kind { Empty, Null, Boolean, Long, Double, Currency, Date, String };

    Variant() = default;
    Variant(bool b) : m_kind(Kind::Boolean), m_long(b ? -1 : 0) {}
    Variant(int v) : m_kind(Kind::Long), m_long(v) {}
    Variant(qint64 v) : m_kind(Kind::Long), m_long(v) {}
    Variant(double v) : m_kind(Kind::Double), m_double(v) {}
    Variant(const QString& s) : m_kind(Kind::String), m_text(s) {}
    Variant(const char* s) : m_kind(Kind::String), m_text(QString::fromUtf8(s)) {}
    Variant(const QDateTime& d) : m_kind(Kind::Date), m_date(d) {}
    Variant(const QDate& d) : m_kind(Kind::Date), m_date(d.startOfDay()) {}

    static Variant null();
    static Variant currency(double amount);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isNumber() const;
    bool isString() const { return m_kind == Kind::String; }
    bool isDate() const { return m_kind == Kind::Date; }

    // VB's IsNumeric: numbers, Booleans, Empty, and texts that read as a number in the default locale.
    bool isNumeric() const;

    // VB's CStr: Empty and Null give "", Booleans "True"/"False", numbers in the default locale,
    // dates as "dd-mm-yyyy" with " hh:mm:ss" when they carry a time.
    QString toString() const;
    // Numeric value; a text is read in the default locale, an unreadable text or Null gives 0.
    double toDouble() const;
    qint64 toLong() const;
    bool toBool() const;
    QDateTime toDateTime() const;

    // Exact equality of kind and value (Empty equals only Empty, Null only Null).
    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

    // A readable form for test failures and logs.
    QString debugText() const;

private:
    Kind m_kind = Kind::Empty;
    qint64 m_long = 0;
    double m_double = 0;
    QString m_text;
    QDateTime m_date;
};

// The text of a number as VB's Str/Val expect it: "." as decimal point, no grouping, no exponent for
// ordinary values. Numbers go into SQL texts this way.
QString numberToSql(double value);

// Test tables and queued signals carry it.
Q_DECLARE_METATYPE(Variant)
