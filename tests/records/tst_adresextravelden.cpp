#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/mdlMeldingen.h"
#include "mainwindow/support/ListDriver.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Twips.h"
#include "platform/vb/RefusalMessages.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#endif

using CardParts::part;
using CardParts::parts;

namespace {

// The column of an extra field as the settings dialog adds it, by its type.
QString columnType(const QString& veldtype) {
    if (veldtype == "Memo")
        return "ntext NULL";
    if (veldtype == "Datum")
        return "DATETIME NULL";
    if (veldtype == "Numeriek")
        return "INT NULL";
    if (veldtype == "Valuta")
        return "FLOAT NULL";
    if (veldtype == "Selectie")
        return "nvarchar(5) NULL";
    return "nvarchar(255) NULL";
}

// "name:type" pairs, added in that order.
void addExtraFields(Connection& db, const QStringList& fields) {
    for (const QString& field : fields) {
        const QString name = field.section(':', 0, 0);
        const QString type = field.section(':', 1);
        ListDriver::addColumn(db, QString(name).replace(' ', '_'), columnType(type));
        QVERIFY(db.execute("INSERT INTO tblExtraVelden(ExtraVeldNaam,Veldtype)VALUES(?,?)", {name, type}));
    }
}

// "kind(index)@top" with the top in twips, as the control stands in pixels.
QString inPixels(const QString& placement) {
    return placement.section('@', 0, 0) + '@' + QString::number(twipsToPixelsY(placement.section('@', 1).toInt()));
}

// Pastes the clipboard into the box by the road a user takes: Ctrl+V, Shift+Insert, or Paste of the box's menu.
void pasteBy(const QString& road, ZirbText* box) {
    // Into the box as a user comes to it, which selects its text.
    CardFixture::focusTo(box);
    QLineEdit* input = box->txtInput();
    if (road == "Ctrl+V") {
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    } else if (road == "Shift+Insert") {
        QTest::keyClick(input, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        // The menu stands in its own loop: its Paste is chosen once it shows.
        QTimer chooser;
        QObject::connect(&chooser, &QTimer::timeout, [&chooser] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            chooser.stop();
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
                    QVERIFY(action->isEnabled());
                    action->trigger();
                }
            menu->close();
        });
        chooser.start(20);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), input->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(input, &event);
    }
}

// Visible on its panel (whether or not the tab is shown).
bool placed(const QWidget* control) {
    return control && !control->isHidden();
}
} // namespace

// The tab "Extra velden" on the real card: a caption and an input for each extra column of the address table,
// typed by kind, stacked row under row, scrolled when taller than the tab, and saved with the address.
class TestAdresExtraVelden : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;

    Connection& db() { return m_fixture->db(); }

    frmAdres* cardWith(const QStringList& fields, qint64 key = kBakkerij) {
        addExtraFields(db(), fields);
        m_fixture->open();
        return m_fixture->openOn(key, "ExtraVelden");
    }

private slots:
    void init() { m_fixture = std::make_unique<CardFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void inputOfEachType_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("kind"); // the array the row's input belongs to; empty for none
        QTest::addColumn<int>("mask");
        QTest::addColumn<double>("width"); // twips
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("tag");
        QTest::newRow("Tekst") << "Branche:Tekst"
                               << "txtExtra" << int(ZirbControls::zmNoMask) << 7695 / 2.0 << 255 << "|Branche|";
        QTest::newRow("Memo") << "Afspraken levering:Memo"
                              << "txtExtraMemo" << -1 << 7695.0 << -1 << "|Afspraken_levering|";
        QTest::newRow("Datum") << "Klant sinds:Datum"
                               << "txtExtra" << int(ZirbControls::zmDateMask) << 2000.0 << 0 << "|Klant_sinds|";
        QTest::newRow("Numeriek") << "Aantal medewerkers:Numeriek"
                                  << "txtExtra" << int(ZirbControls::zmNumeric) << 2000.0 << 0
                                  << "|Aantal_medewerkers|";
        QTest::newRow("Valuta") << "Kredietlimiet:Valuta"
                                << "txtExtra" << int(ZirbControls::zmCurrency) << 2000.0 << 0
                                << "|Kredietlimiet|*Prijs*";
        QTest::newRow("unknown type") << "Logo:Afbeelding"
                                      << "" << -1 << 0.0 << -1 << "";
    }
    void inputOfEachType() {
        QFETCH(QString, field);
        QFETCH(QString, kind);
        QFETCH(int, mask);
        QFETCH(double, width);
        QFETCH(int, maxLength);
        QFETCH(QString, tag);
        frmAdres* card = cardWith({field});
        QVERIFY(card);
        QLabel* caption = part<QLabel>(card, "lblExtraVeld", 0);
        QVERIFY(placed(caption));
        QCOMPARE(caption->text(), field.section(':', 0, 0));
        ZirbText* line = part<ZirbText>(card, "txtExtra", 0);
        QPlainTextEdit* memo = part<QPlainTextEdit>(card, "txtExtraMemo", 0);
        QCOMPARE(placed(line), kind == "txtExtra");
        QCOMPARE(placed(memo), kind == "txtExtraMemo");
        QCOMPARE(parts<ZirbText>(card, "txtExtra").size() + parts<QPlainTextEdit>(card, "txtExtraMemo").size() +
                     parts<QLabel>(card, "lblExtraVeld").size(),
                 3);
        if (kind.isEmpty())
            return;
        QWidget* input = kind == "txtExtra" ? static_cast<QWidget*>(line) : memo;
        QCOMPARE(input->property("Tag").toString(), tag);
        QCOMPARE(input->width(), twipsToPixelsX(width));
        if (line && kind == "txtExtra") {
            QCOMPARE(int(line->mask()), mask);
            QCOMPARE(line->maxLength(), maxLength);
        }
    }

    void rowGeometry_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("inputs");  // "kind(index)@top", in twips
        QTest::addColumn<QList<int>>("captions"); // caption tops by row
        QTest::addColumn<int>("height");          // of the panel
        QTest::addColumn<bool>("scrollBar");
        QTest::newRow("no rows") << QStringList() << QStringList() << QList<int>() << 200 << false;
        QTest::newRow("selections only") << QStringList{"Nieuwsbrief:Selectie"} << QStringList() << QList<int>() << 200
                                         << false;
        QTest::newRow("single line, memo, single line")
            << QStringList{"Branche:Tekst", "Afspraken:Memo", "Klant sinds:Datum"}
            << QStringList{"txtExtra(0)@200", "txtExtraMemo(1)@785", "txtExtra(2)@1880"} << QList<int>{-20, 565, 1660}
            << 2465 << false;
        QTest::newRow("memo first") << QStringList{"Afspraken:Memo", "Branche:Tekst"}
                                    << QStringList{"txtExtraMemo(0)@200", "txtExtra(1)@1295"} << QList<int>{-20, 1075}
                                    << 1880 << false;
        QTest::newRow("unknown type") << QStringList{"Logo:Afbeelding", "Branche:Tekst"}
                                      << QStringList{"txtExtra(1)@785"} << QList<int>{-20, 565} << 1370 << false;
        QStringList many;
        QStringList inputs;
        QList<int> captions;
        for (int i = 0; i < 10; ++i) {
            many << QString("Kenmerk %1:Tekst").arg(i + 1);
            inputs << QString("txtExtra(%1)@%2").arg(i).arg(200 + 585 * i);
            captions << -20 + 585 * i;
        }
        QTest::newRow("taller than the tab") << many << inputs << captions << 6050 << true;
    }
    void rowGeometry() {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, inputs);
        QFETCH(QList<int>, captions);
        QFETCH(int, height);
        QFETCH(bool, scrollBar);
        frmAdres* card = cardWith(fields);
        QVERIFY(card);
        QStringList placedInputs;
        const QMap<int, ZirbText*> lines = parts<ZirbText>(card, "txtExtra");
        for (auto i = lines.cbegin(); i != lines.cend(); ++i)
            if (placed(i.value()))
                placedInputs << QString("txtExtra(%1)@%2").arg(i.key()).arg(i.value()->y());
        const QMap<int, QPlainTextEdit*> memos = parts<QPlainTextEdit>(card, "txtExtraMemo");
        for (auto i = memos.cbegin(); i != memos.cend(); ++i)
            if (placed(i.value()))
                placedInputs << QString("txtExtraMemo(%1)@%2").arg(i.key()).arg(i.value()->y());
        std::sort(placedInputs.begin(), placedInputs.end(), [](const QString& a, const QString& b) {
            return a.section('@', 1).toInt() < b.section('@', 1).toInt();
        });
        QStringList expectedInputs;
        for (const QString& input : inputs)
            expectedInputs << inPixels(input);
        QCOMPARE(placedInputs, expectedInputs);
        QList<int> captionTops, expectedCaptions;
        for (QLabel* caption : parts<QLabel>(card, "lblExtraVeld"))
            if (placed(caption))
                captionTops << caption->y();
        for (int top : captions)
            expectedCaptions << twipsToPixelsY(top);
        QCOMPARE(captionTops, expectedCaptions);
        QCOMPARE(part<QWidget>(card, "picExtraVeld")->height(), twipsToPixelsY(height));
        QCOMPARE(placed(part<QScrollBar>(card, "vsExtra")), scrollBar);
        QCOMPARE(part<QWidget>(card, "picExtraVeld")->y(), 0);
    }

    // The scroll bar moves the panel by one row gap a step. Its maximum is the panel's excess over the frame in
    // gaps of 300 twips, halves rounded to the even number; a panel exactly as high as the frame needs no bar.
    void scrolling_data() {
        QTest::addColumn<int>("excess"); // of the panel over its frame, in twips
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none") << 0 << 0 << false;
        QTest::newRow("1.5 steps") << 450 << 2 << true;
        QTest::newRow("2.5 steps") << 750 << 2 << true;
        QTest::newRow("3.5 steps") << 1050 << 4 << true;
        QTest::newRow("2.7 steps") << 810 << 3 << true;
    }
    void scrolling() {
        QFETCH(int, excess);
        QFETCH(int, maximum);
        QFETCH(bool, shown);
        QStringList many;
        for (int i = 0; i < 10; ++i)
            many << QString("Kenmerk %1:Tekst").arg(i + 1);
        frmAdres* card = cardWith(many);
        QVERIFY(card);
        // As a resize of the card leaves the frame.
        part<QWidget>(card, "fraExtraVeld")
            ->resize(part<QWidget>(card, "fraExtraVeld")->width(),
                     part<QWidget>(card, "picExtraVeld")->height() - twipsToPixelsY(excess));
        card->vsExtra_Change();
        QCOMPARE(part<QScrollBar>(card, "vsExtra")->maximum(), maximum);
        QCOMPARE(placed(part<QScrollBar>(card, "vsExtra")), shown);
        if (!shown)
            return;
        part<QScrollBar>(card, "vsExtra")->setValue(2);
        QCOMPARE(part<QWidget>(card, "picExtraVeld")->y(), twipsToPixelsY(-600));
        // A resize of the card puts the panel back at the top.
        card->resize(card->width() + 30, card->height() + 30);
        QTRY_COMPARE(part<QScrollBar>(card, "vsExtra")->value(), 0);
        QCOMPARE(part<QWidget>(card, "picExtraVeld")->y(), 0);
    }

    void valuesAreSavedWithTheAddress() {
        frmAdres* card = cardWith({"Branche:Tekst", "Afspraken levering:Memo", "Klant sinds:Datum",
                                   "Aantal medewerkers:Numeriek", "Kredietlimiet:Valuta"});
        QVERIFY(card);
        CardFixture::type(part<ZirbText>(card, "txtExtra", 0), "Bakkerij en banket");
        part<QPlainTextEdit>(card, "txtExtraMemo", 1)->setFocus();
        part<QPlainTextEdit>(card, "txtExtraMemo", 1)->setPlainText("Levering via de achteringang.\nNiet op maandag.");
        CardFixture::type(part<ZirbText>(card, "txtExtra", 2), "01-04-1998");
        CardFixture::type(part<ZirbText>(card, "txtExtra", 3), "24");
        CardFixture::type(part<ZirbText>(card, "txtExtra", 4), "2500,50");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QTRY_VERIFY(card->isEnabled());
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kBakkerij, "Branche").toString(), QString("Bakkerij en banket"));
        QCOMPARE(m_fixture->stored(kBakkerij, "Afspraken_levering").toString(),
                 QString("Levering via de achteringang.\nNiet op maandag."));
        QCOMPARE(db().scalar("SELECT Klant_sinds || '' FROM tblAdres WHERE AdresID=?", {kBakkerij}).toString(),
                 QString("1998-04-01 00:00:00"));
        QCOMPARE(m_fixture->stored(kBakkerij, "Aantal_medewerkers").toLong(), 24);
        QCOMPARE(m_fixture->stored(kBakkerij, "Kredietlimiet").toDouble(), 2500.5);

        // Another address shows its own (empty) values; back on the first, the stored ones show.
        QVERIFY(m_fixture->openRow(kJansen));
        QCOMPARE(part<ZirbText>(card, "txtExtra", 0)->text(), QString());
        QCOMPARE(part<ZirbText>(card, "txtExtra", 4)->text(), QString());
        QVERIFY(m_fixture->openRow(kBakkerij));
        QCOMPARE(part<ZirbText>(card, "txtExtra", 0)->text(), QString("Bakkerij en banket"));
        QCOMPARE(part<QPlainTextEdit>(card, "txtExtraMemo", 1)->toPlainText(),
                 QString("Levering via de achteringang.\nNiet op maandag."));
        QCOMPARE(part<ZirbText>(card, "txtExtra", 2)->text(), QString("01-04-1998"));
        QCOMPARE(part<ZirbText>(card, "txtExtra", 3)->text(), QString("24"));
        QCOMPARE(part<ZirbText>(card, "txtExtra", 4)->text(), QString("2500,5"));
    }

    // A paste into a typed box is taken whole, as the same text typed would be, or refused with the reason: never
    // cut to the box's length or dropped unseen. A refused paste leaves the value as it was.
    void aPasteIsTakenWholeOrRefused_data() {
        QTest::addColumn<int>("box"); // 0 number, 1 amount, 2 date
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("prompt");
        const QString tooMany = RefusalMessages::tooManyCharacters(9);
        const QString invalid = RefusalMessages::invalidCharacters(RefusalMessages::Rule::Number);
        const QString digits = QString(5000, '9');
        for (const char* road : {"Ctrl+V", "Shift+Insert", "menu"}) {
            QTest::addRow("%s amount", road) << 1 << road << "1.234,56"
                                             << "1.234,56"
                                             << "";
            QTest::addRow("%s number", road) << 0 << road << "250"
                                             << "250"
                                             << "";
            QTest::addRow("%s date", road) << 2 << road << "31-12-2026"
                                           << "31-12-2026"
                                           << "";
            QTest::addRow("%s 5000 figures", road) << 0 << road << digits << "24" << tooMany;
            QTest::addRow("%s long amount", road) << 1 << road << "123456789012,5"
                                                  << "2500,5" << RefusalMessages::tooManyCharacters(11);
            QTest::addRow("%s letters in a number", road) << 0 << road << "12ab"
                                                          << "24" << invalid;
        }
        QTest::newRow("a copied cell's line break") << 0 << "Ctrl+V"
                                                    << "250\n"
                                                    << "250"
                                                    << "";
    }

    void aPasteIsTakenWholeOrRefused() {
        QFETCH(int, box);
        QFETCH(QString, road);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, prompt);
        QVERIFY(
            db().execute("INSERT INTO tblExtraVelden(ExtraVeldNaam,Veldtype)VALUES('Aantal medewerkers','Numeriek')"));
        ListDriver::addColumn(db(), "Aantal_medewerkers", "INT NULL");
        addExtraFields(db(), {"Kredietlimiet:Valuta", "Klant sinds:Datum"});
        QVERIFY(db().execute("UPDATE tblAdres SET Aantal_medewerkers=24, Kredietlimiet=2500.5 WHERE AdresID=?",
                             {kBakkerij}));
        m_fixture->open();
        frmAdres* card = m_fixture->openOn(kBakkerij, "ExtraVelden");
        QVERIFY(card);
        ZirbText* input = part<ZirbText>(card, "txtExtra", box);
        QVERIFY(input);
        QGuiApplication::clipboard()->setText(pasted);
        MessageBoxSeam::clear();
        // Once with the box shown and answered as a user does; the other rows through the recorded boxes.
        if (road == "Ctrl+V" && pasted.size() == 5000) {
            QCOMPARE(answerShownBox("OK", "frmAdres_plakken_te_lang.png", [&] { pasteBy(road, input); }), prompt);
        } else {
            pasteBy(road, input);
            QCOMPARE(shownPrompts(), prompt.isEmpty() ? QStringList() : QStringList{prompt});
        }
        QCOMPARE(input->text(), shown);
        if (!prompt.isEmpty())
            return;
        // Taken whole: the text typed on goes behind it.
        if (box == 0) {
            QTest::keyClicks(input->txtInput(), "1");
            QCOMPARE(input->text(), shown + "1");
        }
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QTRY_VERIFY(card->isEnabled());
        QCOMPARE(shownPrompts(), QStringList());
    }

    // A value typed or pasted into an extra field is stored as typed or refused with the rule it breaks: a text past
    // the field's length (typed keys once went in up to it and the rest was dropped unseen, while the same text
    // pasted was refused), a whole number with decimals, a date that is none. What was stored stays.
    void aRefusedValueNamesTheRule_data() {
        QTest::addColumn<int>("box"); // 0 text, 1 whole number, 2 date
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("prompts");
        const QString typed255 = QString(255, 'k');
        const QString tooLong = RefusalMessages::tooManyCharacters(255);
        QTest::newRow("300 characters typed")
            << 0 << "typed" << QString(300, 'k') << typed255 << QStringList(45, tooLong);
        QTest::newRow("300 characters pasted")
            << 0 << "pasted" << QString(300, 'k') << "Bakkerij" << QStringList{tooLong};
        QTest::newRow("decimals in a whole number")
            << 1 << "pasted"
            << "12,5"
            << "12,5" << QStringList{"Dit vak neemt geen decimalen. Typ een heel getal."};
        QTest::newRow("no such date") << 2 << "typed"
                                      << "31022025"
                                      << "31-02-2025" << QStringList{g_sMsgGeenDatum};
    }
    void aRefusedValueNamesTheRule() {
        QFETCH(int, box);
        QFETCH(QString, road);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(QStringList, prompts);
        addExtraFields(db(), {"Branche:Tekst", "Aantal medewerkers:Numeriek", "Klant sinds:Datum"});
        QVERIFY(db().execute("UPDATE tblAdres SET Branche='Bakkerij', Aantal_medewerkers=24, "
                             "Klant_sinds='1998-04-01 00:00:00' WHERE AdresID=?",
                             {kBakkerij}));
        const QStringList stored = {"Bakkerij", "24", "1998-04-01 00:00:00"};
        m_fixture->open();
        frmAdres* card = m_fixture->openOn(kBakkerij, "ExtraVelden");
        QVERIFY(card);
        ZirbText* field = part<ZirbText>(card, "txtExtra", box);
        MessageBoxSeam::clear();
        if (road == "typed") {
            CardFixture::typeKeys(field, input);
        } else {
            QGuiApplication::clipboard()->setText(input);
            pasteBy("Ctrl+V", field);
        }
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QTRY_VERIFY(card->isEnabled());
        QCOMPARE(field->text(), shown);
        QCOMPARE(shownPrompts(), prompts);
        const QString column = QStringList{"Branche", "Aantal_medewerkers", "Klant_sinds"}.at(box);
        const QString now =
            db().scalar("SELECT " + column + " || '' FROM tblAdres WHERE AdresID=?", {kBakkerij}).toString();
        // The text typed up to its length is stored, the user told of the rest; nothing else is.
        QCOMPARE(now, box == 0 && road == "typed" ? shown : stored.at(box));
    }

    void aPictureOfTheTab() {
        QStringList fields{
            "Branche:Tekst",        "Afspraken levering:Memo", "Klant sinds:Datum",    "Aantal medewerkers:Numeriek",
            "Kredietlimiet:Valuta", "Accountmanager:Tekst",    "Leveringsdagen:Tekst", "Laatste audit:Datum",
            "Openingstijden:Memo",  "Vestigingen:Numeriek"};
        addExtraFields(db(), fields);
        QVERIFY(db().execute(
            "UPDATE tblAdres SET Branche='Bakkerij en banket', Afspraken_levering=?, "
            "Klant_sinds='1998-04-01 00:00:00', Aantal_medewerkers=24, Kredietlimiet=2500.5, "
            "Accountmanager='Sanne de Wit', Leveringsdagen='dinsdag en vrijdag', "
            "Laatste_audit='2024-09-17 00:00:00', Openingstijden=?, Vestigingen=3 WHERE AdresID=?",
            {"Levering via de achteringang.\nNiet op maandag.", "ma-vr 07:00-18:00\nza 07:00-16:00", kBakkerij}));
        m_fixture->open();
        frmAdres* card = m_fixture->openOn(kBakkerij, "ExtraVelden");
        QVERIFY(card);
        QVERIFY(placed(part<QScrollBar>(card, "vsExtra")));
        QVERIFY(saveScreenshot(card, "frmAdres_extravelden_gevuld.png"));
    }
};

QUORVEL_TEST_MAIN(TestAdresExtraVelden)
#include "tst_adresextravelden.moc"
