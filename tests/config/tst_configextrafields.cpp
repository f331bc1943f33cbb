/*
 * Tests the extra-fields page of the settings dialog for an administrator, on a real address book.
 * Before the page opens, `init` adds layout rows for two other workstations and resets the label
 * layout. The helpers then read results straight from the book: the columns of `tblAdres`, the
 * registered fields, each workstation's layouts, the label layout and the page's own list. A
 * second `Connection` on the same file acts as another workstation: it keeps a read open, holds a
 * write transaction or saves a layout in between. `setLockWaitMs` shortens the wait for the busy
 * book, and `cleanup` resets it.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/FieldLayoutPage.h"
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/OtherLayouts.h"
#include "core/QueryRows.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/RightRefusal.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/db/LockWait.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "shared/ExtraFieldRows.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include "shared/UserLogIn.h"
#include <QTest>
#include <QTreeWidget>
#include <optional>
#endif

namespace {
// Two workstation names other than this computer, each with its own layout row from `init`.
const QString kBalie = QStringLiteral("PC-BALIE");
const QString kKantoor = QStringLiteral("PC-KANTOOR");
// A label layout that holds `[Verjaardag]`, so removing the field has to strip that token.
const QString kLabel = QStringLiteral("[Adresnaam],[{Return}],[Verjaardag],[Plaats],");
} // namespace

// The page "Extra velden" of the settings dialog on a real address book that a second connection holds open: a
// field added as a column of the address table, registered and offered on every workstation's layout; removed with
// its column, registration and every token; names that are taken or cannot be names refused before anything
// changes; a book that another connection is writing left as it was.
class TestConfigExtraFields : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigFixture> m_fixture;
    // The page's controls, found by their names once the dialog is open.
    struct Page {
        // These lookups run when a `Page` is constructed, which happens again after each
        // `openPage`.
        ZirbText* txtVeldnaam = ConfigFixture::control<ZirbText>("txtVeldnaam");
        ZirbDrop* cmbVeldtype = ConfigFixture::control<ZirbDrop>("cmbVeldtype");
        ZirbButton* cmdNewExtraVeld = ConfigFixture::control<ZirbButton>("cmdNewExtraVeld");
        QTreeWidget* lvExtraVeld = ConfigFixture::control<QTreeWidget>("lvExtraVeld");
        ZirbButton* cmdDeleteExtraVeld = ConfigFixture::control<ZirbButton>("cmdDeleteExtraVeld");
    };

    // The dialog returned by `openPage`, used for the screenshot; it is replaced when the page is
    // opened again.
    frmConfig* m_config = nullptr;
    std::optional<Page> m_page;

    Connection& db() { return m_fixture->db(); }

    // Takes the connection to read through, so the other connection's view of the schema can be
    // checked as well.
    QStringList columns(Connection& c) { return ExtraFieldRows::addressColumns(c); }
    QStringList registered() { return ExtraFieldRows::registered(db()); }
    // Every workstation's row as "computer: available|visible", this one's as "own".
    QStringList layouts() {
        QStringList out;
        const QueryRows rows = readRows(&db(), "SELECT Computernaam, VeldindelingAdresboek, VeldindelingHoofdvenster "
                                               "FROM tblVeldindeling ORDER BY Computernaam");
        for (const QList<Variant>& row : rows.rows) {
            const QString name = row.at(0).toString() == GetComputerNaam() ? QString("own") : row.at(0).toString();
            out << name + ": " + row.at(1).toString() + '|' + row.at(2).toString();
        }
        return out;
    }
    QString labelLayout() { return db().scalar("SELECT Waarde FROM tblSystem WHERE Item='Etiketindeling'").toString(); }
    // Each row of the page's list as "name|type", taken from its first two columns.
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < m_page->lvExtraVeld->topLevelItemCount(); ++i)
            out << m_page->lvExtraVeld->topLevelItem(i)->text(0) + '|' + m_page->lvExtraVeld->topLevelItem(i)->text(1);
        return out;
    }
    // The type's text and its record key are set apart. The callers pair Tekst 1, Memo 2, Datum 3,
    // Numeriek 4 and Selectie 6.
    void choose(const QString& name, const QString& type, int key) {
        m_page->txtVeldnaam->setText(name);
        m_page->cmbVeldtype->setText(type);
        m_page->cmbVeldtype->setRecordIndex(QString::number(key));
    }
    void add(const QString& name, const QString& type = "Datum", int key = 3) {
        choose(name, type, key);
        ConfigFixture::click(m_page->cmdNewExtraVeld);
    }
    // The question before the removal of the field, which that many addresses hold a value in.
    static QString removalQuestion(const QString& name, int holding) {
        return QString("Extra veld verwijderen?\n\n%1\nDe waarden van dit veld worden bij alle adressen verwijderd.\n"
                       "Adressen met een waarde: %2")
            .arg(name)
            .arg(holding);
    }
    // Selects the exact row and scripts the answer, then clicks. If the name is not listed,
    // QVERIFY2 prints it and returns before the click.
    void remove(const QString& name, int answer = Vb::Yes) {
        const QList<QTreeWidgetItem*> found = m_page->lvExtraVeld->findItems(name, Qt::MatchExactly, 0);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        m_page->lvExtraVeld->setCurrentItem(found.first());
        MessageBoxSeam::scriptAnswer(answer);
        ConfigFixture::click(m_page->cmdDeleteExtraVeld);
    }

private slots:
    // An administrator user. PC-BALIE has an address-book layout and PC-KANTOOR an empty one, and
    // the label layout starts without any extra field.
    void init() {
        m_fixture = std::make_unique<ConfigFixture>();
        m_fixture->setUser(true, true);
        QVERIFY(db().execute("INSERT INTO tblVeldindeling(Computernaam,VeldindelingAdresboek,VeldindelingHoofdvenster)"
                             "VALUES(?,'[Fax],[GSM]','[Adresnaam]')",
                             {Variant(kBalie)}));
        QVERIFY(db().execute("INSERT INTO tblVeldindeling(Computernaam,VeldindelingAdresboek,VeldindelingHoofdvenster)"
                             "VALUES(?,'','[Plaats]')",
                             {Variant(kKantoor)}));
        QVERIFY(db().execute("UPDATE tblSystem SET Waarde='[Adresnaam],[{Return}],[Plaats],' WHERE "
                             "Item='Etiketindeling'"));
        m_config = m_fixture->openPage("ExtraVelden");
        QVERIFY(m_config);
        m_page.emplace();
        // Cleared after opening, so the boxes a test checks are only its own.
        MessageBoxSeam::clear();
    }
    void cleanup() {
        // Puts the lock wait back to its default after the test that shortens it to 100 ms.
        setLockWaitMs(-1);
        m_page.reset();
        m_config = nullptr;
        m_fixture.reset();
    }

    void addAndRemoveWhileAnotherConnectionHoldsTheBook_data() {
        QTest::addColumn<bool>("reading");
        QTest::newRow("idle") << false;
        QTest::newRow("mid-way through a read") << true;
    }
    // In the "reading" row the other connection steps one row of a query before each change and
    // finishes it afterwards. This checks that the page's schema change neither waits for that
    // open read nor breaks it.
    void addAndRemoveWhileAnotherConnectionHoldsTheBook() {
        QFETCH(bool, reading);
        Connection other;
        QVERIFY(other.open(db().path()));
        Statement read;
        const auto startRead = [&] {
            if (!reading)
                return;
            read = other.prepare("SELECT AdresID, Adresnaam FROM tblAdres");
            QCOMPARE(read.step(), Statement::Step::Row);
        };
        // The read goes on to its end untroubled; the next statement sees the new schema.
        const auto endRead = [&] {
            if (!reading)
                return;
            Statement::Step step = Statement::Step::Row;
            while (step == Statement::Step::Row)
                step = read.step();
            QCOMPARE(step, Statement::Step::Done);
            // The finished statement is let go before the other connection's schema is read
            // through `columns(other)`.
            read = Statement();
        };

        startRead();
        add("Verjaardag");
        endRead();
        // No box at all: the change went through while the read was open.
        QCOMPARE(ConfigFixture::boxes(), QStringList());
        // A Datum field becomes a `DATETIME` column of `tblAdres`.
        QCOMPARE(db().scalar("SELECT type FROM pragma_table_info('tblAdres') WHERE name='Verjaardag'").toString(),
                 QString("DATETIME"));
        QCOMPARE(registered(), QStringList{"Verjaardag|Datum"});
        QCOMPARE(listed(), QStringList{"Verjaardag|Datum"});
        QVERIFY(columns(other).contains("Verjaardag"));
        const QStringList afterAdd = layouts();
        // The field is appended to each existing address-book list, even the empty one of
        // PC-KANTOOR; the main-window lists are left alone.
        QCOMPARE(afterAdd.mid(0, 2),
                 (QStringList{"PC-BALIE: [Fax],[GSM],[Verjaardag]|[Adresnaam]", "PC-KANTOOR: [Verjaardag]|[Plaats]"}));
        // This workstation had no row: it gets one, the default columns visible and the new field offered.
        QVERIFY2(afterAdd.value(2).startsWith("own: [Verjaardag]|[Adresnaam],[Voornaam],"),
                 qPrintable(afterAdd.value(2)));
        QVERIFY(m_page->txtVeldnaam->text() == "Verjaardag");

        // Shown in this workstation's list, and printed on the labels.
        ConfigFixture::clickTab("Veldindeling");
        auto* offered = ConfigFixture::control<QTreeWidget>("listVeldenAdresboek");
        offered->setCurrentItem(offered->topLevelItem(0));
        ConfigFixture::click(ConfigFixture::control<ZirbButton>("cmdAdd"));
        ConfigFixture::click(ConfigFixture::control<ZirbButton>("cmdSaveVeldindeling"));
        QVERIFY(FieldLayoutPage::tags(ConfigFixture::control<QTreeWidget>("ListHoofdvenster")).endsWith("Verjaardag"));
        ConfigFixture::clickTab("ExtraVelden");
        QVERIFY(db().execute("UPDATE tblSystem SET Waarde=? WHERE Item='Etiketindeling'", {Variant(kLabel)}));
        QVERIFY(db().execute("UPDATE tblVeldindeling SET VeldindelingHoofdvenster='[Verjaardag],[Adresnaam]' WHERE "
                             "Computernaam=?",
                             {Variant(kBalie)}));

        startRead();
        remove("Verjaardag");
        endRead();
        // Exactly one box: the question with 0 addresses holding a value, with No as the default
        // button.
        QCOMPARE(ConfigFixture::boxes(),
                 QStringList{melding(removalQuestion("Verjaardag", 0), Vb::YesNo | Vb::DefaultButton2)});
        QVERIFY(!columns(db()).contains("Verjaardag"));
        QVERIFY(!columns(other).contains("Verjaardag"));
        QCOMPARE(registered(), QStringList());
        QCOMPARE(listed(), QStringList());
        const QStringList afterRemove = layouts();
        // The token is gone from every list; PC-BALIE's visible list is back to `[Adresnaam]`.
        QCOMPARE(afterRemove.mid(0, 2), (QStringList{"PC-BALIE: [Fax],[GSM]|[Adresnaam]", "PC-KANTOOR: |[Plaats]"}));
        QVERIFY(!afterRemove.value(2).contains("Verjaardag"));
        QCOMPARE(labelLayout(), QString("[Adresnaam],[{Return}],[Plaats],"));

        // Closing rebuilds the card and the list, whose query no longer names the column.
        QVERIFY(Forms::load("frmAdres"));
        QVERIFY(ConfigFixture::close());
        QVERIFY(!Forms::find("frmAdres"));
        FlexGrid* list = MainControls::AdresZirbFlexPager(m_fixture->main())->grid();
        // Polled, because the grid is refilled after the close; the header in column 3 checks that
        // the rebuilt query still has its base columns.
        QTRY_VERIFY(list->cols() > 10);
        QCOMPARE(list->textMatrix(0, 3), QString("Adresnaam"));
        for (int c = 0; c < list->cols(); ++c)
            QVERIFY(list->textMatrix(0, c) != "Verjaardag");
    }

    void aBookThatAnotherConnectionWritesStaysAsItWas_data() {
        QTest::addColumn<bool>("removing");
        QTest::newRow("add") << false;
        QTest::newRow("remove") << true;
    }
    // In the remove row the field is added first, so there is something to remove; the snapshots
    // are taken after that.
    void aBookThatAnotherConnectionWritesStaysAsItWas() {
        QFETCH(bool, removing);
        if (removing)
            add("Verjaardag");
        const QStringList columnsBefore = columns(db());
        const QStringList registeredBefore = registered();
        const QStringList layoutsBefore = layouts();
        MessageBoxSeam::clear();

        Connection other;
        QVERIFY(other.open(db().path()));
        // An open transaction with a write keeps the book busy until the rollback.
        QVERIFY(other.beginTransaction());
        QVERIFY(other.execute("UPDATE tblAdres SET Plaats=Plaats"));
        // The page gives up after 100 ms instead of waiting the default time.
        setLockWaitMs(100);
        if (removing)
            remove("Verjaardag");
        else
            add("Verjaardag");
        QVERIFY(other.rollback());

        // A removal waits for the book in the transaction that checks the right: it says the book stayed busy.
        if (removing)
            QVERIFY2(ConfigFixture::boxes().last().contains(g_sMsgAdresboekBezet.text()),
                     qPrintable(ConfigFixture::boxes().last()));
        else
            QCOMPARE(ConfigFixture::boxes().last(), melding("Actie mislukt.", Vb::Exclamation));
        QCOMPARE(columns(db()), columnsBefore);
        QCOMPARE(registered(), registeredBefore);
        QCOMPARE(layouts(), layoutsBefore);
        // The list shows as many rows as there are registrations, so no unsaved row lingers.
        QCOMPARE(listed().size(), registeredBefore.size());
    }

    // Taken names are matched without regard to case, against registered fields, base columns and
    // this computer's mark column. Rule failures cover a leading digit, a keyword, a bracket and a
    // non-ASCII letter. An empty name has its own message.
    void takenAndImpossibleNamesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString taken = "Dit item bestaat al.";
        const QString failed = g_sMsgVeldnaamRegel;
        QTest::newRow("registered") << "Verjaardag" << taken;
        QTest::newRow("registered, other case") << "VERJAARDAG" << taken;
        QTest::newRow("base column") << "Plaats" << taken;
        QTest::newRow("base column, other case") << "plaats" << taken;
        QTest::newRow("mark column") << "Markering_" + g_sComputerNaam << taken;
        QTest::newRow("digit first") << "1veld" << failed;
        QTest::newRow("keyword") << "Select" << failed;
        QTest::newRow("bracket") << "x]" << failed;
        QTest::newRow("accent") << QString::fromUtf8("Geboorteplaats_é") << failed;
        QTest::newRow("no name") << ""
                                 << "Veldnaam en veldtype zijn verplicht.";
    }
    void takenAndImpossibleNamesAreRefused() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // The field is registered by SQL rather than through the page; switching tabs away and
        // back makes the page list it.
        QVERIFY(db().execute("ALTER TABLE tblAdres ADD Verjaardag DATETIME NULL"));
        QVERIFY(db().execute("INSERT INTO tblExtraVelden(ExtraVeldNaam,Veldtype)VALUES('Verjaardag','Datum')"));
        // Listed as the page is chosen again.
        ConfigFixture::clickTab("Algemeen");
        ConfigFixture::clickTab("ExtraVelden");
        const QStringList columnsBefore = columns(db());
        const QStringList layoutsBefore = layouts();
        // The dialog is shown so that focus can be checked after a refusal.
        QVERIFY(ConfigFixture::showDialog());

        add(name, "Tekst", 1);

        const bool taken = message == "Dit item bestaat al.";
        // A rule failure gets the exclamation icon; a taken name and the empty name get
        // Information.
        QCOMPARE(ConfigFixture::boxes(),
                 QStringList{melding(message, message == g_sMsgVeldnaamRegel ? Vb::Exclamation : Vb::Information)});
        QCOMPARE(columns(db()), columnsBefore);
        QCOMPARE(registered(), QStringList{"Verjaardag|Datum"});
        QCOMPARE(layouts(), layoutsBefore);
        if (taken) {
            // Focus goes back to the name box, whose inner editor is the focus widget, and the
            // whole refused name is selected.
            QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->parentWidget() : nullptr,
                         static_cast<QWidget*>(m_page->txtVeldnaam));
            QCOMPARE(m_page->txtVeldnaam->selText(), name);
        }
        // Nothing changed: a card opened meanwhile stays when the dialog closes, once the refused name is let go.
        QVERIFY(Forms::load("frmAdres"));
        MessageBoxSeam::clear();
        MessageBoxSeam::scriptAnswer(Vb::No);
        QVERIFY(ConfigFixture::close());
        QCOMPARE(ConfigFixture::boxes(),
                 QStringList{melding(g_sMsgWijzigingenOpslaan, Vb::YesNoCancel | Vb::Question)});
        QVERIFY(Forms::find("frmAdres"));
    }

    void blanksBecomeUnderscoresWhenTheBoxIsLeft() {
        QVERIFY(ConfigFixture::showDialog());
        m_page->txtVeldnaam->setFocus();
        QTRY_VERIFY(m_page->txtVeldnaam->hasFocus() || m_page->txtVeldnaam->isAncestorOf(QApplication::focusWidget()));
        // Real typing, so that the conversion done when the box loses focus has something to work
        // on.
        QTest::keyClicks(QApplication::focusWidget(), "Mijn veld");
        m_page->cmbVeldtype->setText("Memo");
        m_page->cmbVeldtype->setRecordIndex("2");
        // The click on the button takes the focus out of the box first.
        ConfigFixture::click(m_page->cmdNewExtraVeld);
        // "Mijn veld" becomes "Mijn_veld" before it is registered; a Memo field gets an `ntext`
        // column.
        QCOMPARE(m_page->txtVeldnaam->text(), QString("Mijn_veld"));
        QCOMPARE(registered(), QStringList{"Mijn_veld|Memo"});
        QCOMPARE(db().scalar("SELECT type FROM pragma_table_info('tblAdres') WHERE name='Mijn_veld'").toString(),
                 QString("ntext"));
    }

    void removalAsksFirst() {
        add("Klantnummer", "Numeriek", 4);
        MessageBoxSeam::clear();
        // With nothing selected the click shows only an OK box; the removal answered No then keeps
        // the column and the registration.
        ConfigFixture::click(m_page->cmdDeleteExtraVeld);
        remove("Klantnummer", Vb::No);
        QCOMPARE(ConfigFixture::boxes(),
                 (QStringList{melding("Er is geen item geselecteerd.", Vb::OKOnly),
                              melding(removalQuestion("Klantnummer", 0), Vb::YesNo | Vb::DefaultButton2)}));
        QVERIFY(columns(db()).contains("Klantnummer"));
        QCOMPARE(registered(), QStringList{"Klantnummer|Numeriek"});
    }

    // The administrator right taken away on another workstation while the question is open holds when it is
    // answered Ja: the field stays, and the box names the right.
    void aRightTakenAwayWhileTheQuestionIsOpenHolds() {
        add("Klantnummer", "Numeriek", 4);
        m_page->lvExtraVeld->setCurrentItem(m_page->lvExtraVeld->findItems("Klantnummer", Qt::MatchExactly).value(0));
        // Answers Ja and then OK. The right is taken away for this user while the question is
        // shown, so the check inside the removal finds it gone.
        BoxAnswer answer({"Ja", "OK"}, rightTakenAtTheBox(db().path(), "Admin", g_clsUser->Gebruikersnaam));
        // Any other box is closed and recorded, so it cannot block the test; the empty
        // `unexpected()` below proves none appeared.
        answer.closeUnexpected();
        ConfigFixture::click(m_page->cmdDeleteExtraVeld);
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.unexpected(), QStringList());
        QCOMPARE(answer.answered().last(),
                 RightRefusal::text({&clsUser::bAdmin}, "Het extra veld is niet verwijderd."));
        QVERIFY(columns(db()).contains("Klantnummer"));
        QCOMPARE(registered(), QStringList{"Klantnummer|Numeriek"});
    }

    // The question names the field and what goes with it, its value on every address that holds one (blanks and
    // empty fields are none). Answered Nee in the box as shown, all stays; Ja takes the column with its values.
    void removalNamesTheFieldAndItsValues_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("value"); // SQL of the value of address i
        QTest::newRow("text") << "Tekst" << 1 << "CASE WHEN i<=5000 THEN 'K-'||i WHEN i<=5500 THEN '  ' END";
        QTest::newRow("number") << "Numeriek" << 4 << "CASE WHEN i<=4999 THEN i WHEN i=5000 THEN 0 END";
        QTest::newRow("selection") << "Selectie" << 6 << "CASE WHEN i<=5000 THEN 'X' WHEN i<=5500 THEN '' END";
    }
    void removalNamesTheFieldAndItsValues() {
        QFETCH(QString, type);
        QFETCH(int, key);
        QFETCH(QString, value);
        add("Klantcode", type, key);
        // A recursive CTE inserts 6000 addresses with ids above 200000000, clear of the book's own
        // ids.
        QVERIFY(db().executeNative("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<6000) "
                                   "INSERT INTO tblAdres(AdresID,Adresnaam,Klantcode) SELECT 200000000+i,'Klant '||i," +
                                   value + " FROM n"));
        const QString question = removalQuestion("Klantcode", 5000);
        m_page->lvExtraVeld->setCurrentItem(m_page->lvExtraVeld->findItems("Klantcode", Qt::MatchExactly).value(0));
        // Answered Nee in the box as shown, with a screenshot of it; the column and the
        // registration stay.
        QCOMPARE(answerShownBox("Nee", "frmConfig_extraveld_verwijderen.png",
                                [this] { ConfigFixture::click(m_page->cmdDeleteExtraVeld); }),
                 question);
        QVERIFY(columns(db()).contains("Klantcode"));
        QCOMPARE(registered(), QStringList{"Klantcode|" + type});

        MessageBoxSeam::clear();
        remove("Klantcode");
        QCOMPARE(ConfigFixture::boxes(), QStringList{melding(question, Vb::YesNo | Vb::DefaultButton2)});
        QVERIFY(!columns(db()).contains("Klantcode"));
        QCOMPARE(registered(), QStringList());
        // Dropping the column keeps every address row: all 6000 remain.
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM tblAdres WHERE AdresID>200000000").toLong(), 6000);
    }

    // A workstation that saves its own layout between the read and the write keeps it; the batch writes nothing.
    void aLayoutSavedMeanwhileIsKept() {
        Connection other;
        QVERIFY(other.open(db().path()));
        // Reads every workstation's layout, then the other connection changes PC-BALIE's row
        // before the write.
        OtherLayouts layouts(db());
        QVERIFY(layouts.read(GetComputerNaam()));
        QVERIFY(other.execute("UPDATE tblVeldindeling SET VeldindelingAdresboek='[Fax]' WHERE Computernaam=?",
                              {Variant(kBalie)}));
        layouts.addField("Verjaardag");
        // The write notices the change and fails as a whole: PC-KANTOOR is left unchanged too, and
        // no row gets `Verjaardag`.
        QVERIFY(!layouts.write());
        QVERIFY2(layouts.lastError().contains("changed by another user"), qPrintable(layouts.lastError()));
        // `this->` is needed because the local `layouts` hides the member function.
        QCOMPARE(this->layouts(), (QStringList{"PC-BALIE: [Fax]|[Adresnaam]", "PC-KANTOOR: |[Plaats]"}));
    }

    // The card, built anew after the dialog closed, has an input for each field the page left registered.
    void theCardIsBuiltWithTheFields() {
        // Loads a fresh card and lists its visible extra inputs as "Tag mask", then unloads it
        // again.
        const auto cardFields = [] {
            auto* card = qobject_cast<frmAdres*>(Forms::load("frmAdres"));
            QStringList shown;
            for (const ZirbText* input : CardParts::parts<ZirbText>(card, "txtExtra"))
                if (!input->isHidden())
                    shown << input->property("Tag").toString() + ' ' + QString::number(int(input->mask()));
            Forms::unload(card);
            return shown;
        };
        add("Verjaardag");
        // A card opened meanwhile closes with the dialog, to be built anew.
        QVERIFY(Forms::load("frmAdres"));
        QVERIFY(ConfigFixture::close());
        QVERIFY(!Forms::find("frmAdres"));
        // One date input for the new field, with the tag "|Verjaardag|".
        QCOMPARE(cardFields(), QStringList{"|Verjaardag| " + QString::number(int(ZirbControls::zmDateMask))});

        // The earlier dialog is closed, so the page is opened again and `Page` rebuilt with its
        // new controls.
        m_config = m_fixture->openPage("ExtraVelden");
        QVERIFY(m_config);
        m_page.emplace();
        remove("Verjaardag");
        QVERIFY(ConfigFixture::close());
        QCOMPARE(cardFields(), QStringList());
    }

    void picture() {
        add("Verjaardag");
        add("Klantnummer", "Numeriek", 4);
        add("Nieuwsbrief", "Selectie", 6);
        add("Opmerkingen_intern", "Memo", 2);
        // The fifth field is only typed in, not added, so the screenshot shows the inputs filled
        // as well as the list.
        choose("Contract_tot", "Datum", 3);
        QVERIFY(ConfigFixture::showDialog());
        QVERIFY(saveScreenshot(m_config, "frmConfig_ExtraVelden.png"));
    }
};

QUORVEL_TEST_MAIN(TestConfigExtraFields)
#include "tst_configextrafields.moc"
