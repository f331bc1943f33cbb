/*
 * Tests how Variant separates empty from null, how it converts to text and numbers under a Dutch
 * locale, and how each kind survives a trip through a database column. Conversion rows run inside
 * a ScopedLocale, so texts use the decimal comma. Each database row creates a one-column table
 * with the declared type, inserts the value as a bound parameter and compares the debugText of
 * what it reads back.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "platform/vb/Variant.h"
#include "shared/ScopedLocale.h"
#include "shared/TestMain.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#endif

class TestVariant : public QObject {
    Q_OBJECT

private slots:

    void emptyAndNullAreDifferent() {
        QVERIFY(Variant().isEmpty());
        QVERIFY(Variant::null().isNull());
        QVERIFY(Variant() != Variant::null());
        QVERIFY(Variant("") != Variant());
        QVERIFY(Variant::currency(2) != Variant(2.0)); // the kind counts, not only the value
    }

    void conversions_data() {
        QTest::addColumn<Variant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<bool>("numeric");
        // An empty Variant reads as "" and 0 and counts as numeric; null reads the same but is not
        // numeric.
        QTest::newRow("empty") << Variant() << "" << 0.0 << true;
        QTest::newRow("null") << Variant::null() << "" << 0.0 << false;
        // True converts to -1, not 1.
        QTest::newRow("true") << Variant(true) << "True" << -1.0 << true;
        QTest::newRow("long") << Variant(qint64(120000001)) << "120000001" << 120000001.0 << true;
        QTest::newRow("double in dutch") << Variant(12.5) << "12,5" << 12.5 << true;
        QTest::newRow("dutch text") << Variant("12,5") << "12,5" << 12.5 << true;
        // Under the Dutch locale the point is not a decimal separator, so "12.5" is not numeric
        // and converts to 0.
        QTest::newRow("point text is no number") << Variant("12.5") << "12.5" << 0.0 << false;
        QTest::newRow("letters") << Variant("abc") << "abc" << 0.0 << false;
        QTest::newRow("empty text") << Variant("") << "" << 0.0 << false;
        // Dates convert to a count of days from 30 December 1899. 1 January 1970 is day 25569, and
        // 15 May is 134 days later, which gives 25703.
        QTest::newRow("date") << Variant(QDate(1970, 5, 15)) << "15-05-1970" << 25703.0 << false;
        // The time adds a fraction of a day: 09:05 is 545 minutes, and 545/1440 ≈ 0.3784722.
        QTest::newRow("date and time") << Variant(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 0)))
                                       << "14-12-2026 09:05:00" << 46370.3784722222 << false;
    }
    void conversions() {
        const ScopedLocale dutch(ScopedLocale::dutch()); // texts in a Dutch computer's notation
        QFETCH(Variant, value);
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(bool, numeric);
        QCOMPARE(value.toString(), text);
        // Doubles are compared within 1e-6 because the date-time row's fraction is given to ten
        // places only.
        QVERIFY(qAbs(value.toDouble() - number) < 1e-6);
        QCOMPARE(value.isNumeric(), numeric);
    }

    // Every kind comes back from the database as the kind its column declares.
    void roundTripThroughTheDatabase_data() {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<Variant>("value");
        QTest::newRow("text") << "nvarchar(50)" << Variant("O'Brien");
        QTest::newRow("long") << "INT" << Variant(qint64(1210000000));
        QTest::newRow("double") << "FLOAT" << Variant(0.1);
        QTest::newRow("currency") << "CURRENCY" << Variant::currency(19.95);
        QTest::newRow("yes") << "BIT" << Variant(true);
        QTest::newRow("no") << "BIT" << Variant(false);
        QTest::newRow("date") << "DATETIME" << Variant(QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
        QTest::newRow("null") << "nvarchar(50)" << Variant::null();
    }
    void roundTripThroughTheDatabase() {
        QFETCH(QString, declared);
        QFETCH(Variant, value);
        // Each row gets a fresh file in its own temporary directory, so no table is left over from
        // an earlier row.
        QTemporaryDir dir;
        Connection c;
        QVERIFY(c.open(dir.filePath("v.db3"), Connection::OpenMode::CreateIfMissing));
        // The declared type is put into the SQL text with arg because a column type cannot be
        // bound as a parameter.
        QVERIFY(c.execute(QString("CREATE TABLE t (v %1)").arg(declared)));
        QVERIFY(c.execute("INSERT INTO t (v) VALUES (?)", {value}));
        QCOMPARE(c.scalar("SELECT v FROM t").debugText(), value.debugText());
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestVariant)
#include "tst_variant.moc"
