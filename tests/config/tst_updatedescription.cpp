/*
 * Pins down three pieces of the live update that need no server: reading the bar-separated update
 * description, comparing the current version with the offered one, and the texts that report
 * download progress. The version and size rows each name a locale, which a ScopedLocale holds for
 * the rest of the test function. The rows show how line breaks, missing fields, non-numeric
 * versions and decimal commas are treated.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/UpdateDescription.h"
#include "shared/ScopedLocale.h"
#include "shared/TestMain.h"

#include <QLocale>
#include <QTest>
#endif

class TestUpdateDescription : public QObject {
    Q_OBJECT

private slots:
    void readsTheFields_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("offers");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("notes");
        // With CR LF ends every CR and LF is removed, so the two note lines join into "Regel
        // eenRegel twee".
        QTest::newRow("CR LF: the notes run together")
            << QByteArray("Quorvel2|3.16|http://h/u\r\n|Regel een\r\nRegel twee\r\n") << true << "3.16"
            << "http://h/u"
            << "Regel eenRegel twee";
        // With LF-only ends, the LF right after the bar is dropped and the remaining LFs come back
        // as CR LF.
        QTest::newRow("LF: lines kept, the first dropped")
            << QByteArray("Quorvel2|3.16|http://h/u|\nRegel een\nRegel twee\n") << true << "3.16"
            << "http://h/u"
            << "Regel een\r\nRegel twee\r\n";
        // A lone CR is removed everywhere, even inside the version, so "3.\r16" reads as 3.16.
        QTest::newRow("CR: the notes run together")
            << QByteArray("Quorvel2|3.\r16|http://h/u|Regel een\rRegel twee") << true << "3.16"
            << "http://h/u"
            << "Regel eenRegel twee";
        QTest::newRow("LF inside the first fields goes")
            << QByteArray("Quorvel2\n|3.\n16\n|http://h/\nu|N") << true << "3.16"
            << "http://h/u"
            << "N";
        // Without any bar, no update is offered and every field stays empty.
        QTest::newRow("no bar: no update") << QByteArray("Quorvel2 3.16 http://h/u") << false << ""
                                           << ""
                                           << "";
        // Only four fields are read; anything after a fourth bar is ignored.
        QTest::newRow("five fields: the fifth passed over")
            << QByteArray("Quorvel2|3.16|http://h/u|Notities|meer") << true << "3.16"
            << "http://h/u"
            << "Notities";
        // A name and version alone still offer an update; address and notes stay empty.
        QTest::newRow("missing fields stay empty") << QByteArray("Quorvel2|3.16") << true << "3.16"
                                                   << ""
                                                   << "";
        // The bytes are decoded as UTF-8.
        QTest::newRow("UTF-8") << QByteArray("Quorvel2|3.16|http://h/u|Één café") << true << "3.16"
                               << "http://h/u" << QString::fromUtf8("Één café");
    }
    void readsTheFields() {
        QFETCH(QByteArray, text);
        const UpdateDescription d = UpdateDescription::read(text);
        QTEST(d.offersUpdate, "offers");
        QTEST(d.version, "version");
        QTEST(d.address, "address");
        QTEST(d.notes, "notes");
    }

    void comparesVersions_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("newer");
        QTest::newRow("3.15 < 3.16") << "C"
                                     << "3.15"
                                     << "3.16" << true;
        QTest::newRow("3.16 = 3.16") << "C"
                                     << "3.16"
                                     << "3.16" << false;
        QTest::newRow("3.17 > 3.16") << "C"
                                     << "3.17"
                                     << "3.16" << false;
        // Versions compare as decimal numbers, not as dotted parts: 3.10 is 3.1, which is below
        // 3.9, and 3.2 is above 3.15.
        QTest::newRow("3.10 is older than 3.9") << "C"
                                                << "3.9"
                                                << "3.10" << false;
        QTest::newRow("3.9 is newer than 3.10") << "C"
                                                << "3.10"
                                                << "3.9" << true;
        QTest::newRow("3.2 is newer than 3.15") << "C"
                                                << "3.15"
                                                << "3.2" << true;
        // When either side is not a number, the offer never counts as newer.
        QTest::newRow("non-numeric offer") << "C"
                                           << "3.15"
                                           << "3.16b" << false;
        QTest::newRow("non-numeric current") << "C"
                                             << "versie"
                                             << "3.16" << false;
        QTest::newRow("empty offer") << "C"
                                     << "3.15"
                                     << "" << false;
        // Under the Dutch locale, a current version written with a decimal comma compares with an
        // offered one written with a point.
        QTest::newRow("Dutch 3,15 < 3.16") << "nl_NL"
                                           << "3,15"
                                           << "3.16" << true;
        QTest::newRow("Dutch 3,16 = 3.16") << "nl_NL"
                                           << "3,16"
                                           << "3.16" << false;
    }
    void comparesVersions() {
        QFETCH(QString, locale);
        const ScopedLocale named{QLocale(locale)};
        QFETCH(QString, current);
        QFETCH(QString, offered);
        QTEST(IsNewerVersion(current, offered), "newer");
    }

    void downloadTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("read");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("complete");
        // The label uses MB once the total reaches 1,000,000 bytes and KB below that, counting
        // 1000 bytes to a unit with two decimals. Progress takes the total's unit, so 5000 of
        // 1,000,000 reads 0.01 MB.
        QTest::newRow("2,500,000 bytes in MB")
            << "C" << qint64(1250000) << qint64(2500000) << "1.25 MB of 2.50 MB downloaded..."
            << "Download of 2.50 MB complete.";
        QTest::newRow("800,000 bytes in KB")
            << "C" << qint64(400000) << qint64(800000) << "400.00 KB of 800.00 KB downloaded..."
            << "Download of 800.00 KB complete.";
        QTest::newRow("1,000,000 bytes: MB from there")
            << "C" << qint64(5000) << qint64(1000000) << "0.01 MB of 1.00 MB downloaded..."
            << "Download of 1.00 MB complete.";
        QTest::newRow("Dutch decimal comma")
            << "nl_NL" << qint64(1250000) << qint64(2500000) << "1,25 MB of 2,50 MB downloaded..."
            << "Download of 2,50 MB complete.";
    }
    void downloadTexts() {
        QFETCH(QString, locale);
        const ScopedLocale named{QLocale(locale)};
        QFETCH(qint64, read);
        QFETCH(qint64, total);
        // The decimal separator follows the scoped locale, as the nl_NL row shows with 1,25 MB.
        QTEST(UpdateProgressText(read, total), "progress");
        QTEST(UpdateCompleteText(total), "complete");
        // The description's progress is counted in plain bytes and gives this same text under
        // every row's locale.
        QCOMPARE(DescriptionProgressText(120, 260), QString("120 bytes of 260 bytes of configuration retreived."));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestUpdateDescription)
#include "tst_updatedescription.moc"
