#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "mainwindow/SelectionMail.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

// The recipients of the selection's e-mail: the result's addresses, each once.
class TestSelectionRecipients : public QObject {
    Q_OBJECT

private slots:
    void recipients_data() {
        QTest::addColumn<QList<Variant>>("emails");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("bcc");
        const Variant jan(QStringLiteral("jan@bakker.nl"));
        QTest::newRow("one") << QList<Variant>{jan} << "jan@bakker.nl"
                             << "jan@bakker.nl"
                             << "";
        QTest::newRow("repeated") << QList<Variant>{jan, Variant(QStringLiteral("info@smit.nl")), jan}
                                  << "jan@bakker.nl;info@smit.nl"
                                  << ""
                                  << "jan@bakker.nl;info@smit.nl";
        QTest::newRow("contained in one listed")
            << QList<Variant>{jan, Variant(QStringLiteral("an@bakker.nl"))} << "jan@bakker.nl;an@bakker.nl"
            << ""
            << "jan@bakker.nl;an@bakker.nl";
        // One person on several cards in other capitals: one mail, in the spelling met first.
        QTest::newRow("three spellings of one address")
            << QList<Variant>{jan, Variant(QStringLiteral("Jan@Bakker.nl")), Variant(QStringLiteral("info@smit.nl")),
                              Variant(QStringLiteral("Jan Bakker <JAN@BAKKER.NL>"))}
            << "jan@bakker.nl;info@smit.nl"
            << ""
            << "jan@bakker.nl;info@smit.nl";
        // A domain in Unicode and in its ASCII form is one mailbox; a quoted name with a blank stays one address.
        QTest::newRow("Unicode and ASCII domain, a quoted local part")
            << QList<Variant>{Variant(QStringLiteral("INFO@BÜCHER.DE")),
                              Variant(QStringLiteral("info@xn--bcher-kva.de")),
                              Variant(QStringLiteral("\"jan jansen\"@voorbeeld.nl"))}
            << "INFO@BÜCHER.DE;\"jan jansen\"@voorbeeld.nl"
            << ""
            << "INFO@BÜCHER.DE;\"jan jansen\"@voorbeeld.nl";
        QTest::newRow("Null and empty") << QList<Variant>{Variant::null(), Variant(QString()), jan, Variant()}
                                        << "jan@bakker.nl"
                                        << "jan@bakker.nl"
                                        << "";
        QTest::newRow("none") << QList<Variant>{Variant::null()} << ""
                              << ""
                              << "";
        // One stored value with two addresses is two recipients, which no To header shows to each other.
        QTest::newRow("a value of two") << QList<Variant>{Variant(QStringLiteral("a@x.nl, b@y.nl"))} << "a@x.nl;b@y.nl"
                                        << ""
                                        << "a@x.nl;b@y.nl";
        QTest::newRow("brackets, a trailing separator, one listed already")
            << QList<Variant>{Variant(QStringLiteral("<jan@bakker.nl>")), Variant(QStringLiteral("info@smit.nl;")),
                              Variant(QStringLiteral("Jan <jan@bakker.nl>, piet"))}
            << "jan@bakker.nl;info@smit.nl;piet"
            << ""
            << "jan@bakker.nl;info@smit.nl;piet";
    }

    void recipients() {
        QFETCH(QList<Variant>, emails);
        QFETCH(QString, list);
        QFETCH(QString, to);
        QFETCH(QString, bcc);
        QCOMPARE(SelectionMail::recipientList(emails), list);
        const SelectionMail::Recipients recipients = SelectionMail::recipientsFor(list);
        QCOMPARE(recipients.to, to);
        QCOMPARE(recipients.toName, to);
        QCOMPARE(recipients.bcc, bcc);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestSelectionRecipients)
#include "tst_selectionrecipients.moc"
