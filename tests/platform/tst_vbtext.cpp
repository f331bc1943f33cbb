/*
 * Pins down the VB-style text, number, date and formatting functions of Vb against fixed tables of
 * inputs and results. Each test slot takes its rows from its _data function. The slots whose
 * results depend on the locale install a ScopedLocale for the row: Dutch for numbers and booleans,
 * and the row's own locale for reading dates. formatsDates sets no locale, so its rows must hold
 * under whatever locale the test runs in.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/vb/VbFormat.h"
#include "platform/vb/VbText.h"

#include "shared/ScopedLocale.h"
#include "shared/TestMain.h"

#include <QLocale>
#include <QTest>
#endif

// The VB functions whose exact behaviour the program relies on. Those that follow the computer's locale are shown
// under a Dutch user's; dates are written as the program writes them under every locale.
class TestVbText : public QObject {
    Q_OBJECT

private slots:

    void trimRemovesBlanksOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trim");
        QTest::addColumn<QString>("ltrim");
        QTest::addColumn<QString>("rtrim");
        QTest::newRow("blanks") << "  a b  "
                                << "a b"
                                << "a b  "
                                << "  a b";
        // Only the plain space counts as a blank; tabs and the no-break space U+00A0 survive every
        // trim.
        QTest::newRow("tabs stay") << "\ta\t "
                                   << "\ta\t"
                                   << "\ta\t "
                                   << "\ta\t";
        QTest::newRow("no-break space stays") << QString::fromUtf8("\u00a0a ") << QString::fromUtf8("\u00a0a")
                                              << QString::fromUtf8("\u00a0a ") << QString::fromUtf8("\u00a0a");
        // A text of blanks alone trims to empty from either side.
        QTest::newRow("only blanks") << "   "
                                     << ""
                                     << ""
                                     << "";
    }

    void trimRemovesBlanksOnly() {
        QFETCH(QString, text);
        QFETCH(QString, trim);
        QFETCH(QString, ltrim);
        QFETCH(QString, rtrim);
        QCOMPARE(Vb::Trim(text), trim);
        QCOMPARE(Vb::LTrim(text), ltrim);
        QCOMPARE(Vb::RTrim(text), rtrim);
    }

    // The calls are evaluated while the rows are built, so the test slot only compares strings;
    // integer results go through QString::number to fit the single text column.
    void piecesCountFromOne_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("result");
        // Positions count from 1: Mid("abcdef", 3) starts at the third character, 'c'.
        QTest::newRow("Mid to the end") << Vb::Mid("abcdef", 3) << "cdef";
        QTest::newRow("Mid with length") << Vb::Mid("abcdef", 2, 3) << "bcd";
        // A start just past the end, or far past it, gives an empty string rather than an error,
        // and a length beyond the end is cut to what is left.
        QTest::newRow("Mid past the end") << Vb::Mid("abc", 4) << "";
        QTest::newRow("Mid far past the end") << Vb::Mid("abc", 10, 2) << "";
        QTest::newRow("Mid longer than the rest") << Vb::Mid("abc", 2, 50) << "bc";
        QTest::newRow("Left longer than the text") << Vb::Left("abc", 5) << "abc";
        QTest::newRow("Right") << Vb::Right("120000001", 7) << "0000001";
        // InStr returns a 1-based position and 0 when the text is absent. The first "c" in
        // "abcabc" is at 3, and a search starting at 4 finds the one at 6.
        QTest::newRow("InStr") << QString::number(Vb::InStr("abcabc", "c")) << "3";
        QTest::newRow("InStr from a start") << QString::number(Vb::InStr(4, "abcabc", "c")) << "6";
        QTest::newRow("InStr absent") << QString::number(Vb::InStr("abc", "B")) << "0";
        // Matching is case-sensitive unless Qt::CaseInsensitive is passed.
        QTest::newRow("InStr ignoring case") << QString::number(Vb::InStr("abc", "B", Qt::CaseInsensitive)) << "2";
        // An empty search text is found at position 1, while nothing is found inside an empty
        // text.
        QTest::newRow("InStr of nothing") << QString::number(Vb::InStr("abc", "")) << "1";
        QTest::newRow("InStr in nothing") << QString::number(Vb::InStr("", "a")) << "0";
    }

    void piecesCountFromOne() {
        QFETCH(QString, expression);
        QFETCH(QString, result);
        QCOMPARE(expression, result);
    }

    void valReadsTheLeadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // Val reads as far as a number goes and ignores the rest. This slot sets no locale, so the
        // point must act as the decimal separator under any locale.
        QTest::newRow("stops at letters") << "12.5abc" << 12.5;
        // Blanks, tabs and line feeds are skipped even between digits, so " 1 2" reads as 12 and
        // "\t7\n8" as 78.
        QTest::newRow("blanks inside are skipped") << " 1 2" << 12.0;
        QTest::newRow("tabs and line feeds too") << "\t7\n8" << 78.0;
        QTest::newRow("sign and exponent") << "  -3.5e2x" << -350.0;
        // A comma ends the number, so "1,5" reads as 1.
        QTest::newRow("comma is no decimal point") << "1,5" << 1.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("leading point") << ".5" << 0.5;
        // The &H and &O prefixes read hexadecimal and octal: &HFF is 255, and &O17 is 1*8+7 = 15.
        QTest::newRow("hexadecimal") << "&HFF" << 255.0;
        // &HFFFF is read as a 16-bit signed value: 65535 − 65536 = −1.
        QTest::newRow("short hexadecimal is signed") << "&HFFFF" << -1.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
    }

    void valReadsTheLeadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Vb::Val(text), value);
    }

    // CInt rounds halves to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and 0.5
    // gives 0. Other fractions round to the nearest whole number, so 2.6 gives 3.
    void wholeNumbersRoundHalvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("cint");
        QTest::addColumn<bool>("inRange");
        QTest::newRow("2.5") << 2.5 << 2 << true;
        QTest::newRow("3.5") << 3.5 << 4 << true;
        QTest::newRow("-2.5") << -2.5 << -2 << true;
        QTest::newRow("2.6") << 2.6 << 3 << true;
        QTest::newRow("0.5") << 0.5 << 0 << true;
        // The range is that of a 16-bit integer. 32767.4 rounds to 32767, but 32767.5 rounds to
        // the even 32768, which is out of range, so ok is false and 0 is returned.
        QTest::newRow("32767.4") << 32767.4 << 32767 << true;
        QTest::newRow("32767.5 overflows") << 32767.5 << 0 << false;
    }

    void wholeNumbersRoundHalvesToEven() {
        QFETCH(double, value);
        QFETCH(int, cint);
        QFETCH(bool, inRange);
        bool ok = false;
        QCOMPARE(Vb::CInt(value, &ok), cint);
        QCOMPARE(ok, inRange);
    }

    void longsRoundHalvesToEvenToo() {
        bool ok = false;
        // CLng also rounds halves to even, so 120000001.5 goes up to 120000002 and 120000002.5
        // stays at 120000002.
        QCOMPARE(Vb::CLng(120000001.5, &ok), qint64(120000002));
        QVERIFY(ok);
        // The ok pointer may be left out.
        QCOMPARE(Vb::CLng(120000002.5), qint64(120000002));
        // 2147483647.5 rounds to 2147483648, one past the 32-bit limit, so ok turns false even
        // though the result type is qint64.
        Vb::CLng(2147483647.5, &ok);
        QVERIFY(!ok);
    }

    void numbersFollowTheLocale_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal comma") << "12,5" << true << 12.5;
        // In Dutch the point separates thousands: "1.250" reads as 1250, while "12.5" is not
        // accepted as a number, so CDbl gives 0.
        QTest::newRow("point is grouping") << "12.5" << false << 0.0;
        QTest::newRow("grouped thousands") << "1.250" << true << 1250.0;
        QTest::newRow("blanks around") << " 7 " << true << 7.0;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("plus") << "+3" << true << 3.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "12a" << false << 0.0;
    }

    void numbersFollowTheLocale() {
        const ScopedLocale dutch(ScopedLocale::dutch());
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(double, value);
        QCOMPARE(Vb::IsNumeric(text), numeric);
        // ok starts at the opposite of the expected result, so the check passes only if CDbl
        // writes the flag in both the success and the failure case.
        bool ok = !numeric;
        QCOMPARE(Vb::CDbl(text, &ok), value);
        QCOMPARE(ok, numeric);
    }

    void booleansAsCBoolReadsThem_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("True") << "True" << true << true;
        QTest::newRow("any case, blanks around") << " fALSE " << false << true;
        // CBool accepts True and False in any case with blanks around them. It also accepts any
        // number in the locale's notation, where nonzero means true: "-1" and "0,5" are true, "0"
        // and "0,0" are false. Other words, such as "Ja", are unreadable and give false.
        QTest::newRow("minus one") << "-1" << true << true;
        QTest::newRow("zero") << "0" << false << true;
        QTest::newRow("decimal comma") << "0,5" << true << true;
        QTest::newRow("zero with decimals") << "0,0" << false << true;
        QTest::newRow("a word") << "Ja" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }

    void booleansAsCBoolReadsThem() {
        const ScopedLocale dutch(ScopedLocale::dutch());
        QFETCH(QString, text);
        QFETCH(bool, value);
        QFETCH(bool, readable);
        bool ok = !readable;
        QCOMPARE(Vb::CBool(text, &ok), value);
        QCOMPARE(ok, readable);
    }

    void datesFollowTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("date");
        // Rows that read a date without a time expect midnight of that day.
        const QDateTime jan5(QDate(2027, 1, 5), QTime(0, 0));
        // Under nl_NL the day comes first, and "-", "/" and "." all separate the parts.
        QTest::newRow("day first") << "nl_NL"
                                   << "5-1-2027" << jan5;
        QTest::newRow("slashes and a time") << "nl_NL"
                                            << "05/01/2027 09:30" << QDateTime(QDate(2027, 1, 5), QTime(9, 30));
        QTest::newRow("points") << "nl_NL"
                                << "5.1.2027" << jan5;
        // Two-figure years are placed in a century: 27 becomes 2027 and 45 becomes 1945.
        QTest::newRow("two-figure year, this century") << "nl_NL"
                                                       << "5-1-27" << jan5;
        QTest::newRow("two-figure year, last century") << "nl_NL"
                                                       << "5-1-45" << QDateTime(QDate(1945, 1, 5), QTime(0, 0));
        // A four-figure first part makes the text year-first, even under the day-first nl_NL.
        QTest::newRow("year first") << "nl_NL"
                                    << "2027-01-05" << jan5;
        QTest::newRow("canonical") << "nl_NL"
                                   << "2027-01-05 09:05:00" << QDateTime(QDate(2027, 1, 5), QTime(9, 5));
        // A time without a date falls on 30 December 1899, the zero of the day count.
        QTest::newRow("time alone") << "nl_NL"
                                    << "10:30" << QDateTime(QDate(1899, 12, 30), QTime(10, 30));
        // An impossible day, a text that is no date, and a year beyond 9999 all give an invalid
        // QDateTime, and IsDate must then be false.
        QTest::newRow("no such day") << "nl_NL"
                                     << "31-2-2027" << QDateTime();
        QTest::newRow("no date") << "nl_NL"
                                 << "morgen" << QDateTime();
        QTest::newRow("a year past 9999") << "nl_NL"
                                          << "01-01-10000" << QDateTime();
        // en_US reads the month first, so 1/5/2027 is 5 January.
        QTest::newRow("month first in the US") << "en_US"
                                               << "1/5/2027" << jan5;
    }

    void datesFollowTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QDateTime, date);
        const ScopedLocale named{QLocale(locale)};
        // CDate and IsDate both run while the row's locale is installed, and IsDate must be true
        // exactly when CDate's result is valid.
        const QDateTime read = Vb::CDate(text);
        const bool isDate = Vb::IsDate(text);
        QCOMPARE(read, date);
        QCOMPARE(isDate, date.isValid());
    }

    void formatsDates_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        const QDateTime m(QDate(2027, 1, 5), QTime(9, 5, 7));
        const QDateTime evening(QDate(2027, 1, 5), QTime(21, 5));
        // In patterns, mm is the month except next to hours or seconds, where it means minutes:
        // "dd-mm-yyyy" gives 05-01-2027, and "hh:mm" gives 09:05.
        QTest::newRow("dd-mm-yyyy") << m << "dd-mm-yyyy"
                                    << "05-01-2027";
        QTest::newRow("hh:mm") << m << "hh:mm"
                               << "09:05";
        // HH also gives the 24-hour clock, as 21:05.
        QTest::newRow("HH:mm") << evening << "HH:mm"
                               << "21:05";
        QTest::newRow("yyyy-mm-dd hh:mm:ss") << m << "yyyy-mm-dd hh:mm:ss"
                                             << "2027-01-05 09:05:07";
        // Literal digits in a pattern are copied as they are: the 00 replaces the actual 07
        // seconds.
        QTest::newRow("seconds written as 00") << m << "yyyy-mm-dd hh:mm:00"
                                               << "2027-01-05 09:05:00";
        QTest::newRow("dd-mm-yyyy hh:mm") << m << "dd-mm-yyyy hh:mm"
                                          << "05-01-2027 09:05";
        QTest::newRow("file name stamp") << m << "yyyy-mm-dd_hhmmss"
                                         << "2027-01-05_090507";
        QTest::newRow("log stamp") << m << "dd-mm-yy hh:mm:ss"
                                   << "05-01-27 09:05:07";
        QTest::newRow("yyyy") << m << "yyyy"
                              << "2027";
        // AM/PM switches hh to the twelve-hour clock, so 21:05 becomes 09:05 PM.
        QTest::newRow("twelve-hour clock") << evening << "hh:mm AM/PM"
                                           << "09:05 PM";
        // A slash stands for the date separator, written here as "-", and a single d or m gives no
        // leading zero.
        QTest::newRow("slash is the locale's separator") << m << "d/m/yyyy"
                                                         << "5-1-2027";
        // Names come out in Dutch: 5 January 2027 is a Tuesday, so dddd gives dinsdag and mmmm
        // gives januari.
        QTest::newRow("names") << m << "dddd d mmmm"
                               << "dinsdag 5 januari";
        // Text in double quotes and a character after a backslash are written literally, and a
        // single h gives 9 without a leading zero.
        QTest::newRow("quoted and escaped text") << m << "\"om\" h\\u"
                                                 << "om 9u";
        // "Short Date" and "Short Time" are recognised as named whole-pattern formats.
        QTest::newRow("Short Date") << m << "Short Date"
                                    << "05-01-2027";
        QTest::newRow("Short Time") << m << "Short Time"
                                    << "09:05";
    }

    void formatsDates() {
        QFETCH(QDateTime, moment);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(Vb::Format(moment, pattern), text);
    }

    void formatsNumbers_data() {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        // Each 0 always writes a digit, padding with zeros; a number with more digits than the
        // pattern still has all of them written, as 12345678 in seven places.
        QTest::newRow("00") << 5.0 << "00"
                            << "05";
        QTest::newRow("00 with more digits") << 12.0 << "00"
                                             << "12";
        QTest::newRow("0000000") << 1234.0 << "0000000"
                                 << "0001234";
        QTest::newRow("0000000 overflowing") << 12345678.0 << "0000000"
                                             << "12345678";
        // # writes a digit only when needed, and the pattern's decimal point comes out as the
        // Dutch comma.
        QTest::newRow("###0.00") << 3.15 << "###0.00"
                                 << "3,15";
        QTest::newRow("#0.00") << 1.5 << "#0.00"
                               << "1,50";
        // Format rounds halves away from zero, unlike CInt, so 2.5 gives 3.
        QTest::newRow("half away from zero") << 2.5 << "0"
                                             << "3";
        // As a double, 2.675 lies just below 2.675, yet it still gives 2,68, so the rounding
        // follows the decimal digits rather than the binary value.
        QTest::newRow("decimal halves") << 2.675 << "0.00"
                                        << "2,68";
        // Rounding 9.995 carries into a new digit, giving 10,00.
        QTest::newRow("carry") << 9.995 << "0.00"
                               << "10,00";
        QTest::newRow("no leading zero") << 0.5 << "#.00"
                                         << ",50";
        // A comma between digit places turns on grouping, written with the Dutch point:
        // 1234567.891 gives 1.234.567,89.
        QTest::newRow("grouping") << 1234567.891 << "#,##0.00"
                                  << "1.234.567,89";
        QTest::newRow("negative") << -5.0 << "00"
                                  << "-05";
        // A semicolon starts a section for negative numbers, which is written without the minus:
        // -5 with "0;(0)" gives (5). With only one section the minus is kept, as in -05.
        QTest::newRow("negative section") << -5.0 << "0;(0)"
                                          << "(5)";
        // % multiplies by 100, so 0.256 gives 25,6%.
        QTest::newRow("percent") << 0.256 << "0.0%"
                                 << "25,6%";
        QTest::newRow("literal text") << 3.0 << "0\" stuks\""
                                      << "3 stuks";
        // An empty pattern writes the number plainly in the locale's notation.
        QTest::newRow("no pattern") << 2.5 << ""
                                    << "2,5";
    }

    void formatsNumbers() {
        const ScopedLocale dutch(ScopedLocale::dutch());
        QFETCH(double, number);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(Vb::Format(number, pattern), text);
    }

    void formatsVariantsByKind() {
        const ScopedLocale dutch(ScopedLocale::dutch());
        // A Variant is formatted by what its content reads as. Text that is a date, in canonical
        // or Dutch form, takes a date pattern, and text that is a Dutch number takes a number
        // pattern. Other text comes back unchanged, and null gives an empty QString.
        QCOMPARE(Vb::Format(Variant("2027-01-05 09:05:00"), "dd-mm-yyyy"), QString("05-01-2027"));
        QCOMPARE(Vb::Format(Variant("5-1-2027"), "yyyy-mm-dd"), QString("2027-01-05"));
        QCOMPARE(Vb::Format(Variant("12,5"), "0.00"), QString("12,50"));
        QCOMPARE(Vb::Format(Variant("abc"), "00"), QString("abc"));
        QCOMPARE(Vb::Format(Variant::null(), "00"), QString());
        QCOMPARE(Vb::Format(Variant(qint64(7)), "00"), QString("07"));
        // A boolean is formatted as its number, with True being -1.
        QCOMPARE(Vb::Format(Variant(true), "0"), QString("-1"));
        QCOMPARE(Vb::Format(Variant(QDate(2027, 1, 5)), "dd-mm-yyyy"), QString("05-01-2027"));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestVbText)
#include "tst_vbtext.moc"
