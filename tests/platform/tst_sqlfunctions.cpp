/*
 * Runs the Jet-style functions that SQL texts call, as SELECT expressions on a connection to a
 * fresh database in a temporary directory, and compares each result as text with the expected one.
 * jetFunctions_data lists one row per expression. jetFunctions runs each row under a Dutch locale
 * through value(), which turns a Null into "NULL" and a failed prepare or step into "ERROR " plus
 * the message, so that failures can be expected results too.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "shared/ScopedLocale.h"
#include "shared/TestMain.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#endif

// The Jet functions that SQL texts call, run on a real connection.
class TestSqlFunctions : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first and the database closes before the temporary
    // directory is removed.
    Connection m_db;

    QString value(const QString& expression) {
        Statement s = m_db.prepare("SELECT " + expression);
        if (!s)
            return "ERROR " + m_db.lastError();
        // A failure found only when running, such as CInt(40000), shows up here; its row expects
        // the engine message "Overflow".
        if (s.step() != Statement::Step::Row)
            return "ERROR " + m_db.engineMessage();
        // Null and an empty text are told apart: "Left of Null" expects NULL while "Mid past the
        // end" expects an empty string.
        return s.isNull(0) ? QStringLiteral("NULL") : s.text(0);
    }

private slots:
    void initTestCase() { QVERIFY(m_db.open(m_dir.filePath("f.db3"), Connection::OpenMode::CreateIfMissing)); }

    void jetFunctions_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("result");
        QTest::newRow("Left") << "Left('Jansen', 3)"
                              << "Jan";
        QTest::newRow("Left of Null") << "Left(Null, 3)"
                                      << "NULL";
        QTest::newRow("Right") << "Right('Jansen', 2)"
                               << "en";
        QTest::newRow("Mid to the end") << "Mid('Jansen', 4)"
                                        << "sen";
        QTest::newRow("Mid past the end") << "Mid('Jansen', 9, 2)"
                                          << "";
        // typeof shows that Left of a number gives back an integer, not a text, so the
        // concatenation reads "integer12".
        QTest::newRow("Left of a number is a number") << "typeof(left(120000001, 2)) || left(120000001, 2)"
                                                      << "integer12";
        QTest::newRow("Len") << "Len('één')"
                             << "3";
        QTest::newRow("Len of Null") << "Len(Null)"
                                     << "NULL";
        QTest::newRow("UCase") << "UCase('école')"
                               << "ÉCOLE";
        QTest::newRow("LCase") << "LCase('ÉCOLE')"
                               << "école";
        // The comparison is 1 only if the spaces on both ends are trimmed while the tab stays.
        QTest::newRow("Trim keeps tabs") << "Trim('  a' || char(9) || ' ') = 'a' || char(9)"
                                         << "1";
        QTest::newRow("InStr ignores case") << "InStr('Jansen', 'S')"
                                            << "4";
        // The search starts at position 2 and matches the second "a" without regard to case, at
        // 1-based position 3.
        QTest::newRow("InStr from a start") << "InStr(2, 'abab', 'A')"
                                            << "3";
        QTest::newRow("Nz of Null") << "Nz(Null, 'leeg')"
                                    << "leeg";
        QTest::newRow("Nz of a value") << "Nz(0, 'leeg')"
                                       << "0";
        QTest::newRow("Nz without default") << "Nz(Null) = ''"
                                            << "1";
        QTest::newRow("IIf true") << "IIf(1 = 1, 'ja', 'nee')"
                                  << "ja";
        QTest::newRow("IIf of Null is false") << "IIf(Null, 'ja', 'nee')"
                                              << "nee";
        // IsNull gives -1 for true and 0 for false; concatenated, they read "-10".
        QTest::newRow("IsNull") << "IsNull(Null) || IsNull(1)"
                                << "-10";
        QTest::newRow("Format a date") << "Format('2027-01-05 09:05:00', \"dd-mm-yyyy\")"
                                       << "05-01-2027";
        QTest::newRow("Format a time") << "Format('1899-12-30 14:30:00', 'hh:mm')"
                                       << "14:30";
        QTest::newRow("Format a number") << "Format(5, '00')"
                                         << "05";
        QTest::newRow("Format a counter") << "Format(1234, '0000000')"
                                          << "0001234";
        // The Dutch locale set in jetFunctions makes the decimal separator a comma.
        QTest::newRow("Format a decimal number") << "Format(3.15, '###0.00')"
                                                 << "3,15";
        QTest::newRow("Format of Null") << "Format(Null, '00')"
                                        << "NULL";
        QTest::newRow("Year") << "Year(#2027-01-05#)"
                              << "2027";
        QTest::newRow("Month") << "Month('2027-01-05 09:05:00')"
                               << "1";
        QTest::newRow("Day") << "Day('2027-01-05')"
                             << "5";
        QTest::newRow("Year of no date") << "Year('morgen')"
                                         << "NULL";
        QTest::newRow("Val") << "Val('12.5abc')"
                             << "12.5";
        // Val of a text with only figures and spaces comes out typed integer, unlike the 12.5
        // above.
        QTest::newRow("Val of a whole number") << "typeof(Val(' 1 2'))"
                                               << "integer";
        QTest::newRow("CStr of a decimal number") << "CStr(2.5)"
                                                  << "2,5";
        // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4, read together as "24".
        QTest::newRow("CLng rounds halves to even") << "CLng(2.5) || CLng(3.5)"
                                                    << "24";
        QTest::newRow("CInt of a text") << "CInt('12')"
                                        << "12";
        QTest::newRow("CInt overflows") << "CInt(40000)"
                                        << "ERROR Overflow";
        // The GLOB pattern checks only the shape yyyy-mm-dd hh:mm:ss, since the exact time cannot
        // be expected.
        QTest::newRow("Now is canonical")
            << "Now() GLOB '[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'"
            << "1";
        // Date() must equal today's date taken from Now() with a zero time, in the same text form.
        QTest::newRow("Date is today at midnight") << "Date() = Format(Now(), 'yyyy-mm-dd') || ' 00:00:00'"
                                                   << "1";
    }

    void jetFunctions() {
        const ScopedLocale dutch(ScopedLocale::dutch()); // Format and CStr write decimals as a Dutch computer does
        QFETCH(QString, expression);
        QFETCH(QString, result);
        QCOMPARE(value(expression), result);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestSqlFunctions)
#include "tst_sqlfunctions.moc"
