#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/os/DefaultApplication.h"
#include "shared/TestMain.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#endif

// The program the desktop names for a type, asked of the system's own xdg-mime in folders of the test's own: the
// answer follows every change of the desktop's defaults, whichever way it is made.
class TestDefaultApplication : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QList<QByteArray> m_saved;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A program and its desktop entry for CSV files.
    void install(const QString& name) {
        const QString program = path("bin/" + name);
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        writeText(path("data/applications/" + name + ".desktop"), "[Desktop Entry]\nType=Application\nName=" + name +
                                                                      "\nMimeType=text/csv;\nExec=" + program +
                                                                      " %f\n");
    }
    static void writeText(const QString& file, const QString& text) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toUtf8());
    }
    void chooseFor(const QString& folder, const QString& name) {
        writeText(path(folder + "/mimeapps.list"), "[Default Applications]\ntext/csv=" + name + ".desktop\n");
    }

private slots:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable("xdg-mime").isEmpty(),
                 "xdg-mime is not installed (scripts/setup installs it)");
        for (const char* folder : {"bin", "data/applications", "config", "andere", "none"})
            QVERIFY(QDir().mkpath(path(folder)));
        for (const QByteArray& name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"})
            m_saved.append(name + '=' + qgetenv(name.constData()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(path("none")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(path("none")));
        install("rekenblad");
        install("tabelblad");
    }
    void cleanupTestCase() {
        for (const QByteArray& saved : m_saved)
            qputenv(saved.left(saved.indexOf('=')).constData(), saved.mid(saved.indexOf('=') + 1));
    }

    void followsEveryChangeOfTheDefault() {
        chooseFor("config", "rekenblad");
        QCOMPARE(DefaultApplicationProgram("text/csv"), path("bin/rekenblad"));
        QCOMPARE(DefaultApplicationProgram("text/csv"), path("bin/rekenblad"));
        // The list rewritten in place, just as long as before.
        chooseFor("config", "tabelblad");
        QCOMPARE(DefaultApplicationProgram("text/csv"), path("bin/tabelblad"));
        // The default's entry removed: the desktop falls back to the other program for the type.
        QVERIFY(QFile::rename(path("data/applications/tabelblad.desktop"), path("tabelblad.desktop")));
        QCOMPARE(DefaultApplicationProgram("text/csv"), path("bin/rekenblad"));
        QVERIFY(QFile::rename(path("tabelblad.desktop"), path("data/applications/tabelblad.desktop")));
        QCOMPARE(DefaultApplicationProgram("text/csv"), path("bin/tabelblad"));
        // Another user's folders.
        chooseFor("andere", "rekenblad");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("andere")));
        QCOMPARE(DefaultApplicationProgram("text/csv"), path("bin/rekenblad"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
        QCOMPARE(DefaultApplicationProgram("text/csv"), path("bin/tabelblad"));
    }
};

QUORVEL_TEST_MAIN(TestDefaultApplication)
#include "tst_defaultapplication.moc"
