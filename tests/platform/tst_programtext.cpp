/*
 * Tests ProgramText's reading and writing of numbers and dates, running each case under the C, US
 * English and Dutch computer locales, each set by ScopedLocale for one pass of the loop, and
 * expecting the same result under all of them. Numbers use a decimal comma and points between
 * thousands, and dates are read day first. Names of days and months follow
 * ProgramText::setLanguage rather than the computer's locale, and cleanup puts the language back
 * to Dutch after each case.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/vb/ProgramText.h"
#include "platform/vb/VbFormat.h"
#include "shared/ScopedLocale.h"
#include "shared/TestMain.h"

#include <QTest>
#include <optional>
#endif

namespace {
// The locales an office may run, named for each case: the program's texts must not depend on them.
const QList<QLocale> kLocales{QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates), ScopedLocale::dutch()};
} // namespace

// How the program writes numbers and dates as text and reads them back, the same under every locale of the
// computer, with names of days and months in the program's language.
class TestProgramText : public QObject {
    Q_OBJECT

private slots:
    // datesWrittenInTheProgramsLanguage sets French for one row, so the language is reset after
    // every case.
    void cleanup() { ProgramText::setLanguage(ScopedLocale::dutch()); }

    void numbersReadTheSameEverywhere_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal comma") << "1234,56" << true << 1234.56;
        QTest::newRow("one decimal") << "12,5" << true << 12.5;
        QTest::newRow("below one") << "0,5" << true << 0.5;
        QTest::newRow("negative") << "-3,25" << true << -3.25;
        QTest::newRow("points between thousands") << "1.234,56" << true << 1234.56;
        QTest::newRow("whole, blanks around") << " 24 " << true << 24.0;
        // A point is read only between thousands; the test expects no value here, neither 12.5 nor
        // 125.
        QTest::newRow("point as decimal point") << "12.5" << false << 0.0;
        QTest::newRow("comma between thousands") << "1,234.56" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("letters") << "12a" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // A spelled-out "nan" must not be read as a number.
        QTest::newRow("not a number") << "nan" << false << 0.0;
    }
    void numbersReadTheSameEverywhere() {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(double, value);
        for (const QLocale& locale : kLocales) {
            const ScopedLocale named(locale);
            const std::optional<double> read = ProgramText::toNumber(text);
            // The locale's name in the message shows which pass failed.
            QVERIFY2(read.has_value() == number, qPrintable(locale.name()));
            if (number)
                QCOMPARE(*read, value);
        }
    }

    void numbersWrittenTheSameEverywhere_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimals") << 1234.56 << "1234,56";
        QTest::newRow("negative") << -3.25 << "-3,25";
        // A whole value is written without a decimal comma or zeros.
        QTest::newRow("whole") << 1250.0 << "1250";
        QTest::newRow("below one") << 0.5 << "0,5";
    }
    void numbersWrittenTheSameEverywhere() {
        QFETCH(double, value);
        QFETCH(QString, text);
        for (const QLocale& locale : kLocales) {
            const ScopedLocale named(locale);
            QCOMPARE(ProgramText::fromNumber(value), text);
            // The written text must read back to the same value; value_or(0) makes a failed read
            // compare as 0.
            QCOMPARE(ProgramText::toNumber(text).value_or(0), value);
        }
    }

    void datesReadTheSameEverywhere_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("date");
        const QDateTime newYearsEve(QDate(2026, 12, 31), QTime(0, 0));
        QTest::newRow("day first") << "31-12-2026" << newYearsEve;
        QTest::newRow("slashes") << "31/12/2026" << newYearsEve;
        QTest::newRow("points") << "31.12.2026" << newYearsEve;
        // A two-figure year gets the same century as the four-figure rows.
        QTest::newRow("two-figure year") << "31-12-26" << newYearsEve;
        QTest::newRow("year first") << "2026-12-31" << newYearsEve;
        QTest::newRow("with a time") << "31-12-2026 10:30" << QDateTime(QDate(2026, 12, 31), QTime(10, 30));
        // A time with no date falls on the fixed base day given in this row's expected value, not
        // on the current day.
        QTest::newRow("time alone") << "10:30" << QDateTime(QDate(1899, 12, 30), QTime(10, 30));
        QTest::newRow("month named") << "5 januari 2027" << QDateTime(QDate(2027, 1, 5), QTime(0, 0));
        // Read day first, 12/31 would put 31 in the month, so the text is no date and gives a null
        // QDateTime.
        QTest::newRow("month first is no date") << "12/31/2026" << QDateTime();
        // A day that the month does not have gives no date rather than rolling over into the next
        // month.
        QTest::newRow("no such day") << "31-2-2027" << QDateTime();
        QTest::newRow("no date") << "morgen" << QDateTime();
    }
    void datesReadTheSameEverywhere() {
        QFETCH(QString, text);
        QFETCH(QDateTime, date);
        for (const QLocale& locale : kLocales) {
            const ScopedLocale named(locale);
            QCOMPARE(ProgramText::toDate(text), date);
        }
    }

    // The pattern's names and the named formats, as the reminder window and the record cards write dates.
    void datesWrittenInTheProgramsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("Dutch names") << "nl"
                                     << "dddd d mmmm yyyy"
                                     << "maandag 14 december 2026";
        // Short names come from the Dutch locale, which abbreviates the month with a trailing
        // point.
        QTest::newRow("Dutch short names") << "nl"
                                           << "ddd d mmm"
                                           << "ma 14 dec.";
        QTest::newRow("Dutch long date") << "nl"
                                         << "Long Date"
                                         << "maandag 14 december 2026";
        QTest::newRow("short date") << "nl"
                                    << "Short Date"
                                    << "14-12-2026";
        // The '/' in a pattern stands for the date separator, which the program writes as '-'.
        QTest::newRow("the date separator") << "nl"
                                            << "d/m/yyyy"
                                            << "14-12-2026";
        // An empty pattern gives the general date, and a time of midnight adds nothing to it.
        QTest::newRow("general date") << "nl"
                                      << ""
                                      << "14-12-2026";
        QTest::newRow("French names") << "fr"
                                      << "dddd d mmmm"
                                      << "lundi 14 décembre";
    }
    void datesWrittenInTheProgramsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        // The language is set once, before the locale loop, so the names can come only from it and
        // not from the locale of each pass.
        ProgramText::setLanguage(QLocale(language));
        for (const QLocale& locale : kLocales) {
            const ScopedLocale named(locale);
            QCOMPARE(Vb::Format(QDateTime(QDate(2026, 12, 14), QTime(0, 0)), pattern), text);
        }
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestProgramText)
#include "tst_programtext.moc"
