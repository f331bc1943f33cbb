/*
 * Checks the text and word positions of the PDFs that StamkaartFixture renders for the three card
 * reports: rptAdres, rptAdresContacten and rptAdresActies. Each test gets a fresh fixture filled
 * with addresses. It asks the fixture for the PDF of one report and one address key, sometimes
 * passing a memo, and reads it back in one of two ways. PdfText::pages gives the text of each
 * page, and PdfText::words gives positioned words. Larger y values lie further down the page. The
 * footer's caption word marks the top of the footer, where the body must end.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "printing/StamkaartReport.h"
#include "printing/support/StamkaartFixture.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

namespace {
// Used to demand that a row prints exactly once, so a row repeated on the page, or on both pages,
// shows up as a count other than 1.
int occurrences(const QString& text, const QString& part) {
    return int(text.count(part));
}

// Removes every space, then trims the line ends, so a footer extracted as separate words, such as
// "1 / 1\n", compares as "1/1" with endsWith.
QString simplified(const QString& page) {
    QString s = page;
    return s.remove(QLatin1Char(' ')).trimmed();
}

// The first word of that text on the page, or a word at the bottom of the page when there is none.
PdfText::Word wordOn(const QList<PdfText::Word>& words, int page, const QString& text) {
    // Scans in list order and returns the first match on that page, comparing whole words, so
    // "Notitie1" never matches "Notitie10".
    for (const PdfText::Word& w : words)
        if (w.page == page && w.text == text)
            return w;
    // Callers detect a missing word by a coordinate still at 1e9. A missing footer word leaves its
    // top so low that every word counts as above it.
    return {page, 0, 1e9, 0, 1e9, QString()};
}

// Every card must show all of these, whichever report it is. The last entry is also the first word
// of the page footer, so it is checked like a caption.
const char* const kCaptions[] = {"Adresnaam",  "Adres",      "Postcode", "Plaats", "Land", "Email",  "Internetadres",
                                 "Telefoon 1", "Telefoon 2", "Fax",      "GSM",    "Memo", "Quorvel"};
} // namespace

// Each slot runs between init and cleanup, so every test starts from the same filled addresses and
// sees none of the rows another test added.
class TestStamkaartPdf : public QObject {
    Q_OBJECT

    std::unique_ptr<StamkaartFixture> m_fixture;

private slots:
    void init() {
        // A new fixture per test keeps rows added by addContact or addPerson out of the following
        // tests.
        m_fixture = std::make_unique<StamkaartFixture>();
        m_fixture->fillAddresses();
    }
    void cleanup() { m_fixture.reset(); }

    // Each row gives a report's object name, its title, and the column headings of its detail
    // list.
    void cardShowsItsTitleCaptionsHeadingsAndOnlyItsOwnRows_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("contact persons") << "rptAdres"
                                         << "Stamkaart contactpersonen"
                                         << QStringList{"Naam", "Telefoon 1", "Telefoon 2", "Fax", "GSM", "Email"};
        QTest::newRow("contact log") << "rptAdresContacten"
                                     << "Stamkaart contacten" << QStringList{"Datum", "Omschrijving"};
        QTest::newRow("actions") << "rptAdresActies"
                                 << "Stamkaart contactacties"
                                 << QStringList{"Datum", "Starttijd", "Eindtijd", "Omschrijving"};
    }
    void cardShowsItsTitleCaptionsHeadingsAndOnlyItsOwnRows() {
        QFETCH(QString, report);
        QFETCH(QString, title);
        QFETCH(QStringList, headings);
        // kAdres is the address with detail rows of every kind. The fixture's rows for it fit on
        // one page.
        const QString pdf = m_fixture->pdf(report, StamkaartFixture::kAdres);
        QVERIFY(!pdf.isEmpty());
        const QStringList pages = PdfText::pages(pdf);
        QCOMPARE(pages.size(), 1);
        const QString text = pages.first();
        QVERIFY2(text.contains(title), qPrintable(text));
        for (const char* caption : kCaptions)
            QVERIFY2(text.contains(QString::fromUtf8(caption)), caption);
        for (const QString& heading : headings)
            QVERIFY2(text.contains(heading), qPrintable(heading));
        for (const char* value : {"Bakkerij Van der Meulen B.V.", "Dorpsstraat 12", "3941 JK", "Doorn", "Nederland",
                                  "info@vandermeulen.nl", "www.vandermeulen.nl", "0343-412346", "06-12345678"})
            QVERIFY2(text.contains(QString::fromUtf8(value)), value);
        // childTextsOf gives the detail texts the fixture stored for this report and address. Each
        // must print exactly once, so no row is doubled.
        for (const QString& own : StamkaartFixture::childTextsOf(report, StamkaartFixture::kAdres))
            QVERIFY2(occurrences(text, own) == 1, qPrintable(own + " in\n" + text));
        // Rows belonging to the address kOther must be absent, which shows that the report selects
        // rows by the address key it was given.
        for (const QString& other : StamkaartFixture::childTextsOf(report, StamkaartFixture::kOther))
            QVERIFY2(!text.contains(other), qPrintable(other));
        // The page footer: the product, today in the short date form and page/pages.
        QVERIFY2(simplified(text.section(QLatin1Char('\n'), -3)).endsWith("Quorvel05-01-20271/1"),
                 qPrintable(text.section(QLatin1Char('\n'), -3)));
    }

    void datesAndTimesPrintInTheirForms() {
        const QString actions = PdfText::pages(m_fixture->pdf("rptAdresActies", StamkaartFixture::kAdres)).join("");
        // A start stored with seconds prints as hours and minutes; the date of the action as VB's general date.
        QVERIFY2(actions.contains("09:05"), qPrintable(actions));
        // The seconds stored with the start must be dropped, not only the hours and minutes
        // printed.
        QVERIFY(!actions.contains("09:05:37"));
        QVERIFY(actions.contains("10:00"));
        QVERIFY(actions.contains("12-01-2027"));
        const QString log = PdfText::pages(m_fixture->pdf("rptAdresContacten", StamkaartFixture::kAdres)).join("");
        // The contact log keeps seconds in its time, unlike the start time on the actions card.
        QVERIFY2(log.contains("03-11-2026") && log.contains("10:15:00"), qPrintable(log));
    }

    // lastHeading is the column heading whose bottom edge marks the end of the heading band.
    void addressWithoutRowsPrintsHeadingsAndNoDetail_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("lastHeading");
        QTest::newRow("contact persons") << "rptAdres"
                                         << "Email";
        QTest::newRow("contact log") << "rptAdresContacten"
                                     << "Omschrijving";
        QTest::newRow("actions") << "rptAdresActies"
                                 << "Omschrijving";
    }
    void addressWithoutRowsPrintsHeadingsAndNoDetail() {
        QFETCH(QString, report);
        QFETCH(QString, lastHeading);
        // kNoChildren has no detail rows for any of the reports.
        const QString pdf = m_fixture->pdf(report, StamkaartFixture::kNoChildren);
        const QStringList pages = PdfText::pages(pdf);
        QCOMPARE(pages.size(), 1);
        // Even without rows, the footer still prints its page count.
        QVERIFY(simplified(pages.first()).endsWith("1/1"));
        const QList<PdfText::Word> words = PdfText::words(pdf);
        // Between the headings and the page footer the page is empty; the heading is the lowest of its name.
        double headingBottom = 0;
        // The maximum is taken because a heading word can also be a caption higher up, as "Email"
        // is, so the lowest occurrence is the column heading.
        for (const PdfText::Word& w : words)
            if (w.text == lastHeading)
                headingBottom = qMax(headingBottom, w.yMax);
        const double footerTop = wordOn(words, 0, "Quorvel").yMin;
        // Both edges must be found, and the footer must lie below the headings; otherwise the band
        // test below proves nothing.
        QVERIFY(headingBottom > 0 && footerTop > headingBottom);
        // A word starting between the heading bottom and the footer top would be a detail line.
        for (const PdfText::Word& w : words)
            QVERIFY2(w.yMin < headingBottom || w.yMin >= footerTop, qPrintable(w.text));
    }

    void unsavedCardPrintsEmptyValues() {
        // Key 0 belongs to no stored address, so the card prints its captions with empty values.
        const QString pdf = m_fixture->pdf("rptAdres", 0);
        const QStringList pages = PdfText::pages(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first().contains("Adresnaam"));
        // Fragments of the fixture's stored values, none of which may print for the unsaved card.
        for (const char* value : {"Bakkerij", "Garage", "Jansen", "Meulen", "Pieter"})
            QVERIFY2(!pages.first().contains(QString::fromUtf8(value)), value);
        QVERIFY(simplified(pages.first()).endsWith("1/1"));
    }

    void listOfTwoPagesNumbersItsPages() {
        // Thirty rows overflow one page. Ids run from 310000001 to 310000030, and the hour is 8 +
        // i % 9, so i = 1 gives 9:30 and i = 9 gives 8:30.
        for (int i = 1; i <= 30; ++i)
            m_fixture->addContact(310000000 + i, StamkaartFixture::kNoChildren,
                                  QDateTime(QDate(2026, 3, 1).addDays(i), QTime(8 + i % 9, 30)),
                                  QString("Gesprek %1 over de aanvraag van een nieuwe keuken").arg(i));
        const QStringList pages = PdfText::pages(m_fixture->pdf("rptAdresContacten", StamkaartFixture::kNoChildren));
        QCOMPARE(pages.size(), 2);
        QVERIFY2(simplified(pages[0]).endsWith("1/2"), qPrintable(pages[0].right(200)));
        QVERIFY2(simplified(pages[1]).endsWith("2/2"), qPrintable(pages[1].right(200)));
        // Every row once, in the order the database returns them, and the title on both pages.
        const QString all = pages.join("");
        // Position of the previous row in the joined text. The title comes before any row, so the
        // first row's index is above 0.
        qsizetype at = 0;
        for (int i = 1; i <= 30; ++i) {
            // The trailing " over" keeps "Gesprek 1 over" from matching inside "Gesprek 10 over".
            const QString row = QString("Gesprek %1 over").arg(i);
            QCOMPARE(occurrences(all, row), 1);
            // Strictly rising positions mean the rows print in insertion order, with none placed
            // before the one before it.
            QVERIFY(all.indexOf(row) > at);
            at = all.indexOf(row);
        }
        // The title repeats on the second page.
        QVERIFY(pages[1].contains("Stamkaart contacten"));
    }

    void richTextMemoPrintsAsPlainTextOnTheContactPersonsCardOnly() {
        const QString rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}\r\n"
                            "\\viewkind4\\uc1\\pard\\f0\\fs17 Afspraken met de heer M\\'fcller:\\par\r\n"
                            "Levering op dinsdag, caf\\'e9 in de kantine.\\par\r\n"
                            "\\u8364? 250,- per maand (co\\'f6rdinatie via Marieke)\\par\r\n}\r\n";
        // The memo is the third argument to pdf, in place of the stored one.
        const QString card = PdfText::pages(m_fixture->pdf("rptAdres", StamkaartFixture::kAdres, rtf)).join("");
        for (const QString& line : {QString::fromUtf8("Afspraken met de heer Müller:"),
                                    QString::fromUtf8("Levering op dinsdag, café in de kantine."),
                                    QString::fromUtf8("€ 250,- per maand (coördinatie via Marieke)")})
            QVERIFY2(card.contains(line), qPrintable(line + " in\n" + card));
        // No control word, font name, backslash or brace of the RTF may reach the page.
        for (const char* code : {"rtf1", "\\", "fonttbl", "Tahoma", "viewkind", "{", "}"})
            QVERIFY2(!card.contains(QString::fromUtf8(code)), code);
        // The other two reports get the same memo but must not print it.
        for (const QString report : {"rptAdresContacten", "rptAdresActies"}) {
            const QString other = PdfText::pages(m_fixture->pdf(report, StamkaartFixture::kAdres, rtf)).join("");
            QVERIFY2(!other.contains("Afspraken") && !other.contains("Levering op"), qPrintable(report));
        }
        // The memo passed, not the one stored: unsaved edits print.
        QVERIFY(!card.contains("Levert elke dinsdag"));
    }

    void longMemoMovesTheHeadingsBelowItsLastLine() {
        QStringList memo;
        // Each line starts with its own numbered word, so each line's position can be looked up on
        // its own.
        for (int i = 1; i <= 40; ++i)
            memo << QString("Notitie%1 over de levering van brood en banket").arg(i);
        // Lines are joined with CRLF, as a memo box stores them.
        const QString pdf = m_fixture->pdf("rptAdres", StamkaartFixture::kAdres, memo.join("\r\n"));
        const QList<PdfText::Word> words = PdfText::words(pdf);
        const PdfText::Word first = wordOn(words, 0, "Notitie1");
        const PdfText::Word last = wordOn(words, 0, "Notitie40");
        const PdfText::Word caption = wordOn(words, 0, "Memo");
        const PdfText::Word heading = wordOn(words, 0, "Naam");
        // The first word of a contact person row on this card, used to show that the rows start
        // below their headings.
        const PdfText::Word person = wordOn(words, 0, "Jan");
        // A coordinate left at 1e9 means wordOn found nothing.
        QVERIFY2(last.yMax < 1e9 && heading.yMax < 1e9, "memo or heading missing");
        // The required order down the page is: caption, first memo line, last memo line, headings,
        // first person row.
        QVERIFY(caption.yMax <= first.yMin);
        QVERIFY(first.yMax <= last.yMin);
        QVERIFY2(heading.yMin > last.yMax,
                 qPrintable(QString("heading at %1, memo ends at %2").arg(heading.yMin).arg(last.yMax)));
        QVERIFY(person.yMin > heading.yMax);
    }

    void rowTallerThanAPageComesOutWholeOverTwoPages() {
        QStringList lines;
        // 110 lines make one contact row taller than a whole page.
        for (int i = 1; i <= 110; ++i)
            lines << QString("Verslag%1 van het jaargesprek over de samenwerking").arg(i);
        // The second row must follow the tall row instead of overlapping its continuation.
        m_fixture->addContact(320000001, StamkaartFixture::kNoChildren, QDateTime(QDate(2026, 6, 1), QTime(14, 0)),
                              lines.join("\r\n"));
        m_fixture->addContact(320000002, StamkaartFixture::kNoChildren, QDateTime(QDate(2026, 6, 2), QTime(9, 0)),
                              "Afsluitend telefoongesprek.");
        const QString pdf = m_fixture->pdf("rptAdresContacten", StamkaartFixture::kNoChildren);
        const QStringList pages = PdfText::pages(pdf);
        QCOMPARE(pages.size(), 2);
        const QList<PdfText::Word> words = PdfText::words(pdf);
        // page and lastY carry the previous line's position from one word to the next.
        int page = 0;
        double lastY = 0;
        for (int i = 1; i <= 110; ++i) {
            const QString word = QString("Verslag%1").arg(i);
            int found = 0;
            // Every word is scanned, so a line printed on both pages counts twice and fails the
            // found check.
            for (const PdfText::Word& w : words)
                if (w.text == word) {
                    ++found;
                    // Line after line: further down the page, or on the next page.
                    QVERIFY2(w.page > page || w.yMin > lastY, qPrintable(word));
                    page = w.page;
                    lastY = w.yMin;
                }
            QCOMPARE(found, 1);
        }
        // The last line ends on the second page, which is index 1.
        QCOMPARE(page, 1);
        // The tall row starts on the first page instead of being pushed whole onto the second.
        QVERIFY(wordOn(words, 0, "Verslag1").page == 0);
        // The next row follows on the second page, below the last line.
        const PdfText::Word next = wordOn(words, 1, "Afsluitend");
        // lastY now holds the top of the 110th line, so the next row starts below the end of the
        // tall one.
        QVERIFY(next.yMin < 1e9 && next.yMin > lastY);
        // No line crosses the page footer.
        for (int p = 0; p < 2; ++p) {
            // Each page has its own footer top, so each page's lines are checked against that
            // page's footer.
            const double footerTop = wordOn(words, p, "Quorvel").yMin;
            for (const PdfText::Word& w : words)
                if (w.page == p && w.text.startsWith("Verslag"))
                    QVERIFY2(w.yMax < footerTop, qPrintable(w.text));
        }
    }
};

QUORVEL_TEST_MAIN(TestStamkaartPdf)
#include "tst_stamkaart_pdf.moc"
