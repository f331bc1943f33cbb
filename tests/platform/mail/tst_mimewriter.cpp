#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/mail/MimeWriter.h"
#include "shared/ScopedLocale.h"
#include "shared/TestMain.h"

#include <QTest>
#include <QTimeZone>
#endif

namespace {

MailMessage sample() {
    MailMessage m;
    m.from = {QStringLiteral("info@jansen-bv.nl"), QStringLiteral("Jansen & Zonen B.V.")};
    m.to = {{QStringLiteral("piet@voorbeeld.nl"), QStringLiteral("Piet Pietersen")}};
    m.cc = {{QStringLiteral("kees@voorbeeld.nl"), QStringLiteral("Kees de Vries")}};
    m.replyTo = m.from.address;
    m.subject = QStringLiteral("Offerte");
    m.body = QStringLiteral("Beste Piet,\nHierbij de offerte.\n");
    m.date = QDateTime(QDate(2024, 3, 5), QTime(14, 7), QTimeZone(3600));
    m.messageId = QStringLiteral("1@jansen-bv.nl");
    m.attachments = {{QStringLiteral("offerte.pdf"), QByteArray(100, 'x')}};
    return m;
}

// The lines of a message without their CR LF, each marked as a header line (of the message or of a part) or not.
QList<QPair<QByteArray, bool>> classifiedLines(const QByteArray& message) {
    QList<QPair<QByteArray, bool>> lines;
    bool inHeader = true;
    for (const QByteArray& line : message.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (l.startsWith("--=_Part_"))
            inHeader = true;
        else if (l.isEmpty())
            inHeader = false;
        lines.append({l, inHeader && !l.startsWith("--=_Part_")});
    }
    return lines;
}

} // namespace

class TestMimeWriter : public QObject {
    Q_OBJECT

private slots:
    // A line break typed into a field stays inside that field, whatever the line break and the field.
    void lineBreaksNeverStartAHeader_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("breakText");
        for (const char* field : {"subject", "fromName", "toName", "ccName", "attachment", "uuAttachment"}) {
            QTest::addRow("%s CR LF", field) << field << "\r\n";
            QTest::addRow("%s LF", field) << field << "\n";
            QTest::addRow("%s CR", field) << field << "\r";
        }
    }

    void lineBreaksNeverStartAHeader() {
        QFETCH(QString, field);
        QFETCH(QString, breakText);
        const QString injected = QStringLiteral("Offerte") + breakText + QStringLiteral("X-Injected: ja");
        MailMessage m = sample();
        if (field == "subject")
            m.subject = injected;
        else if (field == "fromName")
            m.from.name = injected;
        else if (field == "toName")
            m.to.first().name = injected;
        else if (field == "ccName")
            m.cc.first().name = injected;
        else
            m.attachments.first().fileName = injected;
        if (field == "uuAttachment")
            m.encoding = 1;
        const QByteArray out = MimeWriter::write(m);
        for (const QByteArray& line : out.split('\n'))
            QVERIFY2(!line.startsWith("X-Injected"), out.constData());
        for (const QByteArray& line : out.split('\r'))
            QVERIFY2(!line.startsWith("X-Injected") && !line.startsWith("\nX-Injected"), out.constData());
    }

    // Headers fold within 78 characters and body lines stay within 76, for long texts of every kind.
    void everyLineStaysShort() {
        MailMessage m = sample();
        const QString longText = QStringLiteral("Offerte voor de verbouwing van het kantoor aan de Kerkstraat ") +
                                 QStringLiteral("ë€ü ").repeated(30);
        m.subject = longText;
        m.to.first().name = longText;
        m.cc = {{QStringLiteral("a@voorbeeld.nl"), QStringLiteral("Anna")},
                {QStringLiteral("b@voorbeeld.nl"), QString()},
                {QStringLiteral("c@voorbeeld.nl"), QStringLiteral("Carla van den Berg-Hoogeveen")},
                {QStringLiteral("d@voorbeeld.nl"), QStringLiteral("Dirk")}};
        m.body = QStringLiteral("=").repeated(200) + '\n' + QStringLiteral("ë").repeated(200) + QStringLiteral("   \n");
        m.attachments = {{longText + QStringLiteral(".pdf"), QByteArray(3000, '\xff')}};
        const QByteArray out = MimeWriter::write(m);
        for (const auto& [line, isHeader] : classifiedLines(out))
            QVERIFY2(line.size() <= (isHeader ? 78 : 76), line.constData());
        // Every line ends in CR LF, and no CR or LF stands alone.
        QVERIFY(out.count('\n') == out.count("\r\n") && out.count('\r') == out.count("\r\n"));
    }

    // The date is written in English, whatever language the user works in.
    void dateInEnglish() {
        const ScopedLocale dutch(ScopedLocale::dutch());
        const QByteArray out = MimeWriter::write(sample());
        QVERIFY(out.startsWith("Date: Tue, 05 Mar 2024 14:07:00 +0100\r\n"));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestMimeWriter)
#include "tst_mimewriter.moc"
