#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Forms.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "framework/support/ThemeFixture.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/SelectionBook.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/Screenshots.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {
const qint64 kMeulen = 100000001, kGarage = 100000002, kJansen = 100000003, kBerg = 100000004, kHof = 100000005,
             kPeeters = 100000006, kBakker = 100000007;

void addDutchBook(SelectionBook& book) {
    book.add(QList<SelectionBook::Address>{
        {kMeulen, QStringLiteral("Bakkerij Van der Meulen B.V."), QStringLiteral("Doorn"),
         QStringLiteral("info@vandermeulen.nl"), true},
        {kGarage, QStringLiteral("Garage De Vries"), QStringLiteral("Sneek"), QStringLiteral("garage@devries.nl"),
         true},
        {kJansen, QStringLiteral("Jansen, Petra"), QStringLiteral("Eindhoven"), QStringLiteral("petra@jansen.nl")},
        {kBerg, QStringLiteral("Van den Berg Advies"), QStringLiteral("Utrecht"), QString(), true},
        {kHof, QStringLiteral("Hoveniersbedrijf 't Hof"), QStringLiteral("Leimuiden"), QStringLiteral("hof@hof.nl"),
         true},
        {kPeeters, QStringLiteral("Peeters Logistiek"), QStringLiteral("Gent"), QString(), true,
         QStringLiteral("België")},
        {kBakker, QStringLiteral("Brouwerij Bakker"), QStringLiteral("Gent"), QString(), true,
         QStringLiteral("België")},
    });
    book.add(QList<SelectionBook::Person>{
        {kMeulen, QStringLiteral("Jan"), QStringLiteral("de Vries"), QStringLiteral("directeur")},
        {kMeulen, QStringLiteral("Petra"), QStringLiteral("Smit"), QStringLiteral("medewerker verkoop")},
        {kMeulen, QStringLiteral("Kees"), QStringLiteral("Bakker"), QStringLiteral("medewerker bakkerij")},
        {kGarage, QStringLiteral("Anna"), QStringLiteral("Visser"), QStringLiteral("directeur")},
        {kGarage, QStringLiteral("Jan"), QStringLiteral("Bos"), QStringLiteral("monteur")},
        {kBerg, QStringLiteral("Marieke"), QStringLiteral("van den Berg"), QStringLiteral("adviseur")},
    });
}

QList<qint64> keys(frmSelectie* window) {
    QList<qint64> out;
    for (const QString& key : resultColumn(window, QStringLiteral("AdresID")))
        out << key.toLongLong();
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

class TestSelection : public QObject {
    Q_OBJECT

    std::unique_ptr<SelectionBook> m_book;
    frmSelectie* m_window = nullptr;

private slots:
    void init() {
        m_book = std::make_unique<SelectionBook>();
        addDutchBook(*m_book);
        MessageBoxSeam::clear();
        m_window = m_book->open();
        QVERIFY(m_window);
    }

    void cleanup() {
        g_bBezig = false;
        m_book.reset();
    }

    void opensOverTheDisabledMainWindow() {
        QVERIFY(!m_book->main->isEnabled());
        QVERIFY(m_window->parent() == nullptr);
        QVERIFY(m_window->ZirbFlexPager1->isHidden());
        QCOMPARE(m_window->cmbEnOf->text(), QStringLiteral("en"));
        QVERIFY(m_window->optBevat[0]->isChecked());
        QVERIFY(!m_window->lvAdres->findItems("Plaats", Qt::MatchExactly).isEmpty());
        QVERIFY(!m_window->lvContactpersoon->findItems("Functie", Qt::MatchExactly).isEmpty());
        QVERIFY(m_window->lvAdres->findItems("Markering_" + g_sComputerNaam, Qt::MatchExactly).isEmpty());
    }

    void theButtonBarOpensItModalOverTheMainWindow() {
        QVERIFY(Forms::unload(m_window));
        QVERIFY(m_book->main->isEnabled());
        ShowSeam::clear();
        QTest::mouseClick(m_book->main->cmdToolbar.at(0), Qt::LeftButton);
        QCOMPARE(ShowSeam::shown().size(), 1);
        QCOMPARE(ShowSeam::shown().first().name, QStringLiteral("frmSelectie"));
        QVERIFY(ShowSeam::shown().first().modal);
        QCOMPARE(ShowSeam::shown().first().owner, QStringLiteral("mdiMain"));
        QVERIFY(!m_book->main->isEnabled());
    }

    void aCheckMarkFieldTakesTheCheckBox() {
        chooseField(m_window, "tblAdres.Bedrijf");
        QVERIFY(!m_window->chkBool->isHidden());
        for (QWidget* valueSide : std::initializer_list<QWidget*>{m_window->txtInput, m_window->optBevat[0],
                                                                  m_window->optBevat[1], m_window->lblWel})
            QVERIFY(valueSide->isHidden());
        QCOMPARE(m_window->txtVeld->text(), QStringLiteral("tblAdres.Bedrijf"));
        m_window->chkBool->setChecked(true);
        m_window->cmdAddCriteria_Click();
        QCOMPARE(keys(m_window), (QList<qint64>{kMeulen, kGarage, kBerg, kHof, kPeeters, kBakker}));
        chooseField(m_window, "tblAdres.Plaats");
        QVERIFY(m_window->chkBool->isHidden());
        QVERIFY(!m_window->txtInput->isHidden());
    }

    void anAddressWithThreeContactPersonsComesOnce() {
        addCriterion(m_window, "tblPersoon.Functie", "e"); // all three of the bakery's persons
        QCOMPARE(keys(m_window), (QList<qint64>{kMeulen, kGarage, kBerg}));
        QCOMPARE(m_window->lblNoTranslation->text(), QStringLiteral("3"));
        QCOMPARE(m_window->ZirbFlexPager1->RecordCount, 3);
        addCriterion(m_window, "tblAdres.Plaats", "Doorn");
        QCOMPARE(keys(m_window), QList<qint64>{kMeulen});
        QCOMPARE(m_window->lblNoTranslation->text(), QStringLiteral("1"));
        QVERIFY(!m_window->ZirbFlexPager1->isHidden());
    }

    void twoContactPersonCriteriaMeetInOnePerson() {
        addCriterion(m_window, "tblPersoon.Functie", "directeur");
        addCriterion(m_window, "tblPersoon.Voornaam", "Jan");
        // The garage has a director and a Jan, but they are two persons.
        QCOMPARE(keys(m_window), QList<qint64>{kMeulen});
    }

    void anAddressWithoutContactPersonsMeetsAnAddressCriterion() {
        addCriterion(m_window, "tblAdres.Plaats", "Eindhoven");
        addCriterion(m_window, "tblPersoon.Functie", "directeur", true, true);
        QCOMPARE(keys(m_window), (QList<qint64>{kMeulen, kGarage, kJansen}));
    }

    void criteriaGroupAsTheDatabaseGroupsThem() {
        // a OR b AND c: a OR (b AND c).
        addCriterion(m_window, "tblAdres.Plaats", "Eindhoven");
        addCriterion(m_window, "tblAdres.Land", "Belg", true, true);
        addCriterion(m_window, "tblAdres.Adresnaam", "Bakker");
        QCOMPARE(keys(m_window), (QList<qint64>{kJansen, kBakker}));
    }

    void valuesNeverChangeTheQuery_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<qint64>>("found");
        QTest::newRow("a quote") << "'t Hof" << QList<qint64>{kHof};
        QTest::newRow("brackets") << "[Plaats]" << QList<qint64>{};
        QTest::newRow("a condition") << "x' OR '1'='1" << QList<qint64>{};
        QTest::newRow("a statement") << "%'); DELETE FROM tblAdres; --" << QList<qint64>{};
        QTest::newRow("a comment") << "Hof' --" << QList<qint64>{};
    }

    void valuesNeverChangeTheQuery() {
        QFETCH(QString, value);
        QFETCH(QList<qint64>, found);
        addCriterion(m_window, "tblAdres.Adresnaam", value);
        QCOMPARE(keys(m_window), found);
        addCriterion(m_window, "tblPersoon.Functie", value, false, true); // a contact-person form of it, joined by "of"
        QCOMPARE(m_book->db().scalar("SELECT count(*) FROM tblAdres").toLong(), 7);
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        QVERIFY(keys(m_window).size() >= found.size());
    }

    void nothingIsAddedWithoutFieldOrValue() {
        m_window->cmbSelecties->setText("Klanten");
        m_window->txtInput->setText("Doorn"); // no field chosen
        m_window->cmdAddCriteria_Click();
        QCOMPARE(m_window->lvSelecties->topLevelItemCount(), 0);
        QCOMPARE(m_window->cmbSelecties->text(), QString());
        chooseField(m_window, "tblAdres.Plaats");
        QCOMPARE(m_window->txtInput->text(), QString()); // choosing a field empties the value
        m_window->cmdAddCriteria_Click();
        QCOMPARE(m_window->lvSelectiesUser->topLevelItemCount(), 0);
        QVERIFY(m_window->ZirbFlexPager1->isHidden());
    }

    void enterInTheValueAddsTheCriterion() {
        chooseField(m_window, "tblAdres.Plaats");
        m_window->txtInput->setText("Sneek");
        int key = 13;
        m_window->txtInput_KeyPress(key);
        QCOMPARE(keys(m_window), QList<qint64>{kGarage});
        QCOMPARE(m_window->lvSelectiesUser->topLevelItem(0)->text(0), QStringLiteral("Plaats BEVAT Sneek"));
    }

    void removingCriteria() {
        addCriterion(m_window, "tblAdres.Plaats", "Doorn");
        addCriterion(m_window, "tblAdres.Plaats", "Sneek", true, true);
        const QString both = m_window->sSQL_RESULT;
        m_window->lvSelectiesUser->topLevelItem(0)->setSelected(true);
        m_window->cmdDelRow_Click();
        QCOMPARE(m_window->lvSelecties->topLevelItemCount(), 1);
        QCOMPARE(m_window->lvSelecties->topLevelItem(0)->text(0), QStringLiteral("tblAdres.Plaats LIKE '%Sneek%'"));
        QCOMPARE(keys(m_window), QList<qint64>{kGarage});
        m_window->cmdResetCriteria_Click();
        QCOMPARE(m_window->lvSelectiesUser->topLevelItemCount(), 0);
        QVERIFY(m_window->ZirbFlexPager1->isHidden());
        QVERIFY(!m_window->sSQL_RESULT.isEmpty()); // kept
        QVERIFY(m_window->sSQL_RESULT != both);
        QCOMPARE(m_window->txtVeldUser->text(), QStringLiteral("Plaats")); // the field shown stays
        QCOMPARE(m_window->txtVeld->text(), QString());
    }

    void aConnectiveWithoutItemFallsBackToEn() {
        m_window->cmbEnOf->setRecordIndex(0);
        m_window->cmbEnOf->setText("ofwel");
        m_window->cmbEnOf_Changed();
        QCOMPARE(m_window->cmbEnOf->recordIndex().toInt(), 1);
        QCOMPARE(m_window->cmbEnOf->text(), QStringLiteral("en"));
    }

    void theBusyFlagKeepsTheWindowOpen() {
        g_bBezig = true;
        QVERIFY(!Forms::unload(m_window));
        QVERIFY(Forms::find("frmSelectie"));
        QVERIFY(!m_book->main->isEnabled());
        g_bBezig = false;
        m_book->main->picMenu->hide();
        QTest::mouseClick(m_window->cmdClose, Qt::LeftButton);
        QVERIFY(!Forms::find("frmSelectie"));
        QVERIFY(m_book->main->isEnabled());
        QVERIFY(!m_book->main->picMenu->isHidden()); // the menu-bar window showed the address pane again
    }

    void theCloseBoxUnloads() {
        m_window->close();
        QTRY_VERIFY(!Forms::find("frmSelectie"));
        QVERIFY(m_book->main->isEnabled());
    }

    void screenshotWithThreeCriteria() {
        addCriterion(m_window, "tblPersoon.Functie", "directeur");
        addCriterion(m_window, "tblAdres.Plaats", "Eindhoven", true, true);
        addCheckMark(m_window, "tblAdres.Bedrijf", true, true);
        QCOMPARE(m_window->lvSelectiesUser->topLevelItemCount(), 3);
        QCOMPARE(m_window->lblNoTranslation->text(), QStringLiteral("7"));
        FlexGrid* grid = m_window->ZirbFlexPager1->g_MSHFlexGrid;
        int name = 0;
        while (name < grid->cols() && grid->textMatrix(0, name) != QLatin1String("Adresnaam"))
            ++name;
        QCOMPARE(grid->textMatrix(3, name), QStringLiteral("Bakkerij Van der Meulen B.V.")); // ordered by name
        QVERIFY(saveScreenshot(m_window, "frmSelectie.png"));
    }
};

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
