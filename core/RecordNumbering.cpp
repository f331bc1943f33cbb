#include "core/RecordNumbering.h"

#include "core/QueryRows.h"
#include "core/SqlHelpers.h"
#include "core/WerkplekClaim.h"

#include <QStringList>
#include <cmath>

namespace {
// Record numbers never grow past 10^18, so the prefix ranges stop there.
constexpr int kHighestRangeExponent = 16;

// The highest key whose text begins with the workstation's two figures: one range per length of number, each
// answered from an index on the key.
QString prefixMaximumSql(const QString& table, const QString& key, long workstation) {
    const QString k = BracketName(key);
    QStringList ranges;
    qint64 scale = 1;
    for (int exponent = 0; exponent <= kHighestRangeExponent; ++exponent, scale *= 10)
        ranges << QStringLiteral("SELECT MAX(%1) AS m FROM %2 WHERE %1 >= %3 AND %1 < %4")
                      .arg(k, BracketName(table))
                      .arg(workstation * scale)
                      .arg((workstation + 1) * scale);
    return QStringLiteral("SELECT MAX(m) AS Maximum FROM (%1) AS r").arg(ranges.join(QStringLiteral(" UNION ALL ")));
}
} // namespace

bool RecordNumbering::start(Connection& connection, const QString& table, const QString& key, long workstation,
                            QString* error) {
    // Only a number of two figures gives keys that no other workstation makes: with another one every call would
    // find no number of its own and hand out the same first key again.
    if (workstation < WerkplekClaim::kFirstNumber || workstation > WerkplekClaim::kLastNumber) {
        if (error)
            *error = QStringLiteral("Workstation number %1 gives no record numbers (10 to 99)").arg(workstation);
        return false;
    }
    m_prefix = QString::number(workstation);
    const QueryRows rows = readRows(&connection, prefixMaximumSql(table, key, workstation));
    if (!rows.ok || rows.rows.isEmpty()) {
        if (error)
            *error = rows.error;
        return false;
    }
    const Variant maximum = rows.rows.first().first();
    m_counter = 1;
    if (!maximum.isNull()) {
        // Read as the whole number it is stored as: a double holds no more than 15 figures exactly.
        const qint64 highest = maximum.kind() == Variant::Kind::Long
                                   ? maximum.toLong()
                                   : static_cast<qint64>(std::floor(maximum.toDouble()));
        const QString text = QString::number(highest);
        // A number outside the nine-figure scheme, such as a key carried over from older data, starts the count.
        if (text.size() >= 9)
            m_counter = text.mid(2).toLongLong() + 1;
    }
    return true;
}

qint64 RecordNumbering::peek() const {
    return (m_prefix + QStringLiteral("%1").arg(m_counter, 7, 10, QLatin1Char('0'))).toLongLong();
}

qint64 RecordNumbering::take() {
    const qint64 number = peek();
    ++m_counter;
    return number;
}
