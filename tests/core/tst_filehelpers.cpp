/*
 * Exercises the file helpers on real files in temporary folders: splitting paths, adding a
 * trailing slash, finding an unused numbered name, checking existence, deleting and copying by
 * wildcard, and clearing a folder. BrowseForFolder runs through DialogSeam in automatic mode with
 * a scripted answer, so no dialog waits for a user and the caption and start folder of each shown
 * dialog can be checked. Several helpers take the folder by reference, and the tests check what
 * they leave in it.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/FileHelpers.h"
#include "framework/WindowHelpers.h"
#include "platform/ui/DialogSeam.h"
#include "shared/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#endif

class TestFileHelpers : public QObject {
    Q_OBJECT

    static void touch(const QString& path) {
        // On failure QVERIFY records it and returns only from touch, so the calling test carries
        // on.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

private slots:
    // The split is at the last slash: the folder keeps its trailing slash, and a path ending in
    // one has an empty name.
    void fileNameParts_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("full path") << "/data/Brief.docx"
                                   << "Brief.docx"
                                   << "/data/";
        QTest::newRow("name alone") << "Brief.docx"
                                    << "Brief.docx"
                                    << "";
        QTest::newRow("folder") << "/data/sjablonen/"
                                << ""
                                << "/data/sjablonen/";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void fileNameParts() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QCOMPARE(GetFileName(path), name);
        QCOMPARE(GetFilePath(path), folder);
    }

    void folderTextsEndInASlash_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("without") << "/data/sjablonen"
                                 << "/data/sjablonen/";
        QTest::newRow("with") << "/data/"
                              << "/data/";
        // An empty folder stays empty rather than becoming "/".
        QTest::newRow("no folder is not the root") << ""
                                                   << "";
    }

    void folderTextsEndInASlash() {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(withSlash(folder), expected);
    }

    void uniqueFileNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        // A free path is numbered too: ".N" goes before the last dot, N starts at 1, and the first
        // N whose file does not exist is taken, so "Brief.docx" with .1 and .2 taken gives
        // "Brief.3.docx".
        QTest::newRow("free path is still numbered") << "Brief.docx" << QStringList{} << "Brief.1.docx";
        QTest::newRow("first free number")
            << "Brief.docx" << QStringList{"Brief.docx", "Brief.1.docx", "Brief.2.docx"} << "Brief.3.docx";
        // With no dot the number is appended after a new dot, and ".1" being taken moves it to
        // ".2".
        QTest::newRow("without extension") << "Brief" << QStringList{"Brief.1"} << "Brief.2";
        QTest::newRow("dot only in a folder name") << "map.oud/Brief" << QStringList{} << "map.1.oud/Brief";
        QTest::newRow("last dot counts") << "Brief.v2.docx" << QStringList{} << "Brief.v2.1.docx";
    }

    void uniqueFileNames() {
        QFETCH(QString, path);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("map.oud"));
        for (const QString& name : existing)
            touch(dir.filePath(name));
        QCOMPARE(GetUniqueFileName(dir.filePath(path)), dir.filePath(expected));
        // An empty path gives an empty result rather than a numbered name.
        QCOMPARE(GetUniqueFileName(""), QString());
    }

    void existence() {
        QTemporaryDir dir;
        touch(dir.filePath("a.txt"));
        QVERIFY(FileExists(dir.filePath("a.txt")));
        // FileExists is false for a folder and for an empty path; FolderExists accepts a trailing
        // slash and rejects a file.
        QVERIFY(!FileExists(dir.path()));
        QVERIFY(!FileExists(dir.filePath("b.txt")));
        QVERIFY(FolderExists(dir.path()));
        QVERIFY(FolderExists(dir.path() + "/"));
        QVERIFY(!FolderExists(dir.filePath("a.txt")));
        QVERIFY(!FolderExists(""));
        QVERIFY(!FileExists(""));
    }

    void deleteFilesTakesReadOnlyAndHiddenFiles() {
        QTemporaryDir dir;
        QString folder = dir.filePath("Temp");
        QDir().mkpath(folder + "/sub");
        touch(folder + "/a.docx");
        touch(folder + "/.verborgen.docx");
        touch(folder + "/b.txt");
        touch(folder + "/sub/c.docx");
        // Read-only for the owner, so the deletion must succeed on a file without write
        // permission.
        QFile::setPermissions(folder + "/a.docx", QFile::ReadOwner);
        // Only direct *.docx entries go, hidden ones included; the sub-folder's file and the
        // non-matching b.txt stay.
        DeleteFiles("*.docx", folder);
        // The folder is passed by reference and gains "/", which is why the check below joins
        // "sub/c.docx" without a slash.
        QCOMPARE(folder, dir.filePath("Temp/")); // the caller's folder gained its "/"
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"b.txt"});
        QVERIFY(QFile::exists(folder + "sub/c.docx"));

        QString root = "/";
        DeleteFiles("*.*", root);
        // A folder that already ends in "/" is left unchanged.
        QCOMPARE(root, QString("/"));
    }

    void killFolder() {
        QTemporaryDir dir;
        const QString plain = dir.filePath("Temp");
        QDir().mkpath(plain);
        touch(plain + "/zonder-punt");
        touch(plain + "/a.pdf");
        // With no sub-folder, the folder goes along with all its files, including one with no
        // extension.
        KillFolder(plain);
        QVERIFY(!QFileInfo::exists(plain));

        // With a sub-folder: its own files go, the folder and the sub-folder stay.
        const QString nested = dir.filePath("Genest");
        QDir().mkpath(nested + "/sub");
        touch(nested + "/a.pdf");
        touch(nested + "/sub/b.pdf");
        KillFolder(nested);
        QVERIFY(QFileInfo::exists(nested + "/sub/b.pdf"));
        QVERIFY(!QFileInfo::exists(nested + "/a.pdf"));

        // These calls on the root and on a missing folder only show that the call returns.
        KillFolder("/"); // never a root
        KillFolder(dir.filePath("bestaat-niet"));
    }

    void copyFilesKeepsWhatTheTargetHas() {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("bron"));
        QDir().mkpath(dir.filePath("doel"));
        touch(dir.filePath("bron/a.dotx"));
        touch(dir.filePath("bron/.b.dotx"));
        QFile own(dir.filePath("doel/a.dotx"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("eigen");
        own.close();
        // With overwrite false, the hidden source file is copied but the target's own a.dotx keeps
        // its content; with true, the source's "x" replaces it.
        CopyFiles("*.dotx", dir.filePath("bron"), dir.filePath("doel"), false);
        QVERIFY(QFile::exists(dir.filePath("doel/.b.dotx")));
        QVERIFY(own.open(QIODevice::ReadOnly));
        QCOMPARE(own.readAll(), QByteArray("eigen"));
        own.close();
        CopyFiles("*.dotx", dir.filePath("bron"), dir.filePath("doel"), true);
        QVERIFY(own.open(QIODevice::ReadOnly));
        QCOMPARE(own.readAll(), QByteArray("x"));
    }

    void browseForFolder_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("startShown");
        QTest::addColumn<QString>("startAfter");
        // startShown is the folder the dialog opened on, and startAfter is what start holds
        // afterwards: a trailing slash is dropped, the root keeps its one slash, and a chosen
        // folder does not replace start.
        QTest::newRow("chosen") << "/data/"
                                << "/data/Brieven"
                                << "/data"
                                << "/data";
        QTest::newRow("cancelled") << "/data"
                                   << ""
                                   << "/data"
                                   << "/data";
        QTest::newRow("no start folder") << ""
                                         << "/tmp"
                                         << ""
                                         << "";
        QTest::newRow("root") << "/"
                              << "/home"
                              << "/"
                              << "/";
    }

    void browseForFolder() {
        QFETCH(QString, start);
        QFETCH(QString, answer);
        QFETCH(QString, startShown);
        QFETCH(QString, startAfter);
        DialogSeam::setAutomatic(true);
        // Clearing the record of shown dialogs lets the count below see only this row's dialog.
        DialogSeam::clear();
        // With no scripted answer, the cancelled row expects BrowseForFolder to return an empty
        // string.
        if (!answer.isEmpty())
            DialogSeam::scriptAnswer(answer);
        QWidget owner;
        QCOMPARE(BrowseForFolder(&owner, "Kies een map", start), answer);
        QCOMPARE(start, startAfter);
        // Exactly one dialog is shown, even when it is cancelled or has no start folder.
        QCOMPARE(DialogSeam::shown().size(), 1);
        QCOMPARE(DialogSeam::shown().first().caption, QString("Kies een map"));
        QCOMPARE(DialogSeam::shown().first().startFolder, startShown);
    }
};

QUORVEL_TEST_MAIN(TestFileHelpers)
#include "tst_filehelpers.moc"
