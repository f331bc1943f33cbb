/*
 * Tests the text helpers for typed dates, ISO week numbers, numbers under a locale, postcodes and
 * first capitals, and a few window helpers. Check_Postcode and ConvertDateZirbtext act on the
 * field that has the focus rather than on an argument. FieldWindow therefore builds a shown,
 * active window whose first field holds the focus before the call. Error boxes are recorded
 * through MessageBoxSeam, which is cleared before each slot so shown() lists only that slot's
 * boxes.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "framework/FieldRules.h"
#include "framework/WindowHelpers.h"
#include "platform/ui/MessageBox.h"
#include "shared/ScopedLocale.h"
#include "shared/TestMain.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#endif

// A window with one field that has the focus, as the address card has while it checks a postcode.
class FieldWindow : public QWidget {
public:
    QLineEdit* field = new QLineEdit(this);
    // other is never typed into, so the check that it stays empty shows the helper changed only
    // the focused field.
    QLineEdit* other = new QLineEdit(this);

    FieldWindow() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(field);
        layout->addWidget(other);
        show();
        activateWindow();
        // Focus only reaches a widget in an active window, so the wait for activation comes before
        // setFocus, and the last wait confirms the focus arrived.
        QVERIFY(QTest::qWaitForWindowActive(this));
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
    }
};

class TestTextHelpers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { MessageBoxSeam::setAutomatic(true); }
    void init() { MessageBoxSeam::clear(); }

    void typedDates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Variant>("expected");
        QTest::addColumn<QString>("typedAfter");
        QTest::addColumn<bool>("clearsField");
        // Dates read day-month-year, and the text comes back rewritten: '5/3/2005' gives 5 March
        // 2005 and reads '5-3-2005' afterwards.
        QTest::newRow("slashes") << "5/3/2005" << Variant("2005-3-5") << "5-3-2005" << false;
        QTest::newRow("two-figure year") << "05-03-05" << Variant("2005-03-05") << "05-03-05" << false;
        // A two-figure year lands in the 1900s or 2000s: 05 gives 2005 and 75 gives 1975.
        QTest::newRow("last century") << "1-2-75" << Variant("1975-02-01") << "1-2-75" << false;
        QTest::newRow("with a time") << "5-3-2005 12:30" << Variant("2005-3-5") << "5-3-2005 12:30" << false;
        QTest::newRow("no year") << "5-3" << Variant::null() << "5-3" << false;
        QTest::newRow("no such day") << "31-2-2005" << Variant::null() << "31-2-2005" << false;
        QTest::newRow("no date") << "morgen" << Variant::null() << "morgen" << false;
        // 1-13-2005 could only be read month first; the result is still Null, and unlike every
        // other row the focused field's text 'iets' is cleared.
        QTest::newRow("month first reads, result is none") << "1-13-2005" << Variant::null() << "1-13-2005" << true;
    }

    void typedDates() {
        QFETCH(QString, typed);
        QFETCH(Variant, expected);
        QFETCH(QString, typedAfter);
        QFETCH(bool, clearsField);
        FieldWindow window;
        window.field->setText("iets");
        QString text = typed;
        QCOMPARE(ConvertDateZirbtext(text), expected);
        QCOMPARE(text, typedAfter);
        QCOMPARE(window.field->text().isEmpty(), clearsField);
    }

    void isoWeeks_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("week");
        // ISO weeks start on Monday, and week 1 holds the year's first Thursday. 2004, 2009 and
        // 2026 begin on a Thursday, so they have 53 weeks. Friday 31-12-2004, Saturday 1-1-2005
        // and Sunday 3-1-2010 therefore fall in the old year's week 53, while Monday 29-12-2014
        // starts week 1 of 2015.
        QTest::newRow("31-12-2004") << QDate(2004, 12, 31) << 53;
        QTest::newRow("1-1-2005") << QDate(2005, 1, 1) << 53;
        QTest::newRow("3-1-2005") << QDate(2005, 1, 3) << 1;
        QTest::newRow("29-12-2014") << QDate(2014, 12, 29) << 1;
        QTest::newRow("3-1-2010") << QDate(2010, 1, 3) << 53;
        QTest::newRow("4-1-2010") << QDate(2010, 1, 4) << 1;
        QTest::newRow("28-12-2026") << QDate(2026, 12, 28) << 53;
        QTest::newRow("1-1-2027") << QDate(2027, 1, 1) << 53;
        // 1-7-2026 lies 184 days after Monday 29-12-2025, where week 1 begins, so its week is 184
        // div 7 + 1 = 27.
        QTest::newRow("mid-year") << QDate(2026, 7, 1) << 27;
    }

    void isoWeeks() {
        QFETCH(QDate, date);
        QFETCH(int, week);
        QCOMPARE(WeekNummer(date), week);
    }

    void numbers_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("textAfter");
        // ConvertToDouble accepts either separator and rewrites the text with the locale's: '3.15'
        // under nl_NL gives 3.15 and reads '3,15' afterwards, while letters give 0 and the text
        // '0'.
        QTest::newRow("point under a comma locale") << "nl_NL"
                                                    << "3.15" << 3.15 << "3,15";
        QTest::newRow("comma under a comma locale") << "nl_NL"
                                                    << "3,15" << 3.15 << "3,15";
        QTest::newRow("letters") << "nl_NL"
                                 << "abc" << 0.0 << "0";
        QTest::newRow("point under a point locale") << "en_US"
                                                    << "3.15" << 3.15 << "3.15";
        QTest::newRow("whole number") << "en_US"
                                      << "42" << 42.0 << "42";
    }

    void numbers() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, expected);
        QFETCH(QString, textAfter);
        const ScopedLocale named{QLocale(locale)};
        // The row's locale only takes effect on the line above, so the separator must be read
        // after it.
        g_sDecimalSeparator = QLocale().decimalPoint();
        const double got = ConvertToDouble(text);
        QCOMPARE(got, expected);
        QCOMPARE(text, textAfter);
    }

    void postcodes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // Blanks are dropped and letters raised, and a six-character result is split four and two.
        // Five characters stay as typed, and seven keep their blanks and are only raised.
        QTest::newRow("blanks around") << " 1234 ab "
                                       << "1234 AB";
        QTest::newRow("blanks inside") << "12 34 A B"
                                       << "1234 AB";
        QTest::newRow("any six characters") << "abcdef"
                                            << "ABCD EF";
        QTest::newRow("five") << "12345"
                              << "12345";
        QTest::newRow("seven keep their blanks") << "1234 abc"
                                                 << "1234 ABC";
        QTest::newRow("empty") << ""
                               << "";
    }

    void postcodes() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        FieldWindow window;
        QTest::keyClicks(window.field, typed);
        // Confirms the typing reached the field before the check, so any change afterwards comes
        // from Check_Postcode.
        QCOMPARE(window.field->text(), typed);
        Check_Postcode();
        QCOMPARE(window.field->text(), expected);
        QVERIFY(window.other->text().isEmpty());
    }

    void firstCapital_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name") << "van Dijk"
                              << "Van Dijk";
        QTest::newRow("one letter") << "a"
                                    << "A";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("accent") << "éénmaal"
                                << "Éénmaal";
    }

    void firstCapital() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QLineEdit field;
        field.setText(typed);
        FirstCapital(&field);
        QCOMPARE(field.text(), expected);
    }

    void withoutAControlTheErrorBoxShows() {
        // Without a control the helper shows exactly one error box, whose prompt ends with the
        // module and routine names.
        FirstCapital(nullptr);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY(MessageBoxSeam::shown().first().prompt.endsWith("in mdlFunctions -> FirstCapital"));
    }

    void formLoaded() {
        QWidget adres;
        adres.setObjectName("frmAdres");
        // The widget is never shown, yet it counts as loaded; names match with case, so 'frmadres'
        // is not found.
        QVERIFY(FormLoaded("frmAdres"));
        QVERIFY(!FormLoaded("frmadres"));
        QVERIFY(!FormLoaded("frmPersoon"));
    }

    void topMost() {
        QWidget window;
        window.setGeometry(100, 120, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Changing the window flags of a shown Qt window hides it, so the visibility and size
        // checks show SetTopMost leaves the window shown and sized as before.
        SetTopMost(&window);
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.isVisible());
        QCOMPARE(window.size(), QSize(300, 200));
    }
};

QUORVEL_TEST_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
