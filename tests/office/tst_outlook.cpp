/*
 * Checks that, with no calendar found, CreateAppointment and CalendarLink::createAppointment both
 * return an empty string, and that InstallOutlookLink leaves CalendarLink reporting not installed.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/CalendarLink.h"
#include "office/mdlOutlook.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

class TestOutlook : public QObject {
    Q_OBJECT

private slots:
    void noCalendarIsFound() {
        const QDateTime start(QDate(1970, 5, 15), QTime(0, 0));
        QCOMPARE(CreateAppointment("", start, start, true, "", "Jansen jarig.", "", "", "", true), QString());
        InstallOutlookLink();
        QVERIFY(!CalendarLink::isInstalled());
        CalendarLink::Appointment a;
        a.start = a.end = start;
        QCOMPARE(CalendarLink::createAppointment(a), QString());
    }
};

QUORVEL_TEST_MAIN(TestOutlook)
#include "tst_outlook.moc"
