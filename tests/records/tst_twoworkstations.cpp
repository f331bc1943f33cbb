#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/RichTextBox.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "records/frmActie.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "records/support/OtherWorkstation.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#endif

using CardParts::part;

namespace {
constexpr qint64 kJaargesprek = 3101;
const QString kActionTypedByA = QStringLiteral("Jaargesprek verzet, nieuwe datum volgt");
} // namespace

// Two workstations on one address book and one row: this test is workstation A and drives the program's own cards as
// its user does; workstation B is this test program again, started as a process of its own, which saves through the
// program's own record set. After every save of A the card shows the row as stored, B's values in the fields A left
// alone, so that a later change A makes over what B stored meanwhile is refused with the box; the box says that the
// row was changed elsewhere and what to do; a card that keeps typing after such a box asks before Sluiten drops it.
class TestTwoWorkstations : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;

    bool savedByB(const QString& table, const QString& keyField, qint64 key, const QStringList& changes) {
        return OtherWorkstation::save(m_fixture->db().path(), table, keyField, key, changes);
    }

    // The card's input of a field: the card's own, or the extra field's on its tab.
    static QWidget* inputOf(frmAdres* card, const QString& field) {
        if (field == QLatin1String("Klantcode"))
            return part<ZirbText>(card, "txtExtra", 0);
        if (field == QLatin1String("Bedrag"))
            return part<ZirbText>(card, "txtExtra", 1);
        return card->findChild<QWidget*>(field);
    }
    static QString shown(QWidget* input) { return ControlText::read(input).value_or("<no text>"); }

    // The address list's reload after a refused save has run its course and the card has all its rows.
    bool settled(frmAdres* card) {
        return QTest::qWaitFor([&] {
            return !MainControls::TimerRowChange(m_fixture->main())->isActive() && card->navigator()->recordsLoaded();
        });
    }

    // Clicks Opslaan on a save that B's change refuses: the box really shows and is answered with OK.
    QStringList refused(frmAdres* card, ZirbButton* save) {
        BoxAnswer answer({QStringLiteral("OK")});
        CardFixture::click(save);
        if (!QTest::qWaitFor([&] { return answer.done(); }) || !settled(card))
            return {"not settled"};
        return answer.answered();
    }

    // The action's card, opened from the address card's list of actions.
    frmActie* openedAction(frmAdres* card) {
        part<TabStrip>(card, "tabAdres")->selectKey("Acties");
        if (!part<ZirbFlexPager>(card, "ActieZirbFlexPager")->FindRecord(QString::number(kJaargesprek)))
            return nullptr;
        CardFixture::click(part<ZirbButton>(card, "cmdOpenActie"));
        auto* actie = qobject_cast<frmActie*>(Forms::find("frmActie"));
        return CardFixture::loaded(actie) ? actie : nullptr;
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        // Two extra fields, a text and an amount, as the settings dialog adds them.
        ListDriver::addColumn(m_fixture->db(), "Klantcode", "nvarchar(255) NULL");
        ListDriver::addColumn(m_fixture->db(), "Bedrag", "FLOAT NULL");
        QVERIFY(m_fixture->db().execute(
            "INSERT INTO tblExtraVelden(ExtraVeldNaam,Veldtype)VALUES('Klantcode','Tekst'),('Bedrag','Valuta')"));
        QVERIFY(CardRows::addAction(m_fixture->db(), kJaargesprek, kBakkerij, "2025-05-12 09:00", "2025-05-12 10:00",
                                    "Jaargesprek"));
        m_fixture->open();
    }
    void cleanup() { m_fixture.reset(); }

    // B saves a field X of the address; A saves another field: both are stored and A's card shows B's X. B saves X
    // again; A's change of X is refused with the box, A's typing kept, and saved again it goes in.
    void aSavedCardShowsWhatIsStored_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("tab");
        // B's values as B writes them; every value as the program shows it (a number with a decimal comma), on the
        // card and as the test reads the book.
        QTest::addColumn<QString>("byB");
        QTest::addColumn<QString>("shownAsB");
        QTest::addColumn<QString>("againByB");
        QTest::addColumn<QString>("shownAgainAsB");
        QTest::addColumn<QString>("typedByA");
        QTest::newRow("text") << "Telefoon1"
                              << "Adres"
                              << "040-2111111"
                              << "040-2111111"
                              << "040-2333333"
                              << "040-2333333"
                              << "040-2999999";
        QTest::newRow("memo") << "Memo"
                              << "Memo"
                              << "Belt terug na de vakantie"
                              << "Belt terug na de vakantie"
                              << "Offerte volgt in mei"
                              << "Offerte volgt in mei"
                              << "Afspraak op dinsdag 10:00";
        QTest::newRow("extra text field") << "Klantcode"
                                          << "ExtraVelden"
                                          << "K-1042"
                                          << "K-1042"
                                          << "K-2042"
                                          << "K-2042"
                                          << "K-3042";
        QTest::newRow("extra amount field") << "Bedrag"
                                            << "ExtraVelden"
                                            << "1250.5"
                                            << "1250,5"
                                            << "99.95"
                                            << "99,95"
                                            << "2500,75";
    }
    void aSavedCardShowsWhatIsStored() {
        QFETCH(QString, field);
        QFETCH(QString, tab);
        QFETCH(QString, byB);
        QFETCH(QString, shownAsB);
        QFETCH(QString, againByB);
        QFETCH(QString, shownAgainAsB);
        QFETCH(QString, typedByA);
        frmAdres* card = m_fixture->openOn(kJansen, "Adres");
        QVERIFY(card);
        QVERIFY(savedByB("tblAdres", "AdresID", kJansen, {field + '=' + byB}));

        CardFixture::typeKeys(part<ZirbText>(card, "Telefoon2"), "040-2555555");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QVERIFY(settled(card));
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon2").toString(), QString("040-2555555"));
        QCOMPARE(m_fixture->stored(kJansen, field).toString(), shownAsB);
        part<TabStrip>(card, "tabAdres")->selectKey(tab);
        QCOMPARE(shown(inputOf(card, field)), shownAsB);

        QVERIFY(savedByB("tblAdres", "AdresID", kJansen, {field + '=' + againByB}));
        CardFixture::typeKeys(inputOf(card, field), typedByA);
        QCOMPARE(refused(card, part<ZirbButton>(card, "cmdSave")), QStringList{g_sMsgRecordGewijzigd});
        QCOMPARE(m_fixture->stored(kJansen, field).toString(), shownAgainAsB);
        QCOMPARE(shown(inputOf(card, field)), typedByA);

        MessageBoxSeam::clear();
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kJansen, field).toString(), typedByA);
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon2").toString(), QString("040-2555555"));
    }

    // A tick B set on a selection column of the address shows on A's card once A saved another field, and A's next
    // save of yet another field keeps it: the tick is never taken for one A took away.
    void aTickSavedElsewhereShowsAfterTheSave() {
        ListDriver::addColumn(m_fixture->db(), "Nieuwsbrief", "nvarchar(5) NULL");
        frmAdres* card = m_fixture->openOn(kJansen, "Adres");
        QVERIFY(card);
        QVERIFY(savedByB("tblAdres", "AdresID", kJansen, {"Nieuwsbrief=X"}));
        CardFixture::typeKeys(part<ZirbText>(card, "Telefoon2"), "040-2555555");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QVERIFY(settled(card));
        // As the list holds it, without a visit to its tab, which reads it again.
        const QList<QTreeWidgetItem*> items =
            part<QTreeWidget>(card, "lvSelectie")->findItems("Nieuwsbrief", Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first()->checkState(0), Qt::Checked);
        CardFixture::typeKeys(part<ZirbText>(card, "Fax"), "040-2666666");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kJansen, "Nieuwsbrief").toString(), QString("X"));
        QCOMPARE(m_fixture->stored(kJansen, "Fax").toString(), QString("040-2666666"));
    }

    // The box of a refused save says what happened: the row was changed on another workstation, and what to do; a
    // row that is gone says so. On the address card and on the card of an action.
    void theBoxSaysWhatHappened_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("change"); // B's
        QTest::addColumn<QString>("box");
        QTest::newRow("address changed") << "tblAdres"
                                         << "Telefoon1=040-2111111" << g_sMsgRecordGewijzigd.text();
        QTest::newRow("address deleted") << "tblAdres" << OtherWorkstation::kDelete << g_sMsgRecordNietGevonden.text();
        QTest::newRow("action changed") << "tblBijzondereDagen"
                                        << "Omschrijving=Jaargesprek met de eigenaar" << g_sMsgRecordGewijzigd.text();
        QTest::newRow("action deleted") << "tblBijzondereDagen" << OtherWorkstation::kDelete
                                        << g_sMsgRecordNietGevonden.text();
    }
    void theBoxSaysWhatHappened() {
        QFETCH(QString, table);
        QFETCH(QString, change);
        QFETCH(QString, box);
        frmAdres* card = m_fixture->openOn(kBakkerij, "Adres");
        QVERIFY(card);
        const bool action = table == QLatin1String("tblBijzondereDagen");
        ZirbButton* save = part<ZirbButton>(card, "cmdSave");
        if (action) {
            frmActie* actie = openedAction(card);
            QVERIFY(actie);
            CardFixture::typeKeys(part<QPlainTextEdit>(actie, "Omschrijving"), kActionTypedByA);
            save = part<ZirbButton>(actie, "cmdSave");
            QVERIFY(savedByB(table, "BijzondereDagenID", kJaargesprek, {change}));
        } else {
            CardFixture::typeKeys(part<ZirbText>(card, "Telefoon1"), "040-2999999");
            QVERIFY(savedByB(table, "AdresID", kBakkerij, {change}));
        }
        const QString picture = QString("box_%1.png").arg(QTest::currentDataTag()).replace(' ', '_');
        QString asked;
        {
            BoxAnswer answer({"OK"}, [&] {
                auto* shownBox = QApplication::activeModalWidget();
                return shownBox && saveScreenshot(shownBox, picture);
            });
            CardFixture::click(save);
            QVERIFY(QTest::qWaitFor([&] { return answer.done(); }));
            asked = answer.answered().value(0);
        }
        QCOMPARE(asked, box);
        if (box == g_sMsgRecordGewijzigd)
            QVERIFY(asked.startsWith("Dit record is intussen op een andere werkplek gewijzigd."));
    }

    // After a refused save the action card keeps what was typed; Sluiten asks before it drops it: Ja saves as Opslaan
    // does (the user was told whose value goes), Nee closes without it, Annuleren and Esc keep the card open with
    // the typing. The box is answered by click and by key.
    void sluitenAfterARefusedSaveAsks_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("stored");
        const QString byB = QStringLiteral("Jaargesprek met de eigenaar");
        QTest::newRow("Nee") << "Nee" << true << byB;
        QTest::newRow("Annuleren") << "Annuleren" << false << byB;
        QTest::newRow("Esc") << "<Escape>" << false << byB;
        QTest::newRow("Ja") << "Ja" << true << kActionTypedByA;
        QTest::newRow("Return") << "<Return>" << true << kActionTypedByA;
    }
    void sluitenAfterARefusedSaveAsks() {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QFETCH(QString, stored);
        frmAdres* card = m_fixture->openOn(kBakkerij, "Acties");
        QVERIFY(card);
        frmActie* actie = openedAction(card);
        QVERIFY(actie);
        CardFixture::typeKeys(part<QPlainTextEdit>(actie, "Omschrijving"), kActionTypedByA);
        QVERIFY(savedByB("tblBijzondereDagen", "BijzondereDagenID", kJaargesprek,
                         {"Omschrijving=Jaargesprek met de eigenaar"}));
        QCOMPARE(refused(card, part<ZirbButton>(actie, "cmdSave")), QStringList{g_sMsgRecordGewijzigd});

        const QPointer<frmActie> guard(actie);
        bool pictured = answer != QLatin1String("Nee");
        BoxAnswer question({answer}, [&] {
            if (!pictured)
                pictured = saveScreenshot(QApplication::activeModalWidget(), "frmActie_sluiten_na_weigering.png");
            return true;
        });
        CardFixture::click(part<ZirbButton>(actie, "cmdClose"));
        QVERIFY(QTest::qWaitFor([&] { return question.done(); }));
        QCOMPARE(question.answered(), QStringList{g_sMsgWijzigingenOpslaan});
        QVERIFY(pictured);
        if (closes)
            QTRY_VERIFY(!guard);
        else
            QVERIFY(guard && guard->isVisible());
        const QString omschrijving = m_fixture->db()
                                         .scalar("SELECT Omschrijving FROM tblBijzondereDagen WHERE "
                                                 "BijzondereDagenID=?",
                                                 {kJaargesprek})
                                         .toString();
        QCOMPARE(omschrijving, stored);
        if (!closes)
            QCOMPARE(part<QPlainTextEdit>(guard, "Omschrijving")->toPlainText(), kActionTypedByA);
    }
};

static int runTestTwoWorkstations(int argc, char** argv) {
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == OtherWorkstation::kArgument) {
        QCoreApplication app(argc, argv);
        return OtherWorkstation::run(app.arguments());
    }
    QApplication app(argc, argv);
    TestTwoWorkstations test;
    return QTest::qExec(&test, argc, argv);
}
QUORVEL_TEST_ENTRY(runTestTwoWorkstations)

#include "tst_twoworkstations.moc"
