/*
 * Tests `cDLG`'s open, save, colour, font, print and page-setup calls over Qt dialogs. Most tests
 * run with `DialogSeam` automatic: an answer is scripted beforehand, and the request the dialog
 * would have shown is read back from `fileRequests`, `colorRequests` and the like. Three tests
 * switch the seam off so a real `QFileDialog` appears. In those, a 20 ms `QTimer` inspects the
 * active modal dialog and presses Escape, so the call returns false. `init` resets the seam before
 * each test, so `first()` always refers to that test's own request.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "framework/cDLG.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/VbColor.h"
#include "shared/DialogShown.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// The arguments of an open or save call, in variables as the windows pass them.
struct FileArgs {
    QString Filename;
    QString FileTitle;
    bool FileMustExist = true;
    bool MultiSelect = false;
    bool ReadOnly = false;
    bool HideReadOnly = false;
    // With no `|` this filter yields the single name filter `(*.*) (*)` checked in the first data
    // row.
    QString Filter = QStringLiteral("(*.*)");
    qint32 FilterIndex = 1;
    QString InitDir;
    QString DlgTitle;
    QString DefaultExt;
    QWidget* Owner = nullptr;
    qint32 Flags = 0;
    bool Hook = false;
    QObject* EventSink = nullptr;

    // Every field goes in by reference, so after the call the struct holds what `cDLG` wrote back:
    // file, title, filter, index and flags.
    bool open(cDLG& dlg) {
        return dlg.VBGetOpenFileName(Filename, FileTitle, FileMustExist, MultiSelect, ReadOnly, HideReadOnly, Filter,
                                     FilterIndex, InitDir, DlgTitle, DefaultExt, Owner, Flags, Hook, EventSink);
    }
    bool save(cDLG& dlg) {
        // The save call takes no must-exist, multi-select or read-only arguments; the overwrite
        // prompt is always requested.
        const bool overWritePrompt = true;
        return dlg.VBGetSaveFileName(Filename, FileTitle, overWritePrompt, Filter, FilterIndex, InitDir, DlgTitle,
                                     DefaultExt, Owner, Flags, Hook, EventSink);
    }
};

// Three description/pattern pairs separated by `|`; the second pair is the one the confirmed-open
// test selects.
const QString kMailFilter = QStringLiteral("All Files (*.*)|*.*|HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml|"
                                           "Images (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif");

// The colour is in/out; the returned value is whatever `VBChooseColor` left in it, which is -1
// after a cancel.
qint32 chooseColor(cDLG& dlg, qint32 color) {
    const bool anyColor = true, fullOpen = false, disableFullOpen = false, hook = false;
    dlg.VBChooseColor(color, anyColor, fullOpen, disableFullOpen, nullptr, 0, hook, nullptr);
    return color;
}

// The record locks this process holds on the file, as the kernel lists them.
int locksHeldOn(const QString& path) {
    // The test returns -1 when the file or `/proc/locks` can't be read, so every `> 0` check
    // against it then fails.
    struct stat file {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(path).constData(), &file) != 0 || !locks.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    // The leading colon makes inode 78 fail to match a field ending in `:5678`.
    const QByteArray inode = ':' + QByteArray::number(quint64(file.st_ino));
    int held = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // `simplified` collapses the column padding. In a line such as `1: POSIX ADVISORY WRITE
        // <pid> 08:01:5678 0 EOF`, field 1 is the lock kind, field 4 the pid and field 5
        // `device:inode`.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) == "POSIX" && fields.at(4) == pid && fields.at(5).endsWith(inode))
            ++held;
    }
    return held;
}

// Another workstation writing an address book on a share, where the book has a rollback journal: every transaction
// makes the journal beside the book and removes it again. It is another process, as a workstation is: a connection
// of this one would share its locks. A write every 5 ms until the end of its input, each commit echoed as a line.
class WorkstationOnAShare {
public:
    explicit WorkstationOnAShare(const QString& book) {
        // `$0` is the book path passed after the script. `read -t 0.005` exits above 128 on
        // timeout, which keeps the loop writing. A line or end of input stops it. Each `INSERT …
        // RETURNING` makes sqlite3 print `commit`, and `.timeout` makes it wait up to 10 s for a
        // lock instead of failing.
        m_process.start(QStringLiteral("bash"),
                        {QStringLiteral("-c"),
                         QStringLiteral("{ echo 'PRAGMA journal_mode=DELETE; CREATE TABLE IF NOT EXISTS tblStress (Nr "
                                        "INT);'; while :; do read -r -t 0.005 _; [ $? -le 128 ] && break; "
                                        "echo \"INSERT INTO tblStress VALUES (1) RETURNING 'commit';\"; done; } | "
                                        "sqlite3 -cmd '.timeout 10000' \"$0\""),
                         book});
    }
    ~WorkstationOnAShare() {
        // Closing stdin gives `read` end of input, so the loop ends and sqlite3 exits. The wait
        // allows up to a minute for that.
        m_process.closeWriteChannel();
        m_process.waitForFinished(60000);
    }
    bool started() { return m_process.waitForStarted(); }
    int commits() {
        // `readAllStandardOutput` drains the buffer, so output is kept in `m_output` and the count
        // covers every commit so far.
        m_output += m_process.readAllStandardOutput();
        return int(m_output.count("commit\n"));
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

// Whether the dialog's list of the folder holds the file; asking the list for the file by its path would add it.
bool listsFile(const QFileSystemModel* files, const QString& folder, const QString& file) {
    // Only rows the model already loaded are walked; an unloaded folder has no rows and gives
    // false.
    const QModelIndex shown = files->index(folder);
    for (int row = 0; row < files->rowCount(shown); ++row)
        if (files->filePath(files->index(row, 0, shown)) == file)
            return true;
    return false;
}

// `custom` maps a custom-colour slot to its colour, as the dialog reports the user's edits.
DialogSeam::ColorAnswer colorAnswer(const QColor& color, QMap<int, QColor> custom = {}) {
    DialogSeam::ColorAnswer answer;
    answer.accepted = true;
    answer.color = color;
    answer.customColors = custom;
    return answer;
}
} // namespace

class TestCDlg : public QObject {
    Q_OBJECT

private slots:
    void init() {
        DialogSeam::setAutomatic(true);
        DialogSeam::clear();
    }

    // Each row is a filter text and the Qt name filters it must become. Patterns split on `;` are
    // rejoined with spaces, and `*.*` becomes `*`. For example, `Alle bestanden|*.*;*.txt` gives
    // `Alle bestanden (* *.txt)`. A text containing `:` yields two entries. An empty description
    // ends the list, and an empty filter gives none.
    void filterTextsBecomeQtNameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("nameFilters");
        QTest::newRow("no separator") << "(*.*)" << QStringList{"(*.*) (*)"};
        QTest::newRow("description and pattern") << "(*.xls)|*.xls" << QStringList{"(*.xls) (*.xls)"};
        QTest::newRow(": in a description")
            << "Logboek van 12:00|*.log" << QStringList{"Logboek van 12 (00)", "*.log (*)"};
        QTest::newRow("*.* shows every file") << "Alle bestanden|*.*;*.txt" << QStringList{"Alle bestanden (* *.txt)"};
        QTest::newRow("mail window") << kMailFilter
                                     << QStringList{"All Files (*.*) (*)",
                                                    "HTML Files (*.htm;*.html;*.shtml) (*.htm *.html *.shtml)",
                                                    "Images (*.bmp;*.jpg;*.gif) (*.bmp *.jpg *.gif)"};
        QTest::newRow("empty description ends the list") << "Tekst|*.txt||*.doc" << QStringList{"Tekst (*.txt)"};
        QTest::newRow("no filter") << "" << QStringList{};
    }
    void filterTextsBecomeQtNameFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, nameFilters);
        cDLG dlg;
        FileArgs args;
        args.Filter = filter;
        // The result is ignored: only the one recorded request and its name filters are checked.
        args.open(dlg);
        QCOMPARE(DialogSeam::fileRequests().size(), 1);
        QCOMPARE(DialogSeam::fileRequests().first().nameFilters, nameFilters);
    }

    void confirmedOpenGivesTheChosenFileAndFilter() {
        // The scripted answer is accepted, with one file and filter number 1; that number comes
        // back as `FilterIndex` 2.
        DialogSeam::scriptFiles({true, {"/home/jan/Documenten/Offerte Bakker.htm"}, 1});
        cDLG dlg;
        FileArgs args;
        args.Filter = kMailFilter;
        args.InitDir = QStringLiteral("/home/jan/Documenten");
        args.Flags = cDLG::OFN_ENABLEHOOK;
        QVERIFY(args.open(dlg));
        QCOMPARE(dlg.APIReturn(), 1);
        QCOMPARE(args.Filename, QString("/home/jan/Documenten/Offerte Bakker.htm"));
        QCOMPARE(args.FileTitle, QString("Offerte Bakker.htm"));
        QCOMPARE(args.FilterIndex, 2);
        // After the call, `Filter` holds only the chosen pair, with description and pattern joined
        // by a NUL.
        QCOMPARE(args.Filter, QString("HTML Files (*.htm;*.html;*.shtml)") + QChar(0) + "*.htm;*.html;*.shtml");
        QCOMPARE(args.Flags, cDLG::OFN_FILEMUSTEXIST); // the hook bit never goes to the dialog
        const DialogSeam::FileRequest request = DialogSeam::fileRequests().first();
        QCOMPARE(request.folder, QString("/home/jan/Documenten"));
        QVERIFY(request.mustExist);
        QVERIFY(!request.save);
    }

    // An open dialog on the address book's folder, looked at until every file there shows its type: the locks that
    // the open connection holds on the book and on its shared memory stay. Were a file of the book read to tell its
    // type, closing it would drop them all, and the next program to open the book would start its journal afresh
    // under this one.
    void aFolderWithTheBookKeepsTheBooksLocks() {
        // The book is created with a table and a row, so the connection holds locks on it and on
        // its `-shm` file before any dialog opens.
        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("Adresboek.db3"));
        Connection open;
        QVERIFY(open.open(book, Connection::OpenMode::CreateIfMissing));
        QVERIFY(open.execute(QStringLiteral("CREATE TABLE t (n INT)")));
        QVERIFY(open.execute(QStringLiteral("INSERT INTO t VALUES (1)")));
        const QString memory = book + QStringLiteral("-shm");
        // Both the book and its `-shm` file must hold locks before the dialog opens; otherwise the
        // final checks could not show that any lock survived.
        QVERIFY(locksHeldOn(book) > 0);
        QVERIFY(locksHeldOn(memory) > 0);
        bool looked = false;
        QTimer user;
        // The timer keeps polling until the dialog's model has an entry with a non-empty type for
        // the book, `-shm` and `-wal`. Only then does it press Escape.
        connect(&user, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* files = dialog ? dialog->findChild<QFileSystemModel*>() : nullptr;
            if (!files)
                return;
            for (const QString& file : {book, memory, book + QStringLiteral("-wal")}) {
                const QModelIndex shown = files->index(file);
                if (!shown.isValid() || files->type(shown).isEmpty())
                    return;
            }
            user.stop();
            looked = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        user.start(20);
        // The seam is off, so `open` shows a real modal dialog. Its event loop runs the timer, and
        // Escape cancels it, so `open` returns false.
        DialogSeam::setAutomatic(false);
        cDLG dlg;
        FileArgs args;
        args.InitDir = dir.path();
        QVERIFY(!args.open(dlg));
        DialogSeam::setAutomatic(true);
        // `looked` proves the model typed all three files, so the lock checks that follow cover a
        // dialog that really examined them.
        QVERIFY(looked);
        // SQLite may hold its byte ranges as one lock or as several; what must not happen is that none is left.
        QVERIFY(locksHeldOn(book) > 0);
        QVERIFY(locksHeldOn(memory) > 0);
    }

    // An open dialog on the folder of a book that another workstation writes: the journal that comes and goes with
    // each transaction is no change of the folder, so the dialog does not list it again; a letter saved into the
    // folder meanwhile is, and shows.
    void aFolderWrittenBesideIsListedOnlyWhenItChanges() {
        QTemporaryDir dir;
        // `directoryLoaded` paths are compared after `absolutePath`, so both sides use the same
        // form.
        const QString folder = QDir(dir.path()).absolutePath();
        const QString letter = folder + QStringLiteral("/Brief aan Jansen.docx");
        WorkstationOnAShare other(folder + QStringLiteral("/Adresboek.db3"));
        QVERIFY2(other.started(), "bash with the sqlite3 command-line program is needed to play another workstation");
        // The book is there before the dialog lists the folder: its making is a change of the folder.
        QTRY_VERIFY_WITH_TIMEOUT(other.commits() > 0, 30000);
        // The watcher counts folder changes on its own, independently of the dialog. This lets the
        // test show the folder changed at least 100 times while the dialog did not reload it.
        QFileSystemWatcher changes({folder});
        int changed = 0;
        connect(&changes, &QFileSystemWatcher::directoryChanged, this, [&] { ++changed; });

        QPointer<QFileDialog> shown;
        QFileSystemModel* files = nullptr;
        int listed = 0;
        // The callback keeps the dialog in a `QPointer`, which becomes null if it is destroyed. It
        // also counts each load of this folder by the dialog's file model.
        FileDialogShown watch([&](QFileDialog* dialog) {
            shown = dialog;
            files = dialog->findChild<QFileSystemModel*>();
            connect(files, &QFileSystemModel::directoryLoaded, this, [&](const QString& path) {
                if (QDir(path).absolutePath() == folder)
                    ++listed;
            });
        });
        // Steps move forward only: first listed, then the other writer runs for 100 changes, then
        // the letter is written and waited for, then done.
        enum class Step { Listing, Written, Saved, Done } step = Step::Listing;
        int listedFirst = 0, listedWhileWritten = 0, changesWhileWritten = 0, listedAfterSaving = 0;
        QElapsedTimer saving;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            if (!shown)
                return;
            switch (step) {
            case Step::Listing: // the dialog has listed the folder, the other workstation writes
                if (listed > 0 && other.commits() > 0) {
                    listedFirst = listed;
                    // `changed` is reset here, so the 100 changes are counted only after the first
                    // listing.
                    changed = 0;
                    step = Step::Written;
                }
                break;
            case Step::Written: // a hundred changes of the folder later, a letter is saved into it
                if (changed >= 100) {
                    listedWhileWritten = listed - listedFirst;
                    changesWhileWritten = changed;
                    // Creating the file is the one real change the dialog must show; `saved`
                    // closes when the case block ends.
                    QFile saved(letter);
                    QVERIFY(saved.open(QIODevice::WriteOnly));
                    saving.start();
                    step = Step::Saved;
                }
                break;
            case Step::Saved:
                // The 30 s cap ensures the dialog always closes; the later check on
                // `saving.elapsed()` reports whether the letter showed in time.
                if (listsFile(files, folder, letter) || saving.elapsed() > 30000) {
                    listedAfterSaving = listed - listedFirst - listedWhileWritten;
                    step = Step::Done;
                    QTest::keyClick(shown, Qt::Key_Escape);
                }
                break;
            case Step::Done:
                break;
            }
        });
        user.start(20);
        DialogSeam::setAutomatic(false);
        cDLG dlg;
        FileArgs args;
        args.InitDir = folder;
        QVERIFY(!args.open(dlg));
        DialogSeam::setAutomatic(true);
        QCOMPARE(step, Step::Done);
        // Expected counts: one listing before the writes, none during them, and one or two after
        // the letter was saved.
        QCOMPARE(listedFirst, 1);
        QVERIFY(changesWhileWritten >= 100);
        QCOMPARE(listedWhileWritten, 0);
        QVERIFY2(saving.elapsed() <= 30000, "the letter saved into the folder never showed");
        QVERIFY2(listedAfterSaving >= 1 && listedAfterSaving <= 2, qPrintable(QString::number(listedAfterSaving)));
    }

    // Qt's file dialog gives a name some twenty letters and leaves the room beside the columns empty: a letter named
    // after its addressee and date showed cut in the middle. The dialog reaches Qt's own list by the name Qt gives
    // it; when Qt names it otherwise, this fails, as does every test that shows the dialog (the miss is logged).
    void aLetterShowsItsNameWhole() {
        QTemporaryDir dir;
        const QString name = QStringLiteral("Offerte Bakkerij Van der Meulen 14-12-2026.docx");
        QFile letter(dir.filePath(name));
        QVERIFY(letter.open(QIODevice::WriteOnly));
        letter.close();
        int room = 0, needed = 0;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            user.stop();
            // Detail view shows the tree view with its name column, the one measured here.
            dialog->setViewMode(QFileDialog::Detail);
            if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
                room = list->header()->sectionSize(0);
                // Space needed for the name: its text width plus the icon width. If the view isn't
                // found, `needed` stays 0 and the check fails.
                needed = list->fontMetrics().horizontalAdvance(name) + list->iconSize().width();
            }
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        user.start(20);
        DialogSeam::setAutomatic(false);
        cDLG dlg;
        FileArgs args;
        args.InitDir = dir.path();
        QVERIFY(!args.open(dlg));
        DialogSeam::setAutomatic(true);
        QVERIFY2(needed > 0 && room > needed, qPrintable(QStringLiteral("%1 of %2").arg(room).arg(needed)));
    }

    void cancelledFileDialogs_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("filterIndex");
        // After a cancel, `FilterIndex` becomes -1 for open and 0 for save.
        QTest::newRow("open") << false << -1;
        QTest::newRow("save") << true << 0;
    }
    void cancelledFileDialogs() {
        QFETCH(bool, save);
        QFETCH(int, filterIndex);
        cDLG dlg;
        FileArgs args;
        args.Filename = QStringLiteral("/home/jan/Adresboek.db3");
        args.FileTitle = QStringLiteral("Adresboek");
        args.Flags = cDLG::OFN_HIDEREADONLY;
        // With no scripted answer, the automatic seam cancels. Every returned field is then
        // checked as cleared, with `APIReturn` 0 and no extended error.
        QVERIFY(!(save ? args.save(dlg) : args.open(dlg)));
        QCOMPARE(dlg.APIReturn(), 0);
        QCOMPARE(dlg.ExtendedError(), 0);
        QCOMPARE(args.Filename, QString());
        QCOMPARE(args.FileTitle, QString());
        QCOMPARE(args.FilterIndex, filterIndex);
        QCOMPARE(args.Filter, QString());
        QCOMPARE(args.Flags, 0);
        QVERIFY(dlg.SelectedFiles.isEmpty());
        // The name given preselected its file in its folder.
        QCOMPARE(DialogSeam::fileRequests().first().folder, QString("/home/jan"));
        QCOMPARE(DialogSeam::fileRequests().first().fileName, QString("/home/jan/Adresboek.db3"));
    }

    void multipleNamesWithBlanksComeBackWhole() {
        const QStringList chosen{"/home/jan/Bijlagen/Offerte Bakker.pdf", "/home/jan/Bijlagen/Brief aan Jansen.docx"};
        // The scripted answer chooses two files in the same folder.
        DialogSeam::scriptFiles({true, chosen, 0});
        cDLG dlg;
        FileArgs args;
        args.Filename.clear();
        args.MultiSelect = true;
        args.Filter = kMailFilter;
        QVERIFY(args.open(dlg));
        QVERIFY(DialogSeam::fileRequests().first().multiSelect);
        // `Filename` becomes the folder followed by each name, all separated by single spaces even
        // when names contain blanks. `SelectedFiles` keeps each full path whole.
        QCOMPARE(args.Filename, QString("/home/jan/Bijlagen Offerte Bakker.pdf Brief aan Jansen.docx"));
        QCOMPARE(dlg.SelectedFiles, chosen);
    }

    void chosenColours_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QColor>("chosen");
        QTest::addColumn<qint32>("color");
        // The expected value is `0xBBGGRR`: red (255,0,0) gives `0x0000FF`, and (0x10,0x20,0xF0)
        // gives `0xF02010`.
        QTest::newRow("black") << true << QColor(Qt::black) << 0;
        QTest::newRow("red") << true << QColor(255, 0, 0) << 0x0000FF;
        QTest::newRow("a blue") << true << QColor(0x10, 0x20, 0xF0) << 0xF02010;
        QTest::newRow("cancelled") << false << QColor() << -1;
    }
    void chosenColours() {
        QFETCH(bool, confirm);
        QFETCH(QColor, chosen);
        QFETCH(qint32, color);
        if (confirm)
            DialogSeam::scriptColor(colorAnswer(chosen));
        cDLG dlg;
        // The initial colour `vbRgb(206,213,220)` must arrive in the request as
        // `QColor(206,213,220)`.
        QCOMPARE(chooseColor(dlg, qint32(vbRgb(206, 213, 220))), color);
        QCOMPARE(dlg.APIReturn(), confirm ? 1 : 0);
        QCOMPARE(DialogSeam::colorRequests().first().initial, QColor(206, 213, 220));
    }

    void customColoursBelongToTheirInstance() {
        cDLG first;
        // Slots 16 and -1 give -1, and writing slot 16 changes nothing readable.
        QCOMPARE(first.CustomColor(16), -1);
        first.setCustomColor(16, 0x123456);
        QCOMPARE(first.CustomColor(-1), -1);
        const qint32 system3 = first.CustomColor(3);
        // An untouched slot 3 holds the inactive-title-bar system colour, after the round trip to
        // `QColor` and back.
        QCOMPARE(system3, qint32(qColorToVbColor(vbColorToQColor(VbSystemColor::InactiveTitleBar))));

        // The user defines a custom colour in the first instance's dialog.
        DialogSeam::scriptColor(colorAnswer(Qt::green, {{3, QColor(255, 0, 0)}}));
        chooseColor(first, 0);
        // The user's red in slot 3 is stored as `0x0000FF` in this instance; the dialog was
        // offered the system colour.
        QCOMPARE(first.CustomColor(3), 0x0000FF);
        QCOMPARE(DialogSeam::colorRequests().at(0).customColors.at(3), vbColorToQColor(OleColor(system3)));

        // A second instance offers its own colours, not the ones the first left in the program-wide dialog.
        cDLG second;
        chooseColor(second, 0);
        QCOMPARE(DialogSeam::colorRequests().at(1).customColors.at(3), vbColorToQColor(OleColor(system3)));
        // The second instance is offered the system colour and keeps it, not the first instance's
        // red.
        QCOMPARE(second.CustomColor(3), system3);

        // And the first instance's next dialog offers what its user defined.
        chooseColor(first, 0);
        // The first instance's next dialog offers the red stored by its earlier call.
        QCOMPARE(DialogSeam::colorRequests().at(2).customColors.at(3), QColor(255, 0, 0));
    }

    void chosenFonts_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<qint32>("color");
        QTest::addColumn<bool>("effects");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        // The colour decides the effects. Colour 0 gives no `CF_EFFECTS`, and underline and
        // strike-out are then dropped. A non-zero colour keeps them. The picked 12.46 pt comes
        // back as 12.5. A cancel leaves the font as given.
        QTest::newRow("no colour: no effects") << true << 0 << false << "DejaVu Serif" << 12.5 << true << false;
        QTest::newRow("a colour: effects") << true << 0x800000 << true << "DejaVu Serif" << 12.5 << true << true;
        QTest::newRow("cancelled") << false << 0x800000 << true << "DejaVu Sans" << 9.0 << false << false;
    }
    void chosenFonts() {
        QFETCH(bool, confirm);
        QFETCH(qint32, color);
        QFETCH(bool, effects);
        QFETCH(QString, family);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        if (confirm) {
            QFont picked(QStringLiteral("DejaVu Serif"));
            picked.setPointSizeF(12.46);
            picked.setBold(true);
            picked.setUnderline(true);
            picked.setStrikeOut(true);
            DialogSeam::scriptFont({true, picked});
        }
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(9);
        // `CF_APPLY` goes in and does not come back. The flags returned are the screen-font and
        // init bits, plus `CF_EFFECTS` when a colour was given. `printerDC` is set to 0.
        qint32 printerDC = -1, flags = cDLG::CF_APPLY;
        const qint32 given = color;
        cDLG dlg;
        QCOMPARE(dlg.VBChooseFont(font, printerDC, nullptr, color, 0, 0, flags, false, nullptr), confirm);
        QCOMPARE(DialogSeam::fontRequests().first().effects, effects);
        QCOMPARE(color, given);
        QCOMPARE(printerDC, 0);
        QCOMPARE(flags, cDLG::CF_SCREENFONTS | cDLG::CF_INITTOLOGFONTSTRUCT | (effects ? cDLG::CF_EFFECTS : 0));
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSizeF(), size);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.underline(), underline);
        QCOMPARE(font.strikeOut(), underline);
    }

    void fontSizesStayWithinTheLimits() {
        QFont picked(QStringLiteral("DejaVu Sans"));
        picked.setPointSize(72);
        DialogSeam::scriptFont({true, picked});
        QFont font;
        qint32 printerDC = -1, color = 0, flags = 0;
        cDLG dlg;
        // Limits 8 and 36 set `CF_LIMITSIZE`, and the picked 72 pt comes back as 36.
        QVERIFY(dlg.VBChooseFont(font, printerDC, nullptr, color, 8, 36, flags, false, nullptr));
        QVERIFY(flags & cDLG::CF_LIMITSIZE);
        QCOMPARE(font.pointSizeF(), 36.0);
    }

    void printDialogHandsOverItsPrinter() {
        const QString pdf = QDir::temp().filePath(QStringLiteral("tst_cdlg_print.pdf"));
        DialogSeam::scriptPrint({true, QString(), 1, 2, 3, 2, true, pdf});
        cDLG dlg;
        QPrinter* hDC = nullptr;
        qint32 range = 0, from = 1, to = 1;
        qint16 copies = 1;
        bool toFile = false, collate = false;
        QPrinter caller;
        // The accepted answer sets range 1, pages 2 to 3, 2 copies, collate and print to file. The
        // returned printer and the caller's printer both get the copy count.
        QVERIFY(dlg.VBPrintDlg(hDC, range, false, from, to, false, copies, true, false, toFile, collate, false, nullptr,
                               &caller, 0, false, nullptr));
        QVERIFY(hDC);
        QCOMPARE(range, 1);
        QCOMPARE(from, 2);
        QCOMPARE(to, 3);
        QCOMPARE(copies, qint16(2));
        QVERIFY(collate);
        QVERIFY(toFile);
        QCOMPARE(hDC->copyCount(), 2);
        QCOMPARE(caller.copyCount(), 2);
        QCOMPARE(dlg.SelectedPrinterName, QString()); // printed to a file: no installed printer

        QPrinter* untouched = nullptr;
        // Without a scripted answer the dialog is cancelled: the call returns false, `APIReturn`
        // is 0 and the printer pointer stays null.
        QVERIFY(!dlg.VBPrintDlg(untouched, range, false, from, to, false, copies, true, false, toFile, collate, false,
                                nullptr, nullptr, 0, false, nullptr));
        QCOMPARE(dlg.APIReturn(), 0);
        QVERIFY(!untouched);
    }

    void pageSetupGivesMarginsInTheUnitAskedFor_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<float>("left");
        // The margins are 25.4 mm and 12.7 mm. Asked in inches, left gives 1.0 and top 0.5; asked
        // in millimetres, left gives 25.4 and top 12.7.
        QTest::newRow("inches") << 0 << 1.0f;
        QTest::newRow("millimetres") << 1 << 25.4f;
    }
    void pageSetupGivesMarginsInTheUnitAskedFor() {
        QFETCH(int, units);
        QFETCH(float, left);
        DialogSeam::scriptPage({true, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                                  QMarginsF(25.4, 12.7, 25.4, 12.7), QPageLayout::Millimeter)});
        cDLG dlg;
        float l = 0, ml = 0, r = 0, mr = 0, t = 0, mt = 0, b = 0, mb = 0;
        qint32 paper = 0, orientation = 0, quality = 0;
        QVERIFY(dlg.VBPageSetupDlg2(nullptr, false, false, false, false, l, ml, r, mr, t, mt, b, mb, paper, orientation,
                                    quality, units, nullptr, 0, false, nullptr));
        QVERIFY(qAbs(l - left) < 0.01f);
        QVERIFY(qAbs(t - left / 2) < 0.01f);
        QCOMPARE(paper, 9); // A4
        // Landscape gives orientation 2 here; portrait gives 1 below.
        QCOMPARE(orientation, 2);
        QVERIFY(quality > 0);

        qint32 wl = 0, wml = 0, wr = 0, wmr = 0, wt = 0, wmt = 0, wb = 0, wmb = 0;
        DialogSeam::scriptPage({true, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                  QMarginsF(25.4, 12.7, 25.4, 12.7), QPageLayout::Millimeter)});
        QVERIFY(dlg.VBPageSetupDlg(nullptr, false, false, false, false, wl, wml, wr, wmr, wt, wmt, wb, wmb, paper,
                                   orientation, quality, units, nullptr, 0, false, nullptr));
        // The integer variant rounds each margin: 1.0 becomes 1 and 25.4 becomes 25.
        QCOMPARE(wl, qint32(std::lround(left)));
        QCOMPARE(orientation, 1);
    }

    void fileTitles() {
        cDLG dlg;
        // The title is the part after the last slash, so a path ending in a slash gives an empty
        // title.
        QCOMPARE(dlg.VBGetFileTitle("/home/jan/Brieven/Offerte Bakker.docx"), QString("Offerte Bakker.docx"));
        QCOMPARE(dlg.VBGetFileTitle("/home/jan/Brieven/"), QString());
        // The hook answers every call with an empty `QVariant`.
        QCOMPARE(dlg.DialogHook(0, 0, 0, 0), QVariant());
    }
};

QUORVEL_TEST_MAIN(TestCDlg)
#include "tst_cdlg.moc"
