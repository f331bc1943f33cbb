#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/QueryRows.h"
#include "framework/ListHelpers.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "records/support/BoxAnswer.h"
#include "shared/TestMain.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>
#include <optional>

namespace {
QString noTitle(const QString& prompt) {
    return ConfigFixture::boxText(ConfigFixture::programTitle(), prompt, Vb::Information);
}
} // namespace

// The salutations on the page "Documenten (Word)" of the settings dialog, on a real address book: listed sorted on
// their code, shown, added, saved and deleted; codes unique without regard to case; empty boxes stored as Null.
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
    void select(const QString& code) {
        const QList<QTreeWidgetItem*> found = m_page->lvAanhef->findItems(code, Qt::MatchExactly, 0);
        QVERIFY2(!found.isEmpty(), qPrintable(code));
        QTest::mouseClick(m_page->lvAanhef->viewport(), Qt::LeftButton, {},
                          m_page->lvAanhef->visualItemRect(found.first()).center());
    }
    void fill(const QString& code, const QString& tav, const QString& aanhef) {
        m_page->AanhefLetter->setText(code);
        m_page->Tav->setText(tav);
        m_page->Aanhef->setText(aanhef);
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
        QCOMPARE((QStringList{m_page->AanhefLetter->text(), m_page->Tav->text(), m_page->Aanhef->text()}),
                 (QStringList{"MV", "De heer/mevrouw", "Geachte heer/mevrouw"}));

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

    void adding_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tav");
        QTest::addColumn<QString>("aanhef");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("added");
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
                                    << "Beste" << QStringList() << "";
    }
    void adding() {
        QFETCH(QString, code);
        QFETCH(QString, tav);
        QFETCH(QString, aanhef);
        QFETCH(QStringList, boxes);
        QFETCH(QString, added);
        fill(code, tav, aanhef);
        ConfigFixture::click(m_page->cmdNewAanhef);
        QCOMPARE(ConfigFixture::boxes(), boxes);
        QStringList expected = kMade;
        if (!added.isEmpty())
            expected << added;
        QCOMPARE(table(), expected);
        QCOMPARE(m_page->lvAanhef->topLevelItemCount(), expected.size());
        QCOMPARE(m_page->AanhefLetter->text(), code);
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
        const QStringList shownBefore = listed();
        fill(code, tav, "Geachte dokter");
        ConfigFixture::click(m_page->cmdSaveAanhef);
        QCOMPARE(ConfigFixture::boxes(), boxes);
        QStringList expected = kMade;
        for (QString& line : expected)
            if (line.section('|', 0, 0) == selected && !row.isEmpty())
                line = row;
        QCOMPARE(table(), expected);
        // The list is not read again: the row shows its old values and stays selected.
        QCOMPARE(listed(), shownBefore);
        QCOMPARE(m_page->lvAanhef->selectedItems().size(), selected.isEmpty() ? 0 : 1);
    }

    void deleting() {
        ConfigFixture::click(m_page->cmdDeleteAanhef);
        QCOMPARE(ConfigFixture::boxes(), QStringList{noTitle("Er is geen item geselecteerd.")});

        select("H");
        MessageBoxSeam::clear();
        answerShownBox("Nee", "frmConfig_aanhef_verwijderen.png",
                       [this] { ConfigFixture::click(m_page->cmdDeleteAanhef); });
        QCOMPARE(ConfigFixture::boxes(), QStringList{ConfigFixture::boxText(
                                             "Melding", "Aanhef verwijderen?\n\nH (Heren)", Vb::YesNo | Vb::Question)});
        QCOMPARE(table(), kMade);
        // Answered No, the list is read again all the same, with nothing selected.
        QCOMPARE(m_page->lvAanhef->selectedItems().size(), 0);

        select("H");
        ConfigFixture::click(m_page->cmdDeleteAanhef); // Yes, the default
        QStringList expected = kMade;
        expected.removeAt(4);
        QCOMPARE(table(), expected);
        QCOMPARE(m_page->lvAanhef->topLevelItemCount(), 5);
    }
};

QUORVEL_TEST_MAIN(TestConfigSalutations)
#include "tst_configsalutations.moc"
