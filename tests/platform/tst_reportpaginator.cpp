/*
 * Checks how the paginator places report sections on pages measured in twips. Small builders put
 * together a definition from sections and controls, and data from rows of one field; each test
 * then paginates and inspects the placed texts and lines of every page. One test follows how a
 * growing text box moves only what lies below it, one how a detail that does not fit moves whole
 * to the next page, and one how a detail taller than a page is split between its lines, which
 * printedLines flattens into reading order.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/print/ReportPaginator.h"
#include "platform/print/ReportTextLines.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

namespace {
// Every box gets a fixed height of 285, the figure the growth test subtracts from three line
// heights to know how far things move.
ReportControl textBox(const QString& field, int left, int top, int width, bool grows) {
    ReportControl c;
    c.kind = ReportControl::Kind::TextBox;
    c.dataField = field;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = 285;
    c.grows = grows;
    return c;
}

ReportSection section(ReportSection::Kind kind, int height, const QList<ReportControl>& controls) {
    ReportSection s;
    s.kind = kind;
    s.height = height;
    s.controls = controls;
    return s;
}

// A page header of 600 and a footer of 400 twips around the body, and a detail of one growing text box.
ReportDefinition listReport(int detailHeight = 427) {
    ReportDefinition definition;
    ReportControl line;
    line.kind = ReportControl::Kind::Line;
    // The header's only line control: the paging test expects exactly one line on each page, so it
    // is this one, repeated.
    line.top = 300;
    line.width = 5000;
    definition.sections = {section(ReportSection::Kind::PageHeader, 600, {line}),
                           section(ReportSection::Kind::Detail, detailHeight, {textBox("Tekst", 142, 142, 5000, true)}),
                           section(ReportSection::Kind::PageFooter, 400, {})};
    return definition;
}

// Each text becomes a row with a single value under the one field "Tekst" that the detail's text
// box reads.
ReportData rowsOf(const QStringList& texts) {
    ReportData data;
    data.detail.fields = QStringList{"Tekst"};
    for (const QString& t : texts)
        data.detail.rows.append({Variant(t)});
    return data;
}

// Measured with a default ReportFont, so the tests assume the paginator sets the text boxes' lines
// at this same height.
qreal lineHeight() {
    return ReportTextLines(ReportFont()).lineHeight();
}

struct PrintedLine {
    int page;
    qreal top;
    QString text;
};

// Every printed line of text in page order, top down.
QList<PrintedLine> printedLines(const ReportDocument& document) {
    QList<PrintedLine> out;
    // A line's top is computed as its box's top plus i line heights; it is not read from the
    // document.
    const qreal h = lineHeight();
    for (int p = 0; p < document.pageCount(); ++p)
        for (const PlacedText& text : document.pages[p].texts)
            for (qsizetype i = 0; i < text.lines.size(); ++i)
                out.append({p, text.box.top() + i * h, text.lines[i]});
    // Sorting by page, then top, interleaves the lines of different boxes into reading order;
    // being stable, lines with an equal top keep the order they were added in.
    std::stable_sort(out.begin(), out.end(), [](const PrintedLine& a, const PrintedLine& b) {
        return a.page < b.page || (a.page == b.page && a.top < b.top);
    });
    return out;
}
} // namespace

class TestReportPaginator : public QObject {
    Q_OBJECT

private slots:
    void growingBoxPushesDownOnlyWhatLiesBelowIt() {
        ReportControl grower = textBox("Naam", 100, 100, 3000, true);
        ReportControl beside = textBox("Telefoon", 4000, 100, 2000, false);
        ReportControl below = textBox("Plaats", 100, 500, 3000, false);
        ReportControl rule;
        rule.kind = ReportControl::Kind::Line;
        rule.top = 900;
        rule.width = 6000;
        ReportDefinition definition;
        definition.sections = {section(ReportSection::Kind::GroupHeader, 1000, {grower, beside, below, rule}),
                               section(ReportSection::Kind::Detail, 300, {textBox("Tekst", 0, 0, 6000, false)})};
        ReportData data;
        data.group.fields = QStringList{"Naam", "Telefoon", "Plaats"};
        data.group.rows = {
            {Variant("Eerste regel\r\nTweede regel\r\nDerde regel"), Variant("020-1234567"), Variant("Utrecht")}};
        data.detail = rowsOf({"Detail"}).detail;

        const ReportDocument document = ReportPaginator::paginate(definition, data, QSizeF(9000, 14000), QDate());
        QCOMPARE(document.pageCount(), 1);
        const QList<PlacedText>& texts = document.pages[0].texts;
        QCOMPARE(texts.size(), 4);
        // The box is 285 tall but its three lines need 3 * lineHeight(), so everything below it
        // moves down by the difference.
        const qreal growth = 3 * lineHeight() - 285;
        QVERIFY(growth > 0);
        QCOMPARE(texts[0].lines, QStringList({"Eerste regel", "Tweede regel", "Derde regel"}));
        QCOMPARE(texts[0].box.height(), 3 * lineHeight());
        QCOMPARE(texts[1].box.top(), 100.0);        // beside it: stays
        QCOMPARE(texts[2].box.top(), 500 + growth); // below it: pushed down
        QCOMPARE(document.pages[0].lines.first().y1(), 900 + growth);
        // The detail starts at the group header's height of 1000, so its move by growth shows that
        // the section grew along with its box.
        QCOMPARE(texts[3].box.top(), 1000 + growth); // the section itself grew
    }

    void detailThatDoesNotFitStartsTheNextPage() {
        // Room for exactly two details of 1000 twips between header and footer.
        const ReportDocument document = ReportPaginator::paginate(
            listReport(1000), rowsOf({"een", "twee", "drie", "vier", "vijf"}), QSizeF(9000, 600 + 2500 + 400), QDate());
        // Five rows at two per page give pages of two, two and one.
        QCOMPARE(document.pageCount(), 3);
        QStringList perPage;
        for (const ReportPageContent& page : document.pages) {
            QStringList texts;
            for (const PlacedText& t : page.texts)
                texts += t.lines;
            perPage << texts.join(',');
            QCOMPARE(page.lines.size(), 1); // the page header's line on every page
        }
        QCOMPARE(perPage, QStringList({"een,twee", "drie,vier", "vijf"}));
    }

    void detailTallerThanAPageGoesOnBetweenLines() {
        QStringList lines;
        for (int i = 1; i <= 100; ++i)
            lines << QString("Regel %1 van het gespreksverslag").arg(i);
        const qreal bodyBottom = 600 + 3000;
        const ReportDocument document = ReportPaginator::paginate(
            listReport(), rowsOf({"Ervoor", lines.join("\r\n"), "Erna"}), QSizeF(9000, bodyBottom + 400), QDate());

        const QList<PrintedLine> printed = printedLines(document);
        QStringList inOrder;
        for (const PrintedLine& line : printed) {
            inOrder << line.text;
            // The 0.01 leaves room for rounding when a line's bottom lands exactly on the body's
            // bottom.
            QVERIFY2(line.top >= 600 && line.top + lineHeight() <= bodyBottom + 0.01,
                     qPrintable(QString("%1 on page %2 at %3").arg(line.text).arg(line.page + 1).arg(line.top)));
        }
        QCOMPARE(inOrder, QStringList{"Ervoor"} + lines + QStringList{"Erna"});
        // perPage is how many whole lines fit in the 3000 twips of body; with 100 lines it bounds
        // the page count from below.
        const int perPage = int(3000 / lineHeight());
        QVERIFY(document.pageCount() >= 100 / perPage + 1);
        QCOMPARE(printed.first().page, 0);
        QCOMPARE(printed[1].page, 0); // it begins right below the row before, not on a page of its own
    }
};

QUORVEL_TEST_MAIN(TestReportPaginator)
#include "tst_reportpaginator.moc"
