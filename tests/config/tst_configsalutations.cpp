#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/QueryRows.h"
#include "core/clsUser.h"
#include "framework/ListHelpers.h"
#include "framework/RightRefusal.h"
#include "mainwindow/support/DutchAddresses.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "records/support/BoxAnswer.h"
#include "shared/BoxRoads.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <optional>
#endif

namespace {
QString noTitle(const QString& prompt) {
    return ConfigFixture::boxText(ConfigFixture::programTitle(), prompt, Vb::Information);
}
} // namespace

// The salutations on the page "Documenten (Word)" of the settings dialog, on a real address book: listed sorted on
// their code, shown, added, saved and deleted; codes unique without regard to case; empty boxes stored as Null. The
// boxes show the row the list highlights however it was reached, and a code addresses carry goes nowhere unasked.
class TestConfigSalutations : public QObject {
    Q_OBJECT

    // The page's controls, found by their names once the dialog is open.
    struct Page {
        QTreeWidget* lvAanhef = ConfigFixture::control<QTreeWidget>("lvAanhef");
        ZirbText* AanhefLetter = ConfigFixture::control<ZirbText>("AanhefLetter");
        ZirbText* Tav = ConfigFixture::control<ZirbText>("Tav");
        ZirbText* Aanhef = ConfigFixture::control<ZirbText>("Aanhef");
        ZirbButton* cmdNewAanhef = ConfigFixture::control<ZirbButton>("cmdNewAanhef");
        ZirbButton* cmdSaveAanhef = ConfigFixture::control<ZirbButton>("cmdSaveAanhef");
        ZirbButton* cmdDeleteAanhef = ConfigFixture::control<ZirbButton>("cmdDeleteAanhef");
    };

    std::unique_ptr<ConfigFixture> m_fixture;
    std::optional<Page> m_page;

    Connection& db() { return m_fixture->db(); }

    // The table's rows in key order, as "code|prefix|text" with Null written as "-".
    QStringList table() {
        QStringList out;
        const QueryRows rows = readRows(&db(), "SELECT Aanhef, Waarde, Aanheftekst FROM tblAanhef ORDER BY ID_Aanhef");
        for (const QList<Variant>& row : rows.rows) {
            QStringList cells;
            for (const Variant& v : row)
                cells << (v.isNull() ? "-" : v.toString());
            out << cells.join('|');
        }
        return out;
    }
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < m_page->lvAanhef->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = m_page->lvAanhef->topLevelItem(i);
            out << item->text(0) + '|' + item->text(1) + '|' + item->text(2);
        }
        return out;
    }
    QTreeWidgetItem* itemOf(const QString& code) const {
        const QList<QTreeWidgetItem*> found = m_page->lvAanhef->findItems(code, Qt::MatchExactly, 0);
        return found.value(0);
    }
    void select(const QString& code) {
        QTreeWidgetItem* item = itemOf(code);
        QVERIFY2(item, qPrintable(code));
        m_page->lvAanhef->scrollToItem(item);
        QTest::mouseClick(m_page->lvAanhef->viewport(), Qt::LeftButton, {},
                          m_page->lvAanhef->visualItemRect(item).center());
    }
    // Types the text over what the box holds, as a user does after selecting it.
    static void type(ZirbText* box, const QString& text) {
        box->txtInput()->setFocus();
        box->selectWholeText();
        QTest::keyClick(box->txtInput(), Qt::Key_Delete);
        QTest::keyClicks(box->txtInput(), text);
    }
    void fill(const QString& code, const QString& tav, const QString& aanhef) {
        type(m_page->AanhefLetter, code);
        type(m_page->Tav, tav);
        type(m_page->Aanhef, aanhef);
    }
    // The boxes, and the row the list highlights, as "code|prefix|text".
    QString boxes() const {
        return m_page->AanhefLetter->text() + '|' + m_page->Tav->text() + '|' + m_page->Aanhef->text();
    }
    QString highlighted() const {
        const QList<QTreeWidgetItem*> selected = m_page->lvAanhef->selectedItems();
        if (selected.size() != 1)
            return QString("%1 rows highlighted").arg(selected.size());
        return selected.first()->text(0) + '|' + selected.first()->text(1) + '|' + selected.first()->text(2);
    }
    // How many addresses and contact persons carry the code, as "addresses/persons".
    QString carrying(const QString& code) {
        const auto count = [this](const QString& sql, const QString& code) {
            return readRows(&db(), sql, {Variant(code)}).rows.first().first().toString();
        };
        if (code.isEmpty())
            return readRows(&db(), "SELECT COUNT(*) FROM tblAdres WHERE Geslacht IS NULL")
                       .rows.first()
                       .first()
                       .toString() +
                   '/' +
                   readRows(&db(), "SELECT COUNT(*) FROM tblPersoon WHERE Geslacht IS NULL")
                       .rows.first()
                       .first()
                       .toString();
        return count("SELECT COUNT(*) FROM tblAdres WHERE Geslacht=?", code) + '/' +
               count("SELECT COUNT(*) FROM tblPersoon WHERE Geslacht=?", code);
    }
    // A longer list, on which PageDown moves: codes B to W besides the template's.
    void moreCodes() {
        for (const QString code : {"B", "C", "D", "E", "G", "I", "J", "K", "L", "N", "O", "P", "R", "S", "T", "U", "W"})
            QVERIFY(db().execute("INSERT INTO tblAanhef(Aanhef,Waarde,Aanheftekst)VALUES(?,?,?)",
                                 {Variant(code), Variant("Tav " + code), Variant("Beste " + code)}));
        // 5,000 addresses: 334 carry V, 50 carry H; 12 contact persons carry V.
        addDutchAddresses(db(), 5000);
        QVERIFY(db().execute("UPDATE tblAdres SET Geslacht='V' WHERE AdresID % 15 = 0"));
        QVERIFY(db().execute("UPDATE tblAdres SET Geslacht='H' WHERE AdresID % 100 = 1"));
        QVERIFY(db().execute("INSERT INTO tblPersoon(PersoonID,Nummer,Adresnaam,Geslacht) SELECT AdresID, AdresID, "
                             "Adresnaam, 'V' FROM tblAdres WHERE AdresID % 400 = 0"));
        ConfigFixture::clickTab("Database");
        ConfigFixture::clickTab("Documenten");
        QCOMPARE(m_page->lvAanhef->topLevelItemCount(), 23);
        QCOMPARE(carrying("V"), QString("334/12"));
        QCOMPARE(carrying("H"), QString("50/0"));
    }
    // Moves the list's highlight as a user does: a click on a code, or a key typed into the list.
    void pick(const QString& road) {
        QTreeWidget* list = m_page->lvAanhef;
        if (road.startsWith("click ")) {
            select(road.mid(6));
            return;
        }
        list->setFocus();
        const QMap<QString, QPair<int, Qt::KeyboardModifiers>> keys = {
            {"Down", {Qt::Key_Down, {}}},
            {"Up", {Qt::Key_Up, {}}},
            {"Home", {Qt::Key_Home, {}}},
            {"End", {Qt::Key_End, {}}},
            {"PageDown", {Qt::Key_PageDown, {}}},
            {"Ctrl+Down", {Qt::Key_Down, Qt::ControlModifier}},
            {"Ctrl+Space", {Qt::Key_Space, Qt::ControlModifier}}};
        if (keys.contains(road))
            QTest::keyClick(list, Qt::Key(keys[road].first), keys[road].second);
        else
            QTest::keyClicks(list, road); // a typed letter
    }

    const QStringList kMade = {"M|De heer|Geachte heer",    "V|Mevrouw|Geachte mevrouw",
                               "F|Familie|Geachte familie", "MV|De heer/mevrouw|Geachte heer/mevrouw",
                               "H|Heren|Geachte heren",     "A|Aan|Geachte relatie"};

private slots:
    void init() {
        m_fixture = std::make_unique<ConfigFixture>();
        m_fixture->setUser(false, false);
        QVERIFY(m_fixture->openPage("Documenten"));
        m_page.emplace();
        MessageBoxSeam::clear();
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void listedSortedOnTheCode() {
        QCOMPARE(listed(), (QStringList{"A|Aan|Geachte relatie", "F|Familie|Geachte familie", "H|Heren|Geachte heren",
                                        "M|De heer|Geachte heer", "MV|De heer/mevrouw|Geachte heer/mevrouw",
                                        "V|Mevrouw|Geachte mevrouw"}));
        QCOMPARE(m_page->lvAanhef->selectedItems().size(), 0);
        const QTreeWidgetItem* header = m_page->lvAanhef->headerItem();
        QCOMPARE((QStringList{header->text(0), header->text(1), header->text(2)}),
                 (QStringList{"Kenmerk", "Tav", "Aanhef"}));
        // The code column holds its caption and its codes; the other two share the rest of the room.
        QTreeWidget* list = m_page->lvAanhef;
        QVERIFY(list->columnWidth(0) >= list->header()->sectionSizeHint(0));
        QCOMPARE(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2), list->width() * 95 / 100);
        QVERIFY(qAbs(list->columnWidth(1) - list->columnWidth(2)) <= 1);
        const QFontMetrics metrics(list->font());
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            for (int c = 0; c < 3; ++c)
                QVERIFY2(metrics.horizontalAdvance(list->topLevelItem(r)->text(c)) < list->columnWidth(c),
                         qPrintable(list->topLevelItem(r)->text(c)));
        QCOMPARE(m_page->AanhefLetter->maxLength(), 1);

        select("MV");
        QCOMPARE(boxes(), QString("MV|De heer/mevrouw|Geachte heer/mevrouw"));

        // An empty table still has its headers, made once.
        m_page->lvAanhef->setColumnWidth(0, 77);
        QVERIFY(db().execute("DELETE FROM tblAanhef"));
        // Read again as the page is chosen again.
        ConfigFixture::clickTab("Database");
        ConfigFixture::clickTab("Documenten");
        QCOMPARE(m_page->lvAanhef->topLevelItemCount(), 0);
        QCOMPARE(m_page->lvAanhef->headerItem()->text(2), QString("Aanhef"));
        QCOMPARE(m_page->lvAanhef->columnWidth(0), 77);
    }

    // However a row is reached, the boxes show it, and Opslaan writes the boxes to that row and no other; the list
    // is read again and shows what was stored, the row still highlighted.
    void theBoxesShowTheHighlightedRow_data() {
        QTest::addColumn<QString>("start"); // the row clicked first
        QTest::addColumn<QStringList>("roads");
        QTest::newRow("Down") << "H" << QStringList{"Down"};
        QTest::newRow("Up") << "M" << QStringList{"Up"};
        QTest::newRow("Home") << "P" << QStringList{"Home"};
        QTest::newRow("End") << "D" << QStringList{"End"};
        QTest::newRow("PageDown") << "B" << QStringList{"PageDown"};
        QTest::newRow("typed letter") << "A" << QStringList{"v"};
        QTest::newRow("Ctrl+Down") << "K" << QStringList{"Ctrl+Down"};
        QTest::newRow("Down, Down, click") << "C" << QStringList{"Down", "Down", "click S"};
        QTest::newRow("Ctrl+Space on the row") << "N" << QStringList{"Down", "Ctrl+Space"};
    }
    void theBoxesShowTheHighlightedRow() {
        QFETCH(QString, start);
        QFETCH(QStringList, roads);
        moreCodes();
        select(start);
        QCOMPARE(boxes(), highlighted());
        for (const QString& road : roads) {
            pick(road);
            QCOMPARE(boxes(), highlighted());
        }
        const QString code = highlighted().section('|', 0, 0);
        QVERIFY2(code != start, qPrintable(highlighted()));
        const QStringList before = table();

        type(m_page->Tav, "Nieuw " + code);
        ConfigFixture::click(m_page->cmdSaveAanhef);
        QCOMPARE(ConfigFixture::boxes(), QStringList());
        QStringList expected = before;
        for (QString& line : expected)
            if (line.section('|', 0, 0) == code)
                line = code + "|Nieuw " + code + '|' + line.section('|', 2);
        QCOMPARE(table(), expected);
        QCOMPARE(highlighted(), boxes());
        QCOMPARE(highlighted().section('|', 0, 1), code + "|Nieuw " + code);
        QVERIFY(listed().contains(highlighted()));
        // The addresses keep their codes.
        QCOMPARE(carrying("V"), QString("334/12"));
        QCOMPARE(carrying("H"), QString("50/0"));

        // A second save goes to the same row.
        type(m_page->Aanhef, "Weer " + code);
        ConfigFixture::click(m_page->cmdSaveAanhef);
        QCOMPARE(readRows(&db(), "SELECT Aanheftekst FROM tblAanhef WHERE Aanhef=?", {Variant(code)})
                     .rows.first()
                     .first()
                     .toString(),
                 "Weer " + code);
        QCOMPARE(table().size(), before.size());
    }

    void adding_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tav");
        QTest::addColumn<QString>("aanhef");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("added");
        const QString noCode = ConfigFixture::boxText(
            "Melding",
            "De aanhef is niet toegevoegd: het kenmerk is verplicht. Typ bij Kenmerk het teken dat adressen voor "
            "deze aanhef krijgen.",
            Vb::Information);
        QTest::newRow("new code") << "D"
                                  << "Dokter"
                                  << "Geachte dokter" << QStringList() << "D|Dokter|Geachte dokter";
        QTest::newRow("a quote, empty boxes") << "'"
                                              << ""
                                              << "Beste" << QStringList() << "'|-|Beste";
        QTest::newRow("m beside M") << "m"
                                    << "Meneer"
                                    << "Beste meneer" << QStringList{noTitle("Dit item bestaat al.")} << "";
        QTest::newRow("empty code") << ""
                                    << "Heer"
                                    << "Beste" << QStringList{noCode} << "";
    }
    void adding() {
        QFETCH(QString, code);
        QFETCH(QString, tav);
        QFETCH(QString, aanhef);
        QFETCH(QStringList, boxes);
        QFETCH(QString, added);
        select("H");
        fill(code, tav, aanhef);
        ConfigFixture::click(m_page->cmdNewAanhef);
        QCOMPARE(ConfigFixture::boxes(), boxes);
        QStringList expected = kMade;
        if (!added.isEmpty())
            expected << added;
        QCOMPARE(table(), expected);
        QCOMPARE(m_page->lvAanhef->topLevelItemCount(), expected.size());
        QCOMPARE(m_page->AanhefLetter->text(), code);
        // Added, the new row is the one highlighted; refused, the list stays as it was.
        QCOMPARE(highlighted().section('|', 0, 0), added.isEmpty() ? QString("H") : code);
        if (!added.isEmpty())
            QCOMPARE(this->boxes(), code + '|' + tav + '|' + aanhef);
    }

    // Alt and the access key of a button press it with the focus in a box, and type nothing there: "Toevoegen" by
    // its second letter adds the row typed, "Opslaan" by its own writes the highlighted row.
    void accessKeysPressTheButtonsAndTypeNothing() {
        fill("K", "Heren", "Heren K1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        QCOMPARE(boxes(), QString("K|Heren|Heren K1"));
        QCOMPARE(table(), kMade + QStringList{"K|Heren|Heren K1"});
        QCOMPARE(ConfigFixture::boxes(), QStringList());
        select("K");
        type(m_page->Aanhef, "Geachte heren");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
        QCOMPARE(boxes(), QString("K|Heren|Geachte heren"));
        QCOMPARE(table(), kMade + QStringList{"K|Heren|Geachte heren"});
        // A letter no button of the window has goes nowhere.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(boxes(), QString("K|Heren|Geachte heren"));
        QVERIFY(saveScreenshot(ConfigFixture::dialog(), "frmConfig_aanhef_sneltoetsen.png"));
    }

    // The refusal of an empty code, as the user reads it.
    void addingWithoutCodeSaysWhy() {
        fill("", "Heer", "Beste");
        BoxRoads answer({"Return"}, "frmConfig_aanhef_kenmerk_leeg.png");
        ConfigFixture::click(m_page->cmdNewAanhef);
        QTRY_VERIFY(answer.done());
        QVERIFY(answer.pictured());
        QVERIFY(answer.answered().first().startsWith("De aanhef is niet toegevoegd: het kenmerk is verplicht."));
        QCOMPARE(table(), kMade);
    }

    void saving_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tav");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("row"); // the selected row afterwards, or its old values when nothing changed
        QTest::newRow("new texts") << "V"
                                   << "V"
                                   << "Mevr." << QStringList() << "V|Mevr.|Geachte dokter";
        QTest::newRow("own code in another case") << "M"
                                                  << "m"
                                                  << "" << QStringList() << "m|-|Geachte dokter";
        QTest::newRow("empty code") << "A"
                                    << ""
                                    << "Aan" << QStringList() << "-|Aan|Geachte dokter";
        QTest::newRow("another row's code")
            << "V"
            << "f"
            << "Mevr." << QStringList{noTitle("Dit item bestaat al.")} << "V|Mevrouw|Geachte mevrouw";
        QTest::newRow("nothing selected") << ""
                                          << "Z"
                                          << "Zus" << QStringList{noTitle("Er is geen item geselecteerd.")} << "";
    }
    void saving() {
        QFETCH(QString, selected);
        QFETCH(QString, code);
        QFETCH(QString, tav);
        QFETCH(QStringList, boxes);
        QFETCH(QString, row);
        if (!selected.isEmpty())
            select(selected);
        fill(code, tav, "Geachte dokter");
        ConfigFixture::click(m_page->cmdSaveAanhef);
        QCOMPARE(ConfigFixture::boxes(), boxes);
        QStringList expected = kMade;
        for (QString& line : expected)
            if (line.section('|', 0, 0) == selected && !row.isEmpty())
                line = row;
        QCOMPARE(table(), expected);
        // The list is read again: it shows what is stored, the row still highlighted.
        QStringList shown;
        for (const QString& line : expected)
            shown << QString(line).replace("-", "");
        shown.sort(Qt::CaseInsensitive);
        QStringList now = listed();
        now.sort(Qt::CaseInsensitive);
        QCOMPARE(now, shown);
        QCOMPARE(m_page->lvAanhef->selectedItems().size(), selected.isEmpty() ? 0 : 1);
    }

    // A right taken away on another workstation while the question about a carried code, or the delete's question,
    // is open holds when it is answered Ja: the code and what its carriers hold stay, and the box names the right.
    void aRightTakenAwayWhileTheQuestionIsOpenHolds_data() {
        QTest::addColumn<QString>("right");
        QTest::newRow("change") << "Bewerken";
        QTest::newRow("delete") << "Verwijderen";
    }
    void aRightTakenAwayWhileTheQuestionIsOpenHolds() {
        QFETCH(QString, right);
        const bool deleting = right == "Verwijderen";
        // In business use the rights are those the book holds.
        m_fixture->setUser(false, true);
        moreCodes();
        select("A");
        pick("v");
        const QStringList before = table();
        if (!deleting)
            type(m_page->AanhefLetter, "X");
        BoxAnswer answer({"Ja", "OK"}, rightTakenAtTheBox(db().path(), right, g_clsUser->Gebruikersnaam));
        answer.closeUnexpected();
        ConfigFixture::click(deleting ? m_page->cmdDeleteAanhef : m_page->cmdSaveAanhef);
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.unexpected(), QStringList());
        QCOMPARE(answer.answered().last(),
                 deleting ? RightRefusal::text({&clsUser::bDelete}, "De aanhef is niet verwijderd.")
                          : RightRefusal::text({&clsUser::bEdit}, "De aanhef is niet opgeslagen."));
        QCOMPARE(table(), before);
        QCOMPARE(carrying("V"), QString("334/12"));
    }

    // A code that addresses carry is changed only after the question says how many carry it; they follow it. Nee,
    // the default, changes nothing.
    void changingACarriedCode_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("code"); // typed over V
        for (const QString road : {"Return", "Space", "Esc", "Nee", "Ja"})
            QTest::newRow(qPrintable(road + " X")) << road << "X";
        QTest::newRow("Ja, emptied") << "Ja"
                                     << "";
    }
    void changingACarriedCode() {
        QFETCH(QString, road);
        QFETCH(QString, code);
        moreCodes();
        select("A");
        pick("v");
        QCOMPARE(boxes(), QString("V|Mevrouw|Geachte mevrouw"));
        const QStringList before = table();
        const QString emptyBefore = carrying("");
        type(m_page->AanhefLetter, code);
        BoxRoads answer({road}, code.isEmpty() ? QString() : "frmConfig_aanhef_kenmerk_wijzigen.png");
        ConfigFixture::click(m_page->cmdSaveAanhef);
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.answered(), QStringList{QString("Kenmerk V wijzigen?\n\nAdressen met dit kenmerk: 334\n"
                                                        "Contactpersonen met dit kenmerk: 12\n%1")
                                                    .arg(code.isEmpty() ? "Zij krijgen geen kenmerk meer."
                                                                        : "Zij krijgen het kenmerk X.")});
        if (answerOf(road) == "Nee") {
            QCOMPARE(table(), before);
            QCOMPARE(carrying("V"), QString("334/12"));
            QCOMPARE(boxes(), QString("|Mevrouw|Geachte mevrouw").prepend(code));
            QCOMPARE(highlighted(), QString("V|Mevrouw|Geachte mevrouw"));
            return;
        }
        QStringList expected = before;
        expected.replace(before.indexOf("V|Mevrouw|Geachte mevrouw"),
                         (code.isEmpty() ? "-" : code) + "|Mevrouw|Geachte mevrouw");
        QCOMPARE(table(), expected);
        QCOMPARE(carrying("V"), QString("0/0"));
        if (code.isEmpty())
            QCOMPARE(carrying(""), QString("%1/%2")
                                       .arg(emptyBefore.section('/', 0, 0).toInt() + 334)
                                       .arg(emptyBefore.section('/', 1).toInt() + 12));
        else
            QCOMPARE(carrying(code), QString("334/12"));
        QCOMPARE(carrying("H"), QString("50/0"));
        QCOMPARE(highlighted(), QString("%1|Mevrouw|Geachte mevrouw").arg(code));
    }

    // The delete question names the row and how many carry its code; Nee is its default, and answered Nee the row
    // stays, highlighted. Answered Ja, the row goes and its carriers keep no code that no row offers.
    void deleting_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("pickedBy");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("named");
        const QString v = "V (Mevrouw)\nAdressen met dit kenmerk: 334\nContactpersonen met dit kenmerk: 12\n"
                          "Hun kenmerk wordt leeggemaakt.";
        const QString h = "H (Heren)\nAdressen met dit kenmerk: 50\nHun kenmerk wordt leeggemaakt.";
        QTest::newRow("Return") << "Return"
                                << "v"
                                << "V" << v;
        QTest::newRow("Space") << "Space"
                               << "Up"
                               << "H" << h;
        QTest::newRow("Esc") << "Esc"
                             << "Home"
                             << "A"
                             << "A (Aan)\nAdressen met dit kenmerk: 0";
        QTest::newRow("Nee") << "Nee"
                             << "End"
                             << "W"
                             << "W (Tav W)\nAdressen met dit kenmerk: 0";
        QTest::newRow("Ja, carried") << "Ja"
                                     << "v"
                                     << "V" << v;
        QTest::newRow("Ja, by PageDown") << "Ja"
                                         << "PageDown"
                                         << ""
                                         << "";
        QTest::newRow("Ja, carried by H, by Up") << "Ja"
                                                 << "Up"
                                                 << "H" << h;
    }
    void deleting() {
        QFETCH(QString, road);
        QFETCH(QString, pickedBy);
        QFETCH(QString, code);
        QFETCH(QString, named);
        moreCodes();
        select("I");
        pick(pickedBy);
        const QString shown = highlighted();
        QCOMPARE(boxes(), shown);
        if (code.isEmpty()) { // whatever PageDown reached
            code = shown.section('|', 0, 0);
            named = code + " (" + shown.section('|', 1, 1) + ")\nAdressen met dit kenmerk: 0";
        }
        QCOMPARE(shown.section('|', 0, 0), code);
        const QStringList before = table();
        const QString emptyBefore = carrying("");
        const QString carriedBefore = carrying(code);
        {
            BoxRoads answer({road}, code == "V" && road == "Return" ? "frmConfig_aanhef_verwijderen.png" : QString());
            ConfigFixture::click(m_page->cmdDeleteAanhef);
            QTRY_VERIFY(answer.done());
            QCOMPARE(answer.answered(), QStringList{"Aanhef verwijderen?\n\n" + named});
        }
        if (answerOf(road) == "Nee") {
            QCOMPARE(table(), before);
            QCOMPARE(carrying(code), carriedBefore);
            QCOMPARE(highlighted(), shown);
            QCOMPARE(boxes(), shown);
            return;
        }
        QStringList expected = before;
        expected.removeOne(QString(shown).replace("||", "|-|"));
        QCOMPARE(table(), expected);
        QCOMPARE(carrying(code), QString("0/0"));
        const int addresses = carriedBefore.section('/', 0, 0).toInt();
        const int persons = carriedBefore.section('/', 1).toInt();
        QCOMPARE(carrying(""), QString("%1/%2")
                                   .arg(emptyBefore.section('/', 0, 0).toInt() + addresses)
                                   .arg(emptyBefore.section('/', 1).toInt() + persons));
        QCOMPARE(m_page->lvAanhef->topLevelItemCount(), before.size() - 1);
        QCOMPARE(m_page->lvAanhef->selectedItems().size(), 0);
        // The boxes keep what they showed; no other row takes them over as the list is read again.
        QCOMPARE(boxes(), shown);
        // Nothing is shown any more: Opslaan and Verwijderen have no row.
        MessageBoxSeam::clear();
        ConfigFixture::click(m_page->cmdSaveAanhef);
        QCOMPARE(ConfigFixture::boxes(), QStringList{noTitle("Er is geen item geselecteerd.")});
        QCOMPARE(table(), expected);
    }

    // Without the right, the user is told which one before anything changes.
    void rightsAreNeeded_data() {
        QTest::addColumn<bool>("toevoegen");
        QTest::newRow("no rights") << false;
        QTest::newRow("only Toevoegen") << true;
    }
    void rightsAreNeeded() {
        QFETCH(bool, toevoegen);
        moreCodes();
        QVERIFY(logInWithRights(db(), "Piet", toevoegen, false, false));
        select("H");
        pick("v");
        const QStringList before = table();
        fill("Z", "Zus", "Beste zus");
        const struct {
            ZirbButton* button;
            bool clsUser::*right;
            const char* notDone;
            const char* picture;
        } commands[] = {
            {m_page->cmdNewAanhef, &clsUser::bNew, "De aanhef is niet toegevoegd.", ""},
            {m_page->cmdSaveAanhef, &clsUser::bEdit, "De aanhef is niet opgeslagen.",
             "frmConfig_aanhef_geen_recht.png"},
            {m_page->cmdDeleteAanhef, &clsUser::bDelete, "De aanhef is niet verwijderd.", ""},
        };
        for (const auto& command : commands) {
            if (userMay(command.right)) // adding, when the user's rights give it
                continue;
            BoxRoads answer({"Space"}, command.picture);
            ConfigFixture::click(command.button);
            QTRY_VERIFY(answer.done());
            QCOMPARE(answer.answered(), QStringList{RightRefusal::text({command.right}, command.notDone)});
            QVERIFY(answer.answered().first().contains('"'));
            QCOMPARE(table(), before);
            QCOMPARE(carrying("V"), QString("334/12"));
        }
        QCOMPARE(boxes(), QString("Z|Zus|Beste zus"));
        QCOMPARE(highlighted(), QString("V|Mevrouw|Geachte mevrouw"));
    }
};

QUORVEL_TEST_MAIN(TestConfigSalutations)
#include "tst_configsalutations.moc"
