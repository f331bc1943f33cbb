#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/RightRefusal.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/SelectionBook.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "records/frmAdres.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#endif

using CardParts::part;

namespace {
// Answers what the program shows, as it really shows, each from its own modal loop: the first box or dialog (the
// question, the name box, the file dialog) once the other workstation has done its part meanwhile, by the button
// "Ja" (Return when it has none) or by what is typed and Return; every box after it by Return. The boxes are kept by
// their texts, the name box and the file dialog by their kinds; a box answered by Return is pictured under the name
// given.
class AnswersMeanwhile : public QObject {
public:
    AnswersMeanwhile(const QString& first, std::function<void()> meanwhile, const QString& picture)
        : m_first(first), m_meanwhile(std::move(meanwhile)), m_picture(picture),
          m_boxesWereAutomatic(MessageBoxSeam::isAutomatic()), m_dialogsWereAutomatic(DialogSeam::isAutomatic()) {
        MessageBoxSeam::setAutomatic(false);
        DialogSeam::setAutomatic(false);
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &AnswersMeanwhile::look);
        m_timer.start();
    }
    ~AnswersMeanwhile() override {
        MessageBoxSeam::setAutomatic(m_boxesWereAutomatic);
        DialogSeam::setAutomatic(m_dialogsWereAutomatic);
    }
    QStringList shown() const { return m_shown; }

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last || !modal->isVisible() || !modal->windowHandle() ||
            !modal->windowHandle()->isExposed())
            return;
        // The dialog has the keyboard once it is the active window: keys typed before then go elsewhere.
        if (QApplication::activeWindow() != modal) {
            modal->activateWindow();
            return;
        }
        m_last = modal;
        const bool first = m_shown.isEmpty();
        if (first)
            m_meanwhile();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_shown << box->text();
            for (QAbstractButton* button : box->buttons())
                if (first && button->text() == m_first) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            saveScreenshot(box, m_picture);
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            return;
        }
        QLineEdit* typed = nullptr;
        if (qobject_cast<QInputDialog*>(modal)) {
            m_shown << QStringLiteral("<name box>");
            typed = modal->findChild<QLineEdit*>();
        } else if (qobject_cast<QFileDialog*>(modal)) {
            m_shown << QStringLiteral("<file dialog>");
            typed = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        }
        if (!typed) {
            m_shown << QStringLiteral("<unexpected %1>").arg(QLatin1String(modal->metaObject()->className()));
            QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
            return;
        }
        typed->setFocus();
        QTest::keyClicks(typed, m_first);
        QTest::keyClick(typed, Qt::Key_Return);
    }

    QString m_first;
    std::function<void()> m_meanwhile;
    QString m_picture;
    bool m_boxesWereAutomatic;
    bool m_dialogsWereAutomatic;
    QPointer<QWidget> m_last;
    QStringList m_shown;
    QTimer m_timer;
};

constexpr qint64 kAction = 120000001;
constexpr qint64 kEntry = 120000002;
constexpr qint64 kPerson = 120000003;
constexpr qint64 kSelection = 120000004;
} // namespace

// Every write a user asks for after a question, a name box or a file dialog checks the user's rights and the row it
// is about in its own transaction, when the box is answered: a right taken away on another workstation while the box
// is open refuses the write with the right it needs, and a row deleted there meanwhile is told; nothing is written.
class TestCheckedWrites : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    std::unique_ptr<Connection> m_other; // the other workstation
    QTemporaryDir m_files;

    Connection& db() { return m_fixture->db(); }

    // What the writes of the roads change, as the other workstation reads the book.
    QString bookState() {
        QStringList state;
        for (const char* sql :
             {"SELECT group_concat(AdresID) FROM (SELECT AdresID FROM tblAdres ORDER BY 1)",
              "SELECT group_concat(PersoonID) FROM (SELECT PersoonID FROM tblPersoon ORDER BY 1)",
              "SELECT group_concat(ContactID) FROM (SELECT ContactID FROM tblContact ORDER BY 1)",
              "SELECT group_concat(BijzondereDagenID) FROM (SELECT BijzondereDagenID FROM tblBijzondereDagen ORDER BY "
              "1)",
              "SELECT group_concat(k) FROM (SELECT DocumentatiemapID || Onderwerp AS k FROM tblDocumentatieMap ORDER "
              "BY 1)",
              "SELECT group_concat(DocumentID) FROM (SELECT DocumentID FROM tblDocumenten ORDER BY 1)",
              "SELECT group_concat(k) FROM (SELECT SelectieID || Selectie || lvSelecties AS k FROM tblSelecties ORDER "
              "BY 1)"})
            state << m_other->scalar(QString::fromLatin1(sql)).toString();
        return state.join(QLatin1Char('|'));
    }

    frmAdres* cardOn(const QString& tab) { return m_fixture->openOn(kJansen, tab); }

    static void clickItem(QTreeWidget* list, const QString& text) {
        const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }

    frmSelectie* selectionWindow() {
        auto* window = qobject_cast<frmSelectie*>(Forms::load(QStringLiteral("frmSelectie")));
        if (window)
            window->show();
        return window;
    }

    // One road to a write: the box it opens first and how that box is answered, the right it needs, what the user
    // reads when the right is missing, and the row another workstation may delete meanwhile (none for a road that
    // reads none).
    struct Road {
        QString answer;
        QString right;
        QString notDone;
        QString table;
        QString keyColumn;
        qint64 key = 0;
        std::function<void()> act;
    };

    // Each road as a user takes it, on the window it starts from; false when that window did not open.
    bool prepare(const QString& name, Road& road) {
        mdiMain* main = m_fixture->main();
        const auto addressRow = [&](const QString& right, const QString& notDone) {
            road = {"Ja", right, notDone, "tblAdres", "AdresID", kJansen, {}};
        };
        if (name == "list, Delete key" || name == "list, Verwijderen") {
            addressRow("Verwijderen", "Het adres is niet verwijderd.");
            if (!m_fixture->clickListRow(kJansen))
                return false;
            road.act = name == "list, Verwijderen"
                           ? std::function<void()>(
                                 [main] { QTest::mouseClick(MainControls::cmdDelete(main), Qt::LeftButton); })
                           : [main] {
                                 FlexGrid* grid = MainControls::AdresZirbFlexPager(main)->grid();
                                 grid->setFocus();
                                 QTest::keyClick(grid, Qt::Key_Delete);
                             };
            return true;
        }
        if (name == "card delete") {
            addressRow("Verwijderen", g_sMsgNietVerwijderd);
            frmAdres* card = m_fixture->openRow(kJansen);
            road.act = [card] { CardFixture::click(part<ZirbButton>(card, "cmdDelete")); };
            return card;
        }
        if (name == "marked addresses") {
            road = {"Ja", "Verwijderen", "De gemarkeerde adressen zijn niet verwijderd.", {}, {}, 0, {}};
            if (!db().execute(
                    QStringLiteral("UPDATE tblAdres SET %1='X' WHERE AdresID IN (?,?)").arg(ListSupport::markColumn()),
                    {kJansen, kSmit}))
                return false;
            road.act = [main] { MainControls::mnuSelectieVerwijderen(main)->trigger(); };
            return true;
        }
        struct Listed {
            const char* road;
            const char* tab;
            const char* button;
            const char* notDone;
            const char* table;
            const char* keyColumn;
            qint64 key;
        };
        for (const Listed& listed :
             {Listed{"action", "Acties", "cmdDeleteActie", "De actie is niet verwijderd.", "tblBijzondereDagen",
                     "BijzondereDagenID", kAction},
              Listed{"contact", "Contacten", "cmdDeleteContact", "Het contact is niet verwijderd.", "tblContact",
                     "ContactID", kEntry},
              Listed{"person", "Contactpersonen", "cmdDeleteContactpersoon", "De contactpersoon is niet verwijderd.",
                     "tblPersoon", "PersoonID", kPerson}}) {
            if (name != QLatin1String(listed.road))
                continue;
            road = {"Ja", "Verwijderen", listed.notDone, listed.table, listed.keyColumn, listed.key, {}};
            const bool stored =
                CardRows::addAction(db(), kAction, kJansen, "2025-03-10 09:00", "2025-03-10 10:00",
                                    "Offerte bespreken") &&
                CardRows::addContact(db(), kEntry, kJansen, "2025-03-07 14:30:00", "Gebeld over de levering") &&
                CardRows::addPerson(db(), kPerson, kJansen, "Mark Jansen", "M");
            frmAdres* card = stored ? cardOn(listed.tab) : nullptr;
            const char* button = listed.button;
            road.act = [card, button] { CardFixture::click(part<ZirbButton>(card, button)); };
            return card;
        }
        const qint64 folder = CardRows::addFolder(db(), kJansen, "Offertes");
        const qint64 document =
            CardRows::addDocument(db(), folder, "/srv/kantoor/offertes/brood-2025.odt", 1)
                ? db().scalar("SELECT DocumentID FROM tblDocumenten WHERE DocumentatiemapID=?", {folder}).toLong()
                : 0;
        if (name.startsWith("folder") || name.startsWith("document")) {
            frmAdres* card = document > 0 ? cardOn("Documenten") : nullptr;
            if (!card)
                return false;
            auto* folders = part<QTreeWidget>(card, "lvDocMap");
            clickItem(folders, "Offertes");
            const auto clickOn = [card](const char* button) {
                return [card, button] { CardFixture::click(part<ZirbButton>(card, button)); };
            };
            if (name == "folder new") {
                road = {"Facturen", "Toevoegen", "Er is geen map toegevoegd.", "tblAdres",
                        "AdresID",  kJansen,     clickOn("cmdNewMap")};
            } else if (name == "folder rename") {
                road = {"Offertes 2025",
                        "Bewerken",
                        "De map is niet hernoemd.",
                        "tblDocumentatieMap",
                        "DocumentatiemapID",
                        folder,
                        [folders] {
                            QTreeWidgetItem* item = folders->findItems("Offertes", Qt::MatchExactly).first();
                            const QPoint at = folders->visualItemRect(item).center();
                            QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, at);
                            // A double click ends when the button is let go.
                            QTest::mouseRelease(folders->viewport(), Qt::LeftButton, {}, at);
                        }};
            } else if (name == "folder delete") {
                road = {"Ja",
                        "Verwijderen",
                        "De map is niet verwijderd.",
                        "tblDocumentatieMap",
                        "DocumentatiemapID",
                        folder,
                        clickOn("cmdDeleteMap")};
            } else if (name == "document new") {
                const QString file = m_files.filePath("Prijslijst voorjaar.pdf");
                QFile pdf(file);
                if (!pdf.open(QIODevice::WriteOnly) || pdf.write("%PDF-1.4\n") <= 0)
                    return false;
                road = {file,
                        "Toevoegen",
                        "Er is geen document toegevoegd.",
                        "tblDocumentatieMap",
                        "DocumentatiemapID",
                        folder,
                        clickOn("cmdNewDocument")};
            } else {
                clickItem(part<QTreeWidget>(card, "lvDocument"), "1");
                road = {"Ja",         "Verwijderen", "Het document is niet verwijderd.", "tblDocumenten",
                        "DocumentID", document,      clickOn("cmdDeleteDocument")};
            }
            return true;
        }
        // The saved selections, over the main window as its button opens them.
        if (!db().execute(
                "INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser)VALUES(?,?,?,?)",
                {kSelection, "Kerstkaarten", "tblAdres.Plaats LIKE '%hoven%'\r\n", "Plaats BEVAT hoven\tAND\r\n"}))
            return false;
        frmSelectie* window = selectionWindow();
        if (!window)
            return false;
        const QString notSaved = "De selectie is niet opgeslagen.";
        if (name == "selection save") {
            addCriterion(window, "tblAdres.Plaats", "Arnhem");
            road = {"Klanten Arnhem", "Toevoegen", notSaved, {}, {}, 0, [window] {
                        QTest::mouseClick(part<ZirbButton>(window, "cmdSaveFilter"), Qt::LeftButton);
                    }};
            return true;
        }
        typeInDrop(window, "cmbSelecties", "Kerstkaarten");
        if (name == "selection save on closing") {
            // Criteria changed since the pick are asked about as the window closes.
            addCriterion(window, "tblAdres.Plaats", "Arnhem", true, true);
            road = {"Ja", "Bewerken", notSaved, "tblSelecties", "SelectieID", kSelection, [window] {
                        QTest::mouseClick(part<ZirbButton>(window, "cmdClose"), Qt::LeftButton);
                    }};
        } else {
            road = {"Ja",
                    "Verwijderen",
                    "De selectie is niet verwijderd.",
                    "tblSelecties",
                    "SelectieID",
                    kSelection,
                    [window] { QTest::mouseClick(part<ZirbButton>(window, "cmdSelectieDelete"), Qt::LeftButton); }};
        }
        return true;
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        g_clsConfig->ZakelijkGebruik = true;
        QVERIFY(logInWithRights(m_fixture->db(), "Jan", true, true, true));
        m_fixture->open();
        m_other = std::make_unique<Connection>();
        QVERIFY(m_other->open(m_fixture->db().path()));
    }
    void cleanup() {
        m_other.reset();
        m_fixture.reset();
    }

    // While the box is open, another workstation takes the right away, deletes the row the box is about, or deletes
    // it and stores it again under its key (as an older program or a hand at the file may); the box is answered and
    // the write refused as the book stands then: the right named, or the row told gone. Nothing is written; the other
    // workstation's own change stays.
    void theWriteChecksWhatTheBookHoldsWhenTheBoxIsAnswered_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("meanwhile"); // "right taken away", "deleted" or "stored again"
        const QStringList readNoRow = {"marked addresses", "selection save"};
        // Folders and documents are numbered by the book, which never gives a key twice.
        const QStringList storedAgain = {"list, Delete key",          "card delete",     "action", "contact", "person",
                                         "selection save on closing", "selection delete"};
        for (const QString road :
             {"list, Delete key", "list, Verwijderen", "card delete", "marked addresses", "action", "contact", "person",
              "folder new", "folder rename", "folder delete", "document new", "document delete", "selection save",
              "selection save on closing", "selection delete"}) {
            QStringList meanwhile = {"right taken away"};
            if (!readNoRow.contains(road))
                meanwhile << "deleted";
            if (storedAgain.contains(road))
                meanwhile << "stored again";
            for (const QString& change : meanwhile)
                QTest::newRow(qPrintable(road + "; " + change)) << road << change;
        }
    }
    void theWriteChecksWhatTheBookHoldsWhenTheBoxIsAnswered() {
        QFETCH(QString, road);
        QFETCH(QString, meanwhile);
        Road taken;
        QVERIFY2(prepare(road, taken), qPrintable(road));
        const bool rightTaken = meanwhile == "right taken away";
        const QString row = QStringLiteral("%1 WHERE %2=%3").arg(taken.table, taken.keyColumn).arg(taken.key);
        QString changed;
        const auto otherWorkstation = [&] {
            bool done = true;
            if (rightTaken)
                done = m_other->execute(
                    QStringLiteral("UPDATE tblGebruiker SET %1=0 WHERE Gebruikersnaam='Jan'").arg(taken.right));
            if (meanwhile == "stored again")
                done = m_other->executeNative("CREATE TEMP TABLE kept AS SELECT * FROM " + row);
            if (!rightTaken)
                done = done && m_other->executeNative("DELETE FROM " + row);
            if (meanwhile == "stored again")
                done = done && m_other->executeNative("INSERT INTO " + taken.table + " SELECT * FROM temp.kept") &&
                       m_other->executeNative("DROP TABLE temp.kept");
            changed = done ? bookState() : QStringLiteral("<not done: %1>").arg(m_other->lastError());
        };
        const QString picture = QString(road + " " + meanwhile).toLower().replace(QRegularExpression("[^a-z]+"), "_");
        AnswersMeanwhile answers(taken.answer, otherWorkstation, "write_refused_" + picture + ".png");
        taken.act();
        QVERIFY(QTest::qWaitFor([&] { return answers.shown().size() >= 2 && !QApplication::activeModalWidget(); }));
        QCOMPARE(answers.shown().size(), 2);
        const std::map<QString, bool clsUser::*> rights = {
            {"Verwijderen", &clsUser::bDelete}, {"Toevoegen", &clsUser::bNew}, {"Bewerken", &clsUser::bEdit}};
        QCOMPARE(answers.shown().last(), rightTaken ? RightRefusal::text({rights.at(taken.right)}, taken.notDone)
                                                    : g_sMsgRecordNietGevonden.text());
        QCOMPARE(bookState(), changed);
    }

    // The delete right taken away on another workstation before the click: the list's Verwijderen, still enabled,
    // refuses with the right it needs, deletes nothing, and turns grey.
    void theListsVerwijderenAsksForTheRight() {
        mdiMain* main = m_fixture->main();
        QVERIFY(m_fixture->clickListRow(kJansen));
        ZirbButton* verwijderen = MainControls::cmdDelete(main);
        QVERIFY(verwijderen->readEnabled());
        QVERIFY(m_other->execute("UPDATE tblGebruiker SET Verwijderen=0 WHERE Gebruikersnaam='Jan'"));
        const QString before = bookState();
        AnswersMeanwhile answers(
            "Ja", [] {}, "mdiMain_verwijderen_recht_weg.png");
        QTest::mouseClick(verwijderen, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !answers.shown().isEmpty() && !QApplication::activeModalWidget(); }));
        QCOMPARE(answers.shown(),
                 QStringList{RightRefusal::text({&clsUser::bDelete}, "Het adres is niet verwijderd.")});
        QCOMPARE(bookState(), before);
        QVERIFY(!verwijderen->readEnabled());
    }
};

QUORVEL_TEST_MAIN(TestCheckedWrites)
#include "tst_checkedwrites.moc"
