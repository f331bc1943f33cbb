#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "controls/frmDatePicker.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/Clock.h"
#include "printing/PrintingForms.h"
#include "printing/StamkaartReport.h"
#include "printing/frmEtiketFormaat.h"
#include "printing/support/StamkaartFixture.h"
#include "records/frmActielijst.h"
#include "records/frmAdres.h"
#include "records/frmReminder.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "shared/OtherLocale.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

namespace {
// The keys a Dutch user types for numbers.
const QStringList kTyped{"0,5", "2,5", "12,5", "1234,56", "1.234,56", "-3,25", "1.234", "1234"};

// Extra columns of the address table as the settings dialog adds them.
void addExtraField(Connection& db, const QString& name, const QString& type, const QString& column) {
    ListDriver::addColumn(db, QString(name).replace(' ', '_'), column);
    QVERIFY(db.execute("INSERT INTO tblExtraVelden(ExtraVeldNaam,Veldtype)VALUES(?,?)", {name, type}));
}

QStringList promptsSince() {
    QStringList prompts = shownPrompts();
    MessageBoxSeam::clear();
    return prompts;
}

// One line of the table that the test's log shows for each locale.
void tableLine(const QString& what, const QString& typed, const QString& stored, const QString& shown) {
    qInfo().noquote() << QStringLiteral("table|%1|%2|%3|%4|%5").arg(OtherLocale::current(), what, typed, stored, shown);
}

// A window's picture, named after the locale it was taken under.
QString picture(const QString& window) {
    return window + QLatin1Char('_') + OtherLocale::current().section('.', 0, 0) + QStringLiteral(".png");
}

QString calendarNames(QCalendarWidget* calendar) {
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    auto* view = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!month || !view)
        return QString();
    QStringList days;
    // The week numbers, when shown, take the first column.
    const int first = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    for (int column = first; column < first + 7; ++column)
        days << view->model()->index(0, column).data().toString();
    return month->text() + QLatin1Char(' ') + days.join(QLatin1Char(' '));
}
} // namespace

// Numbers and dates typed into the program's edit boxes are stored and shown again by one rule, and the names of
// days and months follow the program's language, whatever the computer's locale: the cases run under the
// environment's locale and again under the others an office may run.
class TestProgramNotation : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_card;

    frmAdres* cardOnExtraFields() {
        m_card = std::make_unique<CardFixture>();
        addExtraField(m_card->db(), "Kredietlimiet", "Valuta", "FLOAT NULL");
        addExtraField(m_card->db(), "Aantal medewerkers", "Numeriek", "INT NULL");
        addExtraField(m_card->db(), "Klant sinds", "Datum", "DATETIME NULL");
        m_card->open();
        return m_card->openOn(kBakkerij, "ExtraVelden");
    }

    frmEtiketFormaat* labelFormats() {
        auto* form = qobject_cast<frmEtiketFormaat*>(Forms::load("frmEtiketFormaat"));
        if (!form)
            return nullptr;
        form->show();
        return QTest::qWaitFor([form] { return form->oNav->g_bRecordsLoaded; }) ? form : nullptr;
    }

private slots:
    void initTestCase() {
        QString why;
        QVERIFY2(OtherLocale::asAsked(&why), qPrintable(why));
        registerPrintingForms();
    }
    void cleanup() {
        Forms::unload("frmEtiketFormaat");
        m_card.reset();
        Clock::reset();
        MessageBoxSeam::clear();
    }

    // Typed key by key, as a user types them: the boxes' key rules decide what the save reads. Each number is typed
    // over the value stored before; what is refused leaves that value stored and says why.
    void typedNumbers_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<double>("before");
        QTest::addColumn<QList<double>>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("refused"); // the message a number gets instead of being stored
        const QString none;
        // A number box takes no minus sign: "-3,25" is typed as "3,25". A point is the decimal comma until the keys
        // behind it show a thousands point: a third figure behind it in an amount box, a comma behind three figures.
        QTest::newRow("Valuta extra field")
            << "Kredietlimiet" << 2500.5 << QList<double>{0.5, 2.5, 12.5, 1234.56, 1234.56, 3.25, 1234, 1234}
            << QStringList{"0,5", "2,5", "12,5", "1234,56", "1234,56", "3,25", "1234", "1234"}
            << QStringList(kTyped.size());
        // A whole-number column takes no decimals: refused with the message, never rounded.
        const QString invalid = g_sMsgOngeldigeTekens;
        QTest::newRow("Numeriek extra field")
            << "Aantal_medewerkers" << 25.0 << QList<double>{25, 25, 25, 25, 25, 25, 25, 1234}
            << QStringList{"25", "25", "25", "25", "25", "25", "25", "1234"}
            << QStringList{invalid, invalid, invalid, invalid, invalid, invalid, invalid, none};
        // A margin of 12 metres fits no sheet: the editor says so and keeps the margin it had; the message itself
        // shows that the text was read as the number it is.
        const QString tooLarge = "Zo groot is geen vel: marges, etiketten en tussenruimtes samen passen niet op A3 "
                                 "(29,7 x 42 cm).";
        QTest::newRow("Bovenmarge of a label format")
            << "Topmarge" << 1.0 << QList<double>{0.5, 2.5, 12.5, 1, 1, 3.25, 1.234, 1}
            << QStringList{"0,5", "2,5", "12,5", "1", "1", "3,25", "1,234", "1"}
            << QStringList{none, none, none, tooLarge, tooLarge, none, none, tooLarge};
    }
    void typedNumbers() {
        QFETCH(QString, input);
        QFETCH(double, before);
        QFETCH(QList<double>, stored);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, refused);
        const bool label = input == "Topmarge";
        frmAdres* card = label ? nullptr : cardOnExtraFields();
        if (label) {
            m_card = std::make_unique<CardFixture>();
            m_card->open();
        }
        QVERIFY(label || card);
        const QString storeBefore =
            label ? "UPDATE tblEtiketFormaat SET Topmarge=? WHERE Id=100000001"
                  : QString("UPDATE tblAdres SET %1=? WHERE AdresID=%2").arg(input).arg(kBakkerij);
        const auto storedNow = [&] {
            return label ? m_card->db().scalar("SELECT Topmarge FROM tblEtiketFormaat WHERE Id=100000001")
                         : m_card->stored(kBakkerij, input);
        };
        for (int i = 0; i < kTyped.size(); ++i) {
            const QString keys = kTyped.at(i);
            QVERIFY(m_card->db().execute(storeBefore, {before}));
            frmEtiketFormaat* form = label ? labelFormats() : nullptr;
            QVERIFY(!label || form);
            if (!label) {
                QVERIFY(m_card->openRow(kJansen));
                QVERIFY(m_card->openRow(kBakkerij));
            }
            ZirbText* box = label ? form->TextInput[0] : card->txtExtra.value(input == "Kredietlimiet" ? 0 : 1);
            MessageBoxSeam::clear();
            CardFixture::typeKeys(box, keys);
            const QString typedText = box->text();
            CardFixture::click(label ? form->cmdSave : card->cmdSave);
            QTRY_VERIFY(label || card->isEnabled());
            QCOMPARE(promptsSince(), refused.at(i).isEmpty() ? QStringList() : QStringList{refused.at(i)});
            const Variant value = storedNow();
            QVERIFY2(!value.isNull(), qPrintable(keys));
            QCOMPARE(value.toDouble(), stored.at(i));
            // Shown again when the record is loaded anew.
            QString again;
            if (label) {
                Forms::unload(form);
                form = labelFormats();
                QVERIFY(form);
                again = form->TextInput[0]->text();
                Forms::unload(form);
            } else {
                QVERIFY(m_card->openRow(kJansen));
                QVERIFY(m_card->openRow(kBakkerij));
                again = box->text();
            }
            QCOMPARE(again, shown.at(i));
            const QString result = QString::number(value.toDouble(), 'g', 15);
            tableLine(QTest::currentDataTag(), keys + " (box: " + typedText + ")",
                      refused.at(i).isEmpty() ? result : result + " kept, message", again);
        }
    }

    // A text that is no number is not stored over the value: the user is told and the box gets the focus. Here a
    // point that stood between thousands, followed by four figures: neither cut to two decimals nor stored as
    // another number. The box is shown and answered as in use.
    void unreadableNumberIsRefused() {
        frmAdres* card = cardOnExtraFields();
        QVERIFY(card);
        QVERIFY(m_card->db().execute("UPDATE tblAdres SET Kredietlimiet=2500.5 WHERE AdresID=?", {kBakkerij}));
        QVERIFY(m_card->openRow(kJansen));
        QVERIFY(m_card->openRow(kBakkerij));
        ZirbText* box = card->txtExtra.value(0);
        QCOMPARE(box->text(), QString("2500,5"));
        CardFixture::typeKeys(box, "1.2345");
        QCOMPARE(box->text(), QString("1.2345"));
        QString shownText;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                answer.stop();
                shownText = shown->text();
                shown->buttons().constFirst()->click();
            }
        });
        answer.start(20);
        MessageBoxSeam::setAutomatic(false);
        CardFixture::click(card->cmdSave);
        MessageBoxSeam::setAutomatic(true);
        QCOMPARE(shownText, g_sMsgOngeldigeTekens);
        QVERIFY(card->isEnabled());
        QCOMPARE(m_card->stored(kBakkerij, "Kredietlimiet").toDouble(), 2500.5);
        QTRY_VERIFY(card->focusWidget() == box || box->isAncestorOf(card->focusWidget()));
        QCOMPARE(box->text(), QString("1.2345"));
        tableLine("Valuta extra field", "1.2345", "2500.5 kept, message", box->text());
    }

    void typedDates() {
        frmAdres* card = cardOnExtraFields();
        QVERIFY(card);
        ZirbText* klantSinds = card->txtExtra.value(2);
        CardFixture::type(klantSinds, "31-12-2026");
        CardFixture::type(card->Geboortedatum, "31-12-1975");
        CardFixture::click(card->cmdSave);
        QTRY_VERIFY(card->isEnabled());
        QCOMPARE(promptsSince(), QStringList());
        const QString stored =
            m_card->db().scalar("SELECT Klant_sinds || '' FROM tblAdres WHERE AdresID=?", {kBakkerij}).toString();
        QCOMPARE(stored, QString("2026-12-31 00:00:00"));
        QCOMPARE(
            m_card->db().scalar("SELECT Geboortedatum || '' FROM tblAdres WHERE AdresID=?", {kBakkerij}).toString(),
            QString("1975-12-31 00:00:00"));
        QVERIFY(m_card->openRow(kJansen));
        QVERIFY(m_card->openRow(kBakkerij));
        QCOMPARE(klantSinds->text(), QString("31-12-2026"));
        QCOMPARE(card->Geboortedatum->text(), QString("31-12-1975"));
        tableLine("Datum extra field", "31-12-2026", stored, klantSinds->text());
    }

    // The program's language is Dutch: the reminder window, the action list's calendar and the date picker name
    // days and months in Dutch, and a record card prints its date as the program writes dates.
    void namesOfDaysAndMonths() {
        m_card = std::make_unique<CardFixture>();
        Clock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 15)));
        QVERIFY(CardRows::addAction(m_card->db(), 7001, kBakkerij, "2026-12-14 10:00", "2026-12-14 10:30",
                                    "Offerte kerstpakketten nabellen"));
        QVERIFY(m_card->db().execute("UPDATE tblBijzondereDagen SET Herinneren=-1, Herinnerdatum='2026-12-14 10:00:00' "
                                     "WHERE BijzondereDagenID=7001"));
        mdiMain* main = m_card->open();
        QVERIFY(main);
        Forms::unload("frmReminder"); // the main window's poll may have shown it already

        auto* reminder = qobject_cast<frmReminder*>(Forms::load("frmReminder"));
        QVERIFY(reminder);
        reminder->show();
        reminder->activateWindow();
        QTRY_COMPARE(reminder->lblBegintijd->text(), QString("Begintijd: maandag 14 december 2026 10:00"));
        tableLine("reminder window", "", "", reminder->lblBegintijd->text());
        QVERIFY(saveScreenshot(reminder, picture("frmReminder")));
        Forms::unload(reminder);

        main->cmdToolbar_Click(4);
        auto* list = qobject_cast<frmActielijst*>(Forms::find("frmActielijst"));
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(calendarNames(list->MonthView), QString("december ma di wo do vr za zo"));
        tableLine("action list's calendar", "", "", calendarNames(list->MonthView));
        QVERIFY(saveScreenshot(list, picture("frmActielijst")));
        Forms::unload(list);

        frmAdres* card = m_card->openRow(kBakkerij);
        QVERIFY(card);
        ZirbText* birthday = card->Geboortedatum;
        CardFixture::type(birthday, "14-12-2026");
        auto* pickerButton = birthday->findChild<QToolButton*>(QStringLiteral("cmdDatePicker"));
        QVERIFY(pickerButton);
        pickerButton->click();
        frmDatePicker* picker = frmDatePicker::instance();
        QTRY_VERIFY(picker->isVisible());
        QCOMPARE(calendarNames(picker->DatePK1()), QString("december ma di wo do vr za zo"));
        tableLine("date picker", "", "", calendarNames(picker->DatePK1()));
        QVERIFY(saveScreenshot(picker, picture("frmDatePicker")));
        picker->close();
    }

    void recordCardDate() {
        StamkaartFixture fixture;
        fixture.fillAddresses();
        StamkaartReport* report = fixture.open("rptAdres", StamkaartFixture::kAdres);
        QVERIFY(report);
        const QString printed = StamkaartFixture::printed(report);
        QVERIFY2(printed.contains("05-01-2027"), qPrintable(printed));
        tableLine("record card's date", "", "", "05-01-2027");
    }

    void sameUnderOtherLocales_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en_US.UTF-8") << "en_US.UTF-8";
        QTest::newRow("nl_NL.UTF-8") << "nl_NL.UTF-8";
    }
    void sameUnderOtherLocales() {
        QFETCH(QString, locale);
        const OtherLocale::Run run = OtherLocale::run(locale, {"typedNumbers", "unreadableNumberIsRefused",
                                                               "typedDates", "namesOfDaysAndMonths", "recordCardDate"});
        for (const QString& line : run.output.split('\n'))
            if (line.contains("table|"))
                qInfo().noquote() << line.mid(line.indexOf("table|"));
        QVERIFY2(run.passed, qPrintable(run.output));
    }
};

QUORVEL_TEST_MAIN(TestProgramNotation)
#include "tst_programnotation.moc"
