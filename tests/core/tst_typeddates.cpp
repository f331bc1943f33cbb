/*
 * Checks one typed-date reader through the four callers that use it, then on its own. The data
 * function gives, for each typed text, what the program's notation, the year-month-day conversion,
 * the text box and a text value should each make of it. The test function fetches one row and
 * compares all four results. A last test calls readTypedDate directly and checks the form it
 * reports.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbDateText.h"
#include "core/TextHelpers.h"
#include "platform/vb/ProgramText.h"
#include "platform/vb/TypedDate.h"
#include "platform/vb/Variant.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

// The four places that read typed dates read them through one reader, each keeping to the forms it accepts: the
// program's notation (edit boxes, CDate), the address fields' conversion to year-month-day, the typed text box, and
// a text value taken as a date. Run under the environment's locale.
class TestTypedDates : public QObject {
    Q_OBJECT

private slots:
    void oneReaderFourPlaces_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDateTime>("program"); // ProgramText::toDate
        QTest::addColumn<QString>("converted"); // ConvertDateText; "-" for Null
        QTest::addColumn<QDate>("textBox");     // ZirbDateText::readDate
        QTest::addColumn<QDateTime>("value");   // Variant::toDateTime of the text
        // The no-year row expects the year the test runs in, so that year is taken from the clock
        // rather than written down.
        const int thisYear = QDate::currentDate().year();
        const QDate eve(2026, 12, 31);
        const QDateTime eveMoment(eve, QTime(0, 0));
        const QDateTime none;

        QTest::newRow("as the program writes it") << "31-12-2026" << eveMoment << "2026-12-31" << eve << eveMoment;
        // The conversion only reorders the parts as typed, so no leading zeros are added here. The
        // row below keeps its zeros and widens 05 to 2005.
        QTest::newRow("slashes, no leading zeros")
            << "5/3/2005" << QDateTime(QDate(2005, 3, 5), QTime(0, 0)) << "2005-3-5" << QDate(2005, 3, 5)
            << QDateTime(QDate(2005, 3, 5), QTime(0, 0));
        // A two-figure year is read only by the program and the conversion; the text box and a
        // text value read no date.
        QTest::newRow("two-figure year") << "05-03-05" << QDateTime(QDate(2005, 3, 5), QTime(0, 0)) << "2005-03-05"
                                         << QDate() << none;
        QTest::newRow("last century") << "1-2-75" << QDateTime(QDate(1975, 2, 1), QTime(0, 0)) << "1975-02-01"
                                      << QDate() << none;
        QTest::newRow("year first") << "2026-12-31" << eveMoment << "-" << eve << eveMoment;
        QTest::newRow("stored") << "2026-12-31 10:30:00" << QDateTime(eve, QTime(10, 30)) << "-" << eve
                                << QDateTime(eve, QTime(10, 30));
        QTest::newRow("points") << "31.12.2026" << eveMoment << "-" << QDate() << none;
        QTest::newRow("no year") << "5-3" << QDateTime(QDate(thisYear, 3, 5), QTime(0, 0)) << "-" << QDate() << none;
        QTest::newRow("with a time") << "31-12-2026 10:30" << QDateTime(eve, QTime(10, 30)) << "2026-12-31" << eve
                                     << QDateTime(eve, QTime(10, 30));
        // The text box and a text value need two figures of minutes, while the program and the
        // conversion accept one.
        QTest::newRow("a time with one figure of minutes")
            << "31-12-2026 10:3" << QDateTime(eve, QTime(10, 3)) << "2026-12-31" << QDate() << none;
        // A time with no date is set on 30 December 1899, both by the program and by a text value.
        QTest::newRow("a time alone") << "10:30" << QDateTime(QDate(1899, 12, 30), QTime(10, 30)) << "-" << QDate()
                                      << QDateTime(QDate(1899, 12, 30), QTime(10, 30));
        // Read day first, 13 is no month, and none of these callers swaps the parts; formOfTheText
        // shows that the reader can when asked.
        QTest::newRow("month first reads as no date") << "1-13-2005" << none << "-" << QDate() << none;
        QTest::newRow("blanks around the parts") << "12 - 5 - 2026" << none << "-" << QDate(2026, 5, 12) << none;
        // Only the text box allows blanks around the separators. Differing separators are accepted
        // by the conversion and the text box only.
        QTest::newRow("mixed separators") << "1-5/2026" << none << "2026-5-1" << QDate(2026, 5, 1) << none;
        QTest::newRow("month named") << "5 januari 2027" << QDateTime(QDate(2027, 1, 5), QTime(0, 0)) << "-" << QDate()
                                     << none;
        // A day the month lacks, a five-figure year, a word and the empty text give no date in any
        // caller.
        QTest::newRow("no such day") << "31-2-2027" << none << "-" << QDate() << none;
        QTest::newRow("a year past 9999") << "1-1-10000" << none << "-" << QDate() << none;
        QTest::newRow("no date") << "morgen" << none << "-" << QDate() << none;
        QTest::newRow("empty") << "" << none << "-" << QDate() << none;
    }

    void oneReaderFourPlaces() {
        QFETCH(QString, typed);
        QFETCH(QDateTime, program);
        QFETCH(QString, converted);
        QFETCH(QDate, textBox);
        QFETCH(QDateTime, value);
        QCOMPARE(ProgramText::toDate(typed), program);
        // A copy goes to ConvertDateText, so the later calls read the text as typed, whatever it
        // does to its argument.
        QString text = typed;
        const Variant iso = ConvertDateText(text);
        QCOMPARE(iso.isNull() ? QString("-") : iso.toString(), converted);
        QCOMPARE(ZirbDateText::readDate(typed), textBox);
        QCOMPARE(Variant(typed).toDateTime(), value);
    }

    // What the reader tells of the text's form, on which the four places decide.
    void formOfTheText() {
        // With the last argument true, the reader swaps day and month when the second part is over
        // 12 and reports this in swapped, so 1-13-05 becomes 13 January 2005. Without that
        // argument, the next check shows the same date refused.
        TypedDate t = readTypedDate("1-13-05 9:05", false, QLocale::c(), true);
        QCOMPARE(t.moment, QDateTime(QDate(2005, 1, 13), QTime(9, 5)));
        QVERIFY(t.swapped);
        QCOMPARE(t.yearFigures, 2);
        QCOMPARE(t.separators, QString("--"));
        QVERIFY(t.withTime && !t.timeAlone && !t.yearFirst && !t.blanksInDate);
        QCOMPARE(t.hourFigures, 1);
        QVERIFY(!readTypedDate("1-13-05", false, QLocale::c()).moment.isValid());
        // The second argument true reads the month first, so 12/31/2026 is 31 December.
        QCOMPARE(readTypedDate("12/31/2026", true, QLocale::c()).moment, QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
        // Anything left after the date and time, or a fourth date part, makes the whole text
        // unreadable.
        QVERIFY(!readTypedDate("31-12-2026 x", false, QLocale::c()).moment.isValid());
        QVERIFY(!readTypedDate("31-12-2026-1", false, QLocale::c()).moment.isValid());
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestTypedDates)
#include "tst_typeddates.moc"
