// The program's roads that write the address book, run together as a user runs them, beside another workstation
// that writes the same book every 20 ms with a client it starts anew for every row, so that each of its starts and
// ends is a first and a last connection to the book. A round: a workbook is looked for in a file dialog showing the
// book's own folder; a spreadsheet import, a mail merge and a spreadsheet export each run on their worker while the
// window thread stores new texts, numbers and writes rows, copies a selection column and polls the reminders; the
// address card saves an address and a new action with its first binding; the reminder window is shown and its
// reminder postponed. After every round the book is whole by its own check, holds every row either side committed
// and every text this side stored, and no process holds a file of the book that was deleted under it.
// QUORVEL_STRESS_ROUNDS sets the number of rounds (3 by default); each round prints what both sides wrote.
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/clsConnection.h"
#include "core/mdlText.h"
#include "core/mdlUpdate.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/mdlMain.h"
#include "mainwindow/mdiMain.h"
#include "office/OfficeForms.h"
#include "office/SpreadsheetImport.h"
#include "office/frmImportXLS.h"
#include "office/mdlExcel.h"
#include "office/mdlWord.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/Clock.h"
#include "records/frmActie.h"
#include "records/frmAdres.h"
#include "records/frmReminder.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "shared/DialogShown.h"
#include "shared/TestMain.h"
#include "support/BookPeer.h"

#include "shared/CardParts.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#endif

using CardParts::part;

namespace {
constexpr int kPeerIntervalMs = 20;
constexpr int kBesideIntervalMs = 15;
constexpr int kImportRows = 2000;
constexpr qint64 kReminded = 5001;

int rounds() {
    const int asked = qEnvironmentVariableIntValue("QUORVEL_STRESS_ROUNDS");
    return asked > 0 ? asked : 3;
}

// The light roads of the window thread, one after the other on a timer, while a worker's job runs.
class Beside {
public:
    explicit Beside(std::vector<std::function<void()>> roads) : m_roads(std::move(roads)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_roads[m_next++ % m_roads.size()](); });
        m_timer.start(kBesideIntervalMs);
    }
    size_t ran() const { return m_next; }

private:
    std::vector<std::function<void()>> m_roads;
    size_t m_next = 0;
    QTimer m_timer;
};
} // namespace

class TestSharedBookRoads : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    mdiMain* m_main = nullptr;
    QString m_book;
    int m_texts = 0;  // new texts stored
    int m_rows = 0;   // rows this side numbered and wrote
    int m_copies = 0; // selection columns copied

    Connection& db() { return m_fixture->db(); }

    // The boxes shown so far, for a failure to tell.
    static QByteArray boxes() {
        QStringList prompts;
        for (const MessageBoxSeam::Shown& shown : MessageBoxSeam::shown())
            prompts << shown.prompt;
        return prompts.join(QLatin1String(" | ")).toUtf8();
    }

    void storeNewText() { TranslateWord(QStringLiteral("Stresstekst %1").arg(++m_texts)); }

    // As the record navigator writes a new row: its number first, then the row (in a table of this side's own).
    void writeNumberedRow() {
        const qint64 id = g_clsConnection->GetID(QStringLiteral("tblEigen"), QStringLiteral("ID"));
        QVERIFY(id > 0);
        QVERIFY2(db().execute(QStringLiteral("INSERT INTO tblEigen(ID,Nr)VALUES(?,?)"), {id, qint64(m_rows + 1)}),
                 qPrintable(db().lastError()));
        ++m_rows;
    }

    void copySelection() {
        if (g_clsConnection->Execute(QStringLiteral("update tblAdres SET [Nieuwsbrief] = 'X' where AdresID IN "
                                                    "(select AdresID from tblAdres where [Klant] = 'X')")))
            ++m_copies;
    }

    void pollReminders() { m_main->TimerCalendar_Timer(); }

    std::unique_ptr<Beside> besideAWorker() {
        return std::make_unique<Beside>(
            std::vector<std::function<void()>>{[this] { storeNewText(); }, [this] { writeNumberedRow(); },
                                               [this] { copySelection(); }, [this] { pollReminders(); }});
    }

    // The wizard's workbook button; the user goes to the book's folder in the dialog, stays until the dialog has
    // gone through every file there (those its filter hides too), then closes it with Esc.
    void lookInTheBooksFolder() {
        auto* wizard = qobject_cast<frmImportXLS*>(Forms::load(QStringLiteral("frmImportXLS")));
        QVERIFY(wizard);
        const QString folder = QFileInfo(m_book).absolutePath();
        bool listed = false;
        QPointer<QFileDialog> shown;
        // The dialog lists the folder it opens in as it shows: what it has gone through is watched from then on.
        FileDialogShown watch([&](QFileDialog* dialog) {
            shown = dialog;
            connect(dialog->findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded, this,
                    [&](const QString& path) { listed = listed || path == folder; });
            if (dialog->directory().absolutePath() != folder)
                dialog->setDirectory(folder); // as a click through the folders leads there
        });
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            if (shown && listed) {
                user.stop();
                QTest::keyClick(shown, Qt::Key_Escape);
            }
        });
        user.start(20);
        DialogSeam::setAutomatic(false);
        CardFixture::click(part<ZirbButton>(wizard, "cmdExcelbestand"));
        DialogSeam::setAutomatic(true);
        QVERIFY(listed);
        QCOMPARE(part<QLineEdit>(wizard, "Excelbestand")->text(), QString());
        QVERIFY(Forms::unload(wizard));
    }

    void importAWorkbook(int round) {
        const QString workbook = m_fixture->program().appFolder() + QStringLiteral("import%1.csv").arg(round);
        QFile file(workbook);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Naam;Woonplaats\r\n");
        for (int i = 1; i <= kImportRows; ++i)
            file.write(QStringLiteral("Import %1-%2;Zwolle\r\n").arg(round).arg(i).toUtf8());
        file.close();
        SpreadsheetImport::Request request;
        request.workbook = workbook;
        request.links = {ImportLink::fromText(QStringLiteral("adresnaam=naam")),
                         ImportLink::fromText(QStringLiteral("plaats=woonplaats"))};
        request.completedMessage = QStringLiteral("Import voltooid.");
        const auto beside = besideAWorker();
        QVERIFY2(SpreadsheetImport::run(request) == SpreadsheetImport::End::Completed, boxes().constData());
        QVERIFY(beside->ran() > 0);
    }

    void mergeLetters() {
        const auto beside = besideAWorker();
        QVERIFY2(MailMergeDocument(QStringLiteral("SELECT * FROM tblAdres"),
                                   g_sAppPad + QStringLiteral("Sjabloon.dotx"), true, nullptr, QString()),
                 boxes().constData());
    }

    void exportASelection() {
        const auto beside = besideAWorker();
        ExportExcel(QStringLiteral("SELECT AdresID, Adresnaam, Plaats FROM tblAdres ORDER BY Adresnaam"), nullptr, 1);
    }

    void saveOnTheCard(int round) {
        frmAdres* card = m_fixture->openRow(kBakkerij);
        QVERIFY(card);
        CardFixture::typeKeys(part<ZirbText>(card, "Telefoon1"),
                              QStringLiteral("0343-41%1").arg(round, 4, 10, QLatin1Char('0')));
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QTRY_COMPARE(m_fixture->stored(kBakkerij, QStringLiteral("Telefoon1")).toString(),
                     QStringLiteral("0343-41%1").arg(round, 4, 10, QLatin1Char('0')));
    }

    void newActionOnTheCard(int round) {
        frmAdres* card = m_fixture->openOn(kBakkerij, QStringLiteral("Acties"));
        QVERIFY(card);
        CardFixture::click(part<ZirbButton>(card, "cmdNewActie"));
        auto* action = qobject_cast<frmActie*>(Forms::find(QStringLiteral("frmActie")));
        QVERIFY(CardFixture::loaded(action));
        const QString subject = QStringLiteral("Nabellen ronde %1").arg(round);
        CardFixture::typeKeys(part<QPlainTextEdit>(action, "Omschrijving"), subject);
        const QPointer<frmActie> guard(action);
        CardFixture::click(part<ZirbButton>(action, "cmdSave"));
        QTRY_VERIFY(!guard);
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM tblBijzondereDagen WHERE Omschrijving=?"), {subject})
                     .toLong(),
                 1);
    }

    void postponeTheReminder() {
        QVERIFY(db().execute(
            QStringLiteral("UPDATE tblBijzondereDagen SET Herinneren=-1, Herinnerdatum=? WHERE BijzondereDagenID=?"),
            {Clock::now().addSecs(-60), kReminded}));
        Forms::unload(QStringLiteral("frmReminder"));
        auto* reminders = qobject_cast<frmReminder*>(Forms::load(QStringLiteral("frmReminder")));
        QVERIFY(reminders);
        reminders->show();
        QTRY_VERIFY(!reminders->now().isEmpty());
        const QPointer<frmReminder> guard(reminders);
        CardFixture::typeKeys(part<ZirbText>(reminders, "Minuten"), QStringLiteral("5"));
        CardFixture::click(part<ZirbButton>(reminders, "cmdPostpone"));
        QTRY_VERIFY(!guard);
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        registerOfficeForms();
        m_main = m_fixture->open();
        m_book = g_clsConnection->sDB;
        const QString built = qEnvironmentVariable("QUORVEL_BIN_DIR") + QLatin1Char('/');
        for (const char* file : {"Export.db3", "Sjabloon.dotx"})
            QVERIFY(QFile::copy(built + QLatin1String(file), g_sAppPad + QLatin1String(file)));
        QVERIFY(db().execute(
            QStringLiteral("CREATE TABLE tblStress (ID INTEGER PRIMARY KEY, Peer nvarchar(10) NULL, Nr INT NULL)")));
        QVERIFY(db().execute(QStringLiteral("CREATE TABLE tblEigen (ID INT PRIMARY KEY, Nr INT NULL)")));
        QVERIFY(AddField(QStringLiteral("tblAdres"), QStringLiteral("Klant"), QStringLiteral("nvarchar(5) NULL")));
        QVERIFY(
            AddField(QStringLiteral("tblAdres"), QStringLiteral("Nieuwsbrief"), QStringLiteral("nvarchar(5) NULL")));
        QVERIFY(db().execute(QStringLiteral("UPDATE tblAdres SET Klant='X'")));
        QVERIFY(CardRows::addAction(db(), kReminded, kBakkerij, QStringLiteral("2025-03-10 10:00"),
                                    QStringLiteral("2025-03-10 10:30"), QStringLiteral("Offerte nabellen")));
        // New texts are stored as the translation meets them.
        g_bVertalen = true;
        QVERIFY(LoadVertalingTable(db(), QStringLiteral("NL")).value);
    }
    void cleanup() {
        g_bVertalen = false;
        ClearVertaling();
        m_main = nullptr;
        m_fixture.reset();
    }

    void roadsTogetherBesideAnotherWorkstation() {
        const QString stop = m_fixture->program().appFolder() + QStringLiteral("stop");
        for (int round = 1; round <= rounds(); ++round) {
            QFile::remove(stop);
            const QString other = QStringLiteral("cli%1").arg(round);
            const auto peer = BookPeer::clientPerRow(m_book, stop, other, kPeerIntervalMs,
                                                     m_fixture->program().appFolder() + QStringLiteral("peer.errors"));
            // And a workstation that keeps its connection and writes as fast as the book lets it.
            const QString layer = QStringLiteral("laag%1").arg(round);
            BookPeer steady(QCoreApplication::applicationDirPath() + QStringLiteral("/quorvel_bookpeer"),
                            {m_book, stop, layer}, m_fixture->program().appFolder() + QStringLiteral("steady.errors"));
            QTRY_VERIFY_WHILE_RUNNING(peer->hasCommitted() && steady.hasCommitted(), 60000, peer->process(),
                                      steady.process());
            QElapsedTimer took;
            took.start();
            const int texts = m_texts, rows = m_rows;

            lookInTheBooksFolder();
            importAWorkbook(round);
            mergeLetters();
            exportASelection();
            saveOnTheCard(round);
            newActionOnTheCard(round);
            postponeTheReminder();
            if (QTest::currentTestFailed())
                return;

            QFile(stop).open(QIODevice::WriteOnly);
            const QString peerEnd = peer->finish();
            QVERIFY2(peerEnd.isEmpty(), qPrintable(peerEnd));
            const QString steadyEnd = steady.finish();
            QVERIFY2(steadyEnd.isEmpty(), qPrintable(steadyEnd));
            const QStringList deleted = deletedBookFiles(m_book);
            QVERIFY2(deleted.isEmpty(), qPrintable(deleted.join(QLatin1Char('\n'))));
            const QString integrity = integrityOf(m_book);
            qInfo("round %d: %lld ms; the other workstations committed %lld rows (a client per row) and %lld rows (one "
                  "connection), this side stored %d texts and %d rows beside %d imported addresses; integrity: %s",
                  round, took.elapsed(), qint64(peer->committed().size()), qint64(steady.committed().size()),
                  m_texts - texts, m_rows - rows, kImportRows, qPrintable(integrity));
            QCOMPARE(integrity, QStringLiteral("ok"));
            QCOMPARE(stressRowsOf(m_book, other), peer->committed());
            QCOMPARE(stressRowsOf(m_book, layer), steady.committed());
            QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM tblEigen")).toLong(), qint64(m_rows));
            QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM tblTekst WHERE Standaard LIKE 'Stresstekst %'"))
                         .toLong(),
                     qint64(m_texts));
            QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM tblAdres WHERE Adresnaam LIKE ?"),
                                 {QStringLiteral("Import %1-%%").arg(round)})
                         .toLong(),
                     qint64(kImportRows));
        }
        for (const MessageBoxSeam::Shown& shown : MessageBoxSeam::shown())
            QVERIFY2(!shown.prompt.startsWith(QLatin1String("Error")), qPrintable(shown.prompt));
    }

    // The session ends (SIGTERM) while an import runs beside the other workstation: the import stops at its next
    // row, what it wrote stays, the program shuts down once the worker has ended, and the book is whole. The last
    // test here: the program has quit after it.
    void sessionEndsDuringAnImport() {
        const QString stop = m_fixture->program().appFolder() + QStringLiteral("stop");
        const auto peer = BookPeer::clientPerRow(m_book, stop, QStringLiteral("cli"), kPeerIntervalMs,
                                                 m_fixture->program().appFolder() + QStringLiteral("peer.errors"));
        QTRY_VERIFY_WHILE_RUNNING(peer->hasCommitted(), 60000, peer->process());
        const QString workbook = m_fixture->program().appFolder() + QStringLiteral("groot.csv");
        constexpr int kRows = 200000;
        QFile file(workbook);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Naam;Woonplaats\r\n");
        for (int i = 1; i <= kRows; ++i)
            file.write(QStringLiteral("Sessie %1;Zwolle\r\n").arg(i).toUtf8());
        file.close();
        SpreadsheetImport::Request request;
        request.workbook = workbook;
        request.links = {ImportLink::fromText(QStringLiteral("adresnaam=naam")),
                         ImportLink::fromText(QStringLiteral("plaats=woonplaats"))};
        std::atomic<int> rows = 0;
        request.afterRow = [&](int) { ++rows; };
        QTimer session;
        session.setSingleShot(true);
        connect(&session, &QTimer::timeout, this, [&] {
            if (rows < 100)
                return session.start(10);
            CloseForSession();
        });
        session.start(10);
        QCOMPARE(SpreadsheetImport::run(request), SpreadsheetImport::End::BackToLinks);
        QVERIFY(rows < kRows - 1);
        QTRY_VERIFY(g_bAfsluiten);
        QVERIFY(!g_clsConnection);

        QFile(stop).open(QIODevice::WriteOnly);
        const QString peerEnd = peer->finish();
        QVERIFY2(peerEnd.isEmpty(), qPrintable(peerEnd));
        QCOMPARE(integrityOf(m_book), QStringLiteral("ok"));
        QCOMPARE(stressRowsOf(m_book, QStringLiteral("cli")), peer->committed());
        Connection book;
        QVERIFY(book.open(m_book));
        const qint64 imported =
            book.scalar(QStringLiteral("SELECT count(*) FROM tblAdres WHERE Adresnaam LIKE 'Sessie %'")).toLong();
        qInfo("the session ended after %d of %d rows; %lld addresses stay imported", int(rows), kRows, imported);
        QVERIFY(imported > 0 && imported <= rows);
        QCOMPARE(book.scalar(QStringLiteral("SELECT count(*) FROM tblAdres WHERE Status='IMPORT'")).toLong(), 0);
    }
};

QUORVEL_TEST_MAIN(TestSharedBookRoads)
#include "tst_sharedbookroads.moc"
