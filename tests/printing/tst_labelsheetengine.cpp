#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/SelectionQuery.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/WindowHandovers.h"
#include "platform/db/Connection.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/TwipsScale.h"
#include "platform/ui/MessageBox.h"
#include "printing/LabelLines.h"
#include "printing/LabelSheetEngine.h"
#include "printing/LabelSheetGeometry.h"
#include "printing/ZirbPrintPreview.h"
#include "printing/frmPrintEtiket.h"
#include "printing/support/DutchAddresses.h"
#include "printing/support/LabelSheetFixture.h"
#include "records/frmAdres.h"
#include "shared/CardParts.h"
#include "shared/TestMain.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#endif

namespace {
bool reddish(QRgb pixel) {
    return qRed(pixel) > 150 && qRed(pixel) - qGreen(pixel) > 60;
}

// The smallest rectangle holding the text's ink inside the area.
QRect inkIn(const QImage& image, const QRect& area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (reddish(image.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The printed lines of a page, without the blank that starts each sheet.
QList<PrintRecording::Line> labelLines(const PrintRecording& recording, int page) {
    QList<PrintRecording::Line> lines;
    for (const PrintRecording::Line& line : recording.lines)
        if (line.page == page && line.text != QLatin1String(" "))
            lines.append(line);
    return lines;
}

// The label position whose first line starts there, for the alignment "Links"; 0 for none.
int positionOf(const QPointF& at, const LabelSheetEngine& engine) {
    const LabelSheetFormat f = engine.format();
    for (int k = 1; k <= f.lAantal_Kol * f.lAantal_Rijen; ++k) {
        const QPointF corner = LabelSheetGeometry::labelCorner(f, k);
        const double x = LabelSheetGeometry::lineX("Links", LabelSheetGeometry::wholeTwips(corner.x()),
                                                   f.dblBreedte * LabelSheetGeometry::TwipsPerCm, 0);
        if (qAbs(at.x() - x) < 1e-6 &&
            qAbs(at.y() - LabelSheetGeometry::textTop(f, corner.y(), engine.settings().lPaddingTop)) < 1e-6)
            return k;
    }
    return 0;
}

// The label positions that lines were written in, in order.
QList<int> labelsWritten(const QList<PrintRecording::Line>& lines, const LabelSheetEngine& engine) {
    const LabelSheetFormat f = engine.format();
    const QSizeF size = QSizeF(f.dblBreedte, f.dblHoogte) * LabelSheetGeometry::TwipsPerCm;
    QList<int> positions;
    for (const PrintRecording::Line& line : lines)
        for (int k = 1; k <= f.lAantal_Kol * f.lAantal_Rijen; ++k)
            if (QRectF(LabelSheetGeometry::labelCorner(f, k), size).contains(line.at) && !positions.contains(k))
                positions.append(k);
    return positions;
}

constexpr int kLinesPerLabel = 5; // the default layout: name, contact, street, postcode and town, country
// How the addresses of a sheet are read by their keys, once for each sheet drawn.
const QString kRowsRead = QStringLiteral("SELECT tblAdres.* FROM json_each(?)");

// The selection window as the engine meets it: loaded under its name, it hands over the result its criteria made.
class SelectionResult : public QWidget, public SelectionResultWindow {
public:
    explicit SelectionResult(BoundQuery query) : m_query(std::move(query)) {}
    BoundQuery resultQuery() const override { return m_query; }
    int resultCount() const override { return 0; }

private:
    BoundQuery m_query;
};

// A selection window with that result loaded, in place of any loaded before.
void loadSelection(const BoundQuery& query) {
    if (QWidget* loaded = Forms::find("frmSelectie"))
        QVERIFY(Forms::unload(loaded));
    Forms::registerForm("frmSelectie", [query] { return new SelectionResult(query); });
    QVERIFY(Forms::load("frmSelectie"));
}

// The selection window's result of these fields for the addresses in that place (Doorn unless said), as the
// builder makes it.
bool selectionIn(const QList<SelectionQuery::FieldItem>& fields, QString* sql, const QString& place = "DOORN") {
    SelectionQuery::Editor plaats;
    plaats.column = "tblAdres.Plaats";
    plaats.fieldText = "Plaats";
    plaats.value = place;
    const auto criterion = SelectionQuery::criterionOf(plaats, {"BEVAT", "BEVAT NIET"});
    if (!criterion)
        return false;
    const SelectionQuery::Result result = SelectionQuery::resultQuery(fields, {}, {*criterion}, {"Markering_PC1"});
    if (!result.unreadable.isEmpty()) {
        qWarning().noquote() << result.unreadable;
        return false;
    }
    *sql = result.query.statement();
    loadSelection(result.query.bound());
    return true;
}
} // namespace

using CardParts::part;

class TestLabelSheetEngine : public QObject {
    Q_OBJECT

    std::unique_ptr<LabelSheetFixture> m_fixture;
    std::unique_ptr<LabelSheetEngine> m_engine;

    Connection& db() { return m_fixture->db(); }
    PrintDevice& printer() { return PrinterCatalog::printer(); }

private slots:
    void init() {
        m_fixture = std::make_unique<LabelSheetFixture>();
        m_engine = std::make_unique<LabelSheetEngine>();
        m_engine->setTwipsPerPixel(15, 15);
        LabelSheetFixture::useTestFormat(*m_engine);
        MessageBoxSeam::clear();
    }
    void cleanup() {
        m_engine.reset();
        m_fixture.reset();
    }

    // Placed from the paper's corner: a printer whose printable area begins further in gets each line that much
    // nearer its own corner. Each line measured in the printer's font: "Links" starts at 5 % of the label's width,
    // "Rechts" ends at 95 %, "Gecentreerd" is centred on the label.
    void labelPlacedOnThePrinterInTwips_data() {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QPointF>("printableCorner");
        QTest::addColumn<double>("x"); // where each line starts, ends or has its middle, from the paper's corner
        QTest::addColumn<double>("y");
        QTest::newRow("Links") << "Links" << QPointF() << 4422.1 << 3742.2;
        QTest::newRow("Rechts") << "Rechts" << QPointF() << 7483.9 << 3742.2;
        QTest::newRow("Gecentreerd") << "Gecentreerd" << QPointF() << 5953.0 << 3742.2;
        QTest::newRow("Links, printable area further in") << "Links" << QPointF(360, 250) << 4422.1 << 3742.2;
        QTest::newRow("Rechts, printable area further in") << "Rechts" << QPointF(360, 250) << 7483.9 << 3742.2;
    }
    void labelPlacedOnThePrinterInTwips() {
        QFETCH(QString, alignment);
        QFETCH(QPointF, printableCorner);
        QFETCH(double, x);
        QFETCH(double, y);
        m_fixture->recording.printableCorner = printableCorner;
        QVERIFY(DutchAddresses::add(db(), 1, "Kerstkaart"));
        changeSettings(*m_engine, [&](LabelSheetSettings& s) {
            s.sUitlijning = alignment;
            s.lStart = 5;
        });
        m_engine->PrintPreview();
        m_engine->SetPrinter(QString());
        QVERIFY(m_engine->DrukPaginaAf(1));
        QVERIFY(printer().EndDoc());
        QCOMPARE(m_fixture->recording.finished, 1);
        QCOMPARE(m_fixture->recording.lines.first().text, QString(" "));
        const QList<PrintRecording::Line> lines = labelLines(m_fixture->recording, 0);
        QCOMPARE(lines.size(), kLinesPerLabel);
        const DutchAddresses::Address address = DutchAddresses::make(0);
        QCOMPARE(lines[2].text, address.postadres);
        const QFontMetricsF metrics(TwipsScale::sized(printer().font(), 10));
        for (const PrintRecording::Line& line : lines) {
            const double width = metrics.horizontalAdvance(line.text);
            const double left = line.at.x() + printableCorner.x();
            const double at = alignment == "Links" ? left : alignment == "Rechts" ? left + width : left + width / 2;
            QVERIFY2(qAbs(at - x) < 1e-6, qPrintable(QString::number(at)));
        }
        QVERIFY2(qAbs(lines[0].at.y() + printableCorner.y() - y) < 1e-6, qPrintable(QString::number(lines[0].at.y())));
        // Each line one line height of the printer's font below the one before; the font is the preview's.
        QCOMPARE(lines[1].at.y(), lines[0].at.y() + printer().textHeight());
        QCOMPARE(lines[0].family, QString("DejaVu Sans"));
        QCOMPARE(lines[0].points, 10.0);
        QCOMPARE(m_engine->pageSize(), QSize(11340, 12928));
        QCOMPARE(printer().colorMode(), PrintDevice::ColorModeColor);
        QCOMPARE(printer().printQuality(), PrintDevice::QualityHigh);
    }

    void labelFramedAndWrittenInThePreview_data() {
        QTest::addColumn<QString>("alignment");
        QTest::newRow("Links") << "Links";
        QTest::newRow("Rechts") << "Rechts";
    }
    void labelFramedAndWrittenInThePreview() {
        QFETCH(QString, alignment);
        QVERIFY(DutchAddresses::add(db(), 1, "Kerstkaart"));
        changeSettings(*m_engine, [&](LabelSheetSettings& s) {
            s.sUitlijning = alignment;
            s.lStart = 5;
            s.lColor = 0x0000FF;
        });
        m_engine->PrintPreview();
        const QImage& image = m_engine->preview();
        QCOMPARE(image.size(), QSize(756, 862));
        // The etched frame of position 5 covers (283,234) up to, not including, (510,385).
        for (int y : {240, 300, 380}) {
            QVERIFY(dark(image, 283, y) && !dark(image, 282, y));
            QVERIFY(dark(image, 508, y) && !dark(image, 509, y));
        }
        for (int x : {290, 400, 500}) {
            QVERIFY(dark(image, x, 234) && !dark(image, x, 233));
            QVERIFY(dark(image, x, 383) && !dark(image, x, 384));
        }
        const QRect ink = inkIn(image, QRect(260, 236, 280, 147));
        QVERIFY(!ink.isEmpty());
        QVERIFY2(ink.top() >= 249 && ink.top() <= 253, qPrintable(QString::number(ink.top())));
        if (alignment == QLatin1String("Links"))
            QVERIFY2(ink.left() >= 294 && ink.left() <= 296, qPrintable(QString::number(ink.left())));
        else
            QVERIFY2(ink.right() <= 498 && ink.right() >= 495, qPrintable(QString::number(ink.right())));
        // Empty positions are framed too.
        QVERIFY(dark(image, 37, 80) && dark(image, 37 + 1, 75));
        QVERIFY(inkIn(image, QRect(0, 0, 270, 230)).isEmpty());
    }

    // The source's addresses are read by their keys, a sheet at a time.
    void sourceChosenAndQueried_data() {
        QTest::addColumn<QString>("selectie");
        QTest::addColumn<QList<int>>("labels"); // the addresses on the sheet, by their number
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("Markering") << "Markering" << QList<int>{100, 101} << "Markering_PC1";
        QTest::newRow("another workstation's mark column")
            << "Markering_PC7" << QList<int>{100, 101} << "Markering_PC1";
        QTest::newRow("a selection column") << "Kerstkaart" << QList<int>{0, 1, 2} << "Kerstkaart";
        QTest::newRow("empty") << "" << QList<int>() << "";
        QTest::newRow("card without an open dialog") << "Huidig adres" << QList<int>() << "Huidig adres";
    }
    void sourceChosenAndQueried() {
        QFETCH(QString, selectie);
        QFETCH(QList<int>, labels);
        QFETCH(QString, afterwards);
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart", 100000001));
        QVERIFY(DutchAddresses::add(db(), 2, "Markering_PC1", 100000101));
        changeSettings(*m_engine, [&](LabelSheetSettings& s) { s.sSelectie = selectie; });
        QSignalSpy drawings(m_engine.get(), &LabelSheetEngine::drawn);
        m_engine->PrintPreview();
        QCOMPARE(drawings.size(), labels.isEmpty() ? 0 : 1);
        QCOMPARE(m_fixture->logged(kRowsRead).size(), labels.isEmpty() ? 0 : 1);
        QCOMPARE(m_engine->settings().sSelectie, afterwards);
        if (!labels.isEmpty()) {
            m_engine->SetPrinter(QString());
            QVERIFY(m_engine->DrukPaginaAf(1));
            const QList<PrintRecording::Line> lines = labelLines(m_fixture->recording, 0);
            QCOMPARE(lines.size(), labels.size() * kLinesPerLabel);
            for (int i = 0; i < labels.size(); ++i)
                QCOMPARE(lines[i * kLinesPerLabel + 2].text, DutchAddresses::make(labels[i] % 100).postadres);
        }
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void openCardIsTheSourceOfHuidigAdres_data() {
        QTest::addColumn<bool>("fill");
        QTest::addColumn<int>("labels");
        QTest::newRow("one label") << false << 1;
        QTest::newRow("filling the sheet") << true << 13;
    }
    void openCardIsTheSourceOfHuidigAdres() {
        QFETCH(bool, fill);
        QFETCH(int, labels);
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart"));
        qobject_cast<frmAdres*>(Forms::load("frmAdres"))->showAddress(AddressKey{100000002});
        // The window that opens the dialog hands it the card's key; the dialog does not read the card.
        auto* dialog = qobject_cast<frmPrintEtiket*>(Forms::load("frmPrintEtiket"));
        const LabelSheetEngine& dialogSheets = part<ZirbPrintPreview>(dialog, "ZirbPrintPreview")->engine();
        QCOMPARE(dialogSheets.settings().lAdresID, 0LL);
        dialog->chooseCurrentAddress(100000002);
        QCOMPARE(dialogSheets.settings().lAdresID, 100000002LL);
        // The card and the dialog read what they show as they load; only what the engine reads counts here.
        db().clearStatementLog();
        // The dialog hands its key over as it asks for a preview.
        changeSettings(*m_engine, [&](LabelSheetSettings& s) {
            s.lAdresID = 100000002;
            s.sSelectie = "Huidig adres";
            s.lStart = 3;
            s.bVulpagina = fill;
        });
        m_engine->PrintPreview();
        QCOMPARE(m_fixture->logged(kRowsRead).size(), 1);
        m_engine->SetPrinter(QString());
        QVERIFY(m_engine->DrukPaginaAf(1));
        const QList<PrintRecording::Line> lines = labelLines(m_fixture->recording, 0);
        QCOMPARE(lines.size(), labels * kLinesPerLabel);
        QCOMPARE(positionOf(lines[0].at, *m_engine), 3);
        for (int i = 2; i < lines.size(); i += kLinesPerLabel)
            QCOMPARE(lines[i].text, DutchAddresses::make(1).postadres);
    }

    void builderResultIsTheSourceWhileTheBuilderIsLoaded() {
        QVERIFY(DutchAddresses::add(db(), 12, "Kerstkaart"));
        QList<SelectionQuery::FieldItem> fields;
        for (const char* column :
             {"Adresnaam", "Contactpersoon", "Geslacht", "Postadres", "Postcode", "Plaats", "Land"})
            fields.append({QString::fromLatin1(column), QStringLiteral("tblAdres.%1\t100").arg(column)});
        QString resultSql;
        QVERIFY(selectionIn(fields, &resultSql));

        changeSettings(*m_engine, [&](LabelSheetSettings& s) { s.sSelectie = "Kerstkaart"; });
        m_engine->PrintPreview();
        QCOMPARE(m_engine->settings().sSelectie, QString("Kerstkaart"));
        m_engine->SetPrinter(QString());
        QVERIFY(m_engine->DrukPaginaAf(1));
        // Addresses 1 and 9 lie in Doorn; the result is ordered by name.
        const QList<PrintRecording::Line> lines = labelLines(m_fixture->recording, 0);
        QCOMPARE(lines.size(), 2 * kLinesPerLabel);
        QStringList streets{lines[2].text, lines[kLinesPerLabel + 2].text};
        streets.sort();
        QCOMPARE(streets, QStringList({DutchAddresses::make(0).postadres, DutchAddresses::make(8).postadres}));
    }

    // A result lists its fields under the names of the field lists, translated ones too; its labels read the
    // addresses of its rows by their keys, so every field of the layout is found.
    void builderResultUnderOtherNamesStillGivesWholeLabels() {
        QVERIFY(DutchAddresses::add(db(), 12, "Kerstkaart"));
        const QList<SelectionQuery::FieldItem> fields{{"Naam", "tblAdres.Adresnaam\t100"},
                                                      {"Straat", "tblAdres.Postadres\t100"},
                                                      {"Woonplaats", "tblAdres.Plaats\t100"}};
        QString resultSql;
        QVERIFY(selectionIn(fields, &resultSql));
        m_engine->PrintPreview();
        m_engine->SetPrinter(QString());
        QVERIFY(m_engine->DrukPaginaAf(1));
        const QList<PrintRecording::Line> lines = labelLines(m_fixture->recording, 0);
        QCOMPARE(lines.size(), 2 * kLinesPerLabel);
        const QString firstLines = lines[0].text + "|" + lines[kLinesPerLabel].text;
        for (int address : {0, 8})
            QVERIFY2(firstLines.contains(QString(DutchAddresses::make(address).adresnaam).replace(' ', QChar(0xA0))) ||
                         firstLines.contains(DutchAddresses::make(address).adresnaam),
                     qPrintable(firstLines));
    }

    // A place with a quote is bound in the result: its addresses print, and one that differs only by the quote not.
    void builderResultOfAPlaceWithAQuote() {
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart"));
        QVERIFY(db().execute("UPDATE tblAdres SET Plaats = ? WHERE Adresnaam = ?",
                             {"'s-Hertogenbosch", DutchAddresses::make(1).adresnaam}));
        QVERIFY(db().execute("UPDATE tblAdres SET Plaats = ? WHERE Adresnaam = ?",
                             {"s-Hertogenbosch", DutchAddresses::make(2).adresnaam}));
        const QList<SelectionQuery::FieldItem> fields{{"Adresnaam", "tblAdres.Adresnaam\t100"},
                                                      {"Plaats", "tblAdres.Plaats\t100"}};
        QString resultSql;
        QVERIFY(selectionIn(fields, &resultSql, "'s-Hertogenbosch"));
        m_engine->PrintPreview();
        m_engine->SetPrinter(QString());
        QVERIFY(m_engine->DrukPaginaAf(1));
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        const QList<PrintRecording::Line> lines = labelLines(m_fixture->recording, 0);
        QCOMPARE(lines.size(), kLinesPerLabel);
        QCOMPARE(lines[2].text, DutchAddresses::make(1).postadres);
    }

    void builderQueryThatFailsIsReportedAndEndsTheDocument() {
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart"));
        loadSelection({"SELECT tblAdres.AdresID, tblAdres.Kerstpakket FROM tblAdres", {}});
        QVERIFY(printer().print(QString()));
        QVERIFY(!m_engine->DrukPaginaAf(1));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY2(MessageBoxSeam::shown().first().prompt.startsWith(kFailure + "no such column: tblAdres.Kerstpakket"),
                 qPrintable(MessageBoxSeam::shown().first().prompt));
        QCOMPARE(m_fixture->recording.cancelled, 1);
        QVERIFY(!printer().isPrinting());
        // A source that failed to open is read again at the next draw.
        loadSelection({"SELECT * FROM tblAdres", {}});
        QVERIFY(m_engine->showSheet(1));
    }

    void sourceThatIsNoColumnNeverReachesTheDatabase_data() {
        QTest::addColumn<QString>("selectie");
        QTest::newRow("unknown") << "Kerstpakket";
        QTest::newRow("condition") << "Kerstkaart] = 'X' OR [AdresID";
        QTest::newRow("statement") << "Kerstkaart; DELETE FROM tblAdres; --";
    }
    void sourceThatIsNoColumnNeverReachesTheDatabase() {
        QFETCH(QString, selectie);
        QVERIFY(DutchAddresses::add(db(), 3, "Kerstkaart"));
        changeSettings(*m_engine, [&](LabelSheetSettings& s) { s.sSelectie = selectie; });
        QVERIFY(printer().print(QString()));
        QVERIFY(!m_engine->DrukPaginaAf(1));
        for (const QString& statement : db().statementLog())
            QVERIFY2(!statement.contains(selectie), qPrintable(statement));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, kFailure + "no such column: " + selectie);
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Exclamation));
        QCOMPARE(MessageBoxSeam::shown().first().title, g_sMelding);
        QCOMPARE(m_fixture->recording.cancelled, 1);
        QVERIFY(!printer().isPrinting());
        QCOMPARE(int(db().scalar("SELECT count(*) FROM tblAdres").toDouble()), 3);
    }

    void oneSourceQueryServesPreviewPagingAndPrinting() {
        QVERIFY(DutchAddresses::add(db(), 30, "Kerstkaart"));
        QVERIFY(m_fixture->useFormat(*m_engine, kFormat3x8));
        changeSettings(*m_engine, [&](LabelSheetSettings& s) { s.lStart = 5; });
        m_engine->PrintPreview();
        QCOMPARE(m_engine->currentSheet(), 1L);
        // The source is read once for the preview: marks taken off meanwhile change neither its paging nor its print.
        QVERIFY(db().execute("UPDATE tblAdres SET Kerstkaart=NULL"));
        QVERIFY(m_engine->showSheet(2));
        QVERIFY(m_engine->showSheet(3));
        QCOMPARE(m_engine->currentSheet(), 2L);
        m_engine->SetPrinter(QString());
        QVERIFY(m_engine->DrukPaginaAf(1));
        QVERIFY(printer().NewPage());
        QVERIFY(m_engine->DrukPaginaAf(2));
        QVERIFY(printer().EndDoc());
        // Each draw reads the addresses of its own sheet, and the layout.
        QCOMPARE(m_fixture->logged(kRowsRead).size(), 5);
        QCOMPARE(m_fixture->logged("SELECT Item, Waarde FROM tblSystem").size(), 5);
        // Printing left the preview on the sheet it showed.
        QCOMPARE(m_engine->currentSheet(), 2L);

        // Sheet 1: records 1 to 20 at positions 5 to 24; sheet 2: records 21 to 30 at positions 1 to 10.
        const QList<PrintRecording::Line> first = labelLines(m_fixture->recording, 0);
        const QList<PrintRecording::Line> second = labelLines(m_fixture->recording, 1);
        QCOMPARE(labelsWritten(first, *m_engine),
                 QList<int>({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
        QCOMPARE(labelsWritten(second, *m_engine), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(first[2].text, DutchAddresses::make(0).postadres);
        QCOMPARE(second[2].text, DutchAddresses::make(20).postadres);
        // Position 5 is the second label of the second row; position 1 the sheet's corner.
        QCOMPARE(positionOf(first[0].at, *m_engine), 5);
        QCOMPARE(positionOf(second[0].at, *m_engine), 1);

        // A new preview reads the source again: no address is marked now.
        QSignalSpy drawings(m_engine.get(), &LabelSheetEngine::drawn);
        m_engine->PrintPreview();
        QCOMPARE(drawings.size(), 0);
    }

    void fillModeRepeatsTheSheetsFirstAddress() {
        QVERIFY(DutchAddresses::add(db(), 2, "Kerstkaart"));
        QVERIFY(m_fixture->useFormat(*m_engine, kFormat3x8));
        changeSettings(*m_engine, [&](LabelSheetSettings& s) {
            s.lStart = 3;
            s.bVulpagina = true;
        });
        m_engine->PrintPreview();
        m_engine->SetPrinter(QString());
        QVERIFY(m_engine->DrukPaginaAf(1));
        const QList<PrintRecording::Line> lines = labelLines(m_fixture->recording, 0);
        QCOMPARE(lines.size(), 22 * kLinesPerLabel);
        for (int i = 2; i < lines.size(); i += kLinesPerLabel)
            QCOMPARE(lines[i].text, DutchAddresses::make(0).postadres);
    }

    // A label whose lines do not fit its height at the chosen size prints all of them smaller, as the preview shows
    // them, down to the least size labels are printed in; one they fit at no size prints what fits and is named.
    void linesThatDoNotFitShrink_data() {
        QTest::addColumn<int>("repeats"); // how often the long name is repeated in the company's name
        QTest::addColumn<bool>("whole");
        QTest::newRow("fits smaller") << 1 << true;
        QTest::newRow("fits at no size") << 8 << false;
    }
    void linesThatDoNotFitShrink() {
        QFETCH(int, repeats);
        QFETCH(bool, whole);
        const QString longName = "Vereniging van Eigenaars Appartementencomplex De Zuiderkroon te Rotterdam-Kralingen";
        QVERIFY(db().execute("INSERT INTO tblAdres(AdresID,Adresnaam,Bedrijf,Postadres,Postcode,Plaats,Land,Kerstkaart)"
                             "VALUES(100000001,?,'X','Kerkplein 1','3011 AB','ROTTERDAM','Nederland','X')",
                             {QStringList(repeats, longName).join(' ')}));
        changeSettings(*m_engine, [&](LabelSheetSettings& s) { s.sFontSize = "16"; });
        m_engine->PrintPreview();
        m_engine->SetPrinter(QString());
        QVERIFY(m_engine->DrukPaginaAf(1));
        const QList<PrintRecording::Line> lines = labelLines(m_fixture->recording, 0);
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.first().points < 16 && lines.first().points >= 6,
                 qPrintable(QString::number(lines.first().points)));
        QStringList texts;
        for (const PrintRecording::Line& line : lines)
            texts << line.text;
        QCOMPARE(texts.contains("3011 AB  ROTTERDAM"), whole);
        if (!whole)
            QCOMPARE(lines.first().points, 6.0);
        QCOMPARE(m_engine->cutLabels(), whole ? 0 : 1);
        QCOMPARE(m_engine->cutNames(), whole ? QStringList() : QStringList{longName.left(59) + QChar(0x2026)});
        // The preview holds the same lines in the same size.
        QFont chosen = printer().font();
        chosen.setPointSizeF(16);
        const LabelLines::Label shown =
            LabelLines::layOut(m_engine->printText(), m_engine->format(), 1, 10, "Links", chosen);
        QCOMPARE(shown.points, lines.first().points);
        QCOMPARE(shown.lines.size(), lines.size());
    }

    void formatWithoutColumnsDrawsNothingAndKeepsThePicture() {
        QVERIFY(DutchAddresses::add(db(), 4, "Kerstkaart"));
        m_engine->PrintPreview();
        const QImage before = m_engine->preview();
        changeSettings(*m_engine, [&](LabelSheetSettings& s) { s.lAantal_Kol = 0; });
        QSignalSpy drawings(m_engine.get(), &LabelSheetEngine::drawn);
        QVERIFY(!m_engine->DrukPaginaAf(1));
        QVERIFY(!m_engine->showSheet(1));
        QCOMPARE(drawings.size(), 0);
        QCOMPARE(m_engine->preview(), before);
        QCOMPARE(m_fixture->recording.begun, 0);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void printerThatFailsEndsTheDrawWithItsReason() {
        QVERIFY(DutchAddresses::add(db(), 4, "Kerstkaart"));
        m_engine->PrintPreview();
        m_fixture->recording.refuseWith = "Geen papier in lade 2";
        QVERIFY(!m_engine->DrukPaginaAf(1));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, kFailure + "Geen papier in lade 2");
        QVERIFY(!printer().isPrinting());
    }
};

QUORVEL_TEST_MAIN(TestLabelSheetEngine)
#include "tst_labelsheetengine.moc"
