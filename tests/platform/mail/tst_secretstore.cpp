#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/os/SecretStore.h"
#include "shared/TestMain.h"
#include "support/MailTestFiles.h"

#include <QTest>
#include <sys/stat.h>
#endif

class TestSecretStore : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
    }

    // Without a session bus there is no keyring to ask: the user's store is the file in the configuration folder.
    void withoutKeyringTheUserFileIsUsed() {
        SecretStore& store = SecretStore::forUser();
        QCOMPARE(store.kind(), SecretStore::Kind::File);
        QCOMPARE(SecretStore::userFilePath(), m_dir.filePath(QStringLiteral("config/Quorvel/secrets")));
        QVERIFY(store.store(QStringLiteral("SendMail"), QStringLiteral("smtp.voorbeeld.nl"), QStringLiteral("piet"),
                            QStringLiteral("w8woord")));
        QCOMPARE(MailTestFiles::modeOf(SecretStore::userFilePath()), 0600u);
        QCOMPARE(MailTestFiles::modeOf(m_dir.filePath(QStringLiteral("config/Quorvel"))), 0700u);
    }

    void keepsFindsAndReplaces() {
        const QString path = m_dir.filePath(QStringLiteral("eigen/secrets"));
        SecretStore store(SecretStore::Kind::File, path);
        QCOMPARE(store.lookup("SendMail", "smtp.voorbeeld.nl", "piet"), QString());
        // Tabs, line breaks, percent signs and non-ASCII in any part do not mix entries up.
        const QString odd = QStringLiteral("a\tb\nc%20d €");
        QVERIFY(store.store("SendMail", "smtp.voorbeeld.nl", "piet", "eerste"));
        QVERIFY(store.store("SendMail", "smtp.voorbeeld.nl", "marie", "tweede"));
        QVERIFY(store.store("Agenda", "smtp.voorbeeld.nl", "piet", "derde"));
        QVERIFY(store.store("SendMail", odd, odd, odd));
        QVERIFY(store.store("SendMail", "SMTP.Voorbeeld.NL", "piet", "vervangen"));
        QCOMPARE(store.lookup("SendMail", "smtp.voorbeeld.nl", "piet"), QStringLiteral("vervangen"));
        QCOMPARE(store.lookup("SendMail", "smtp.voorbeeld.nl", "Piet"), QString());
        QCOMPARE(store.lookup("SendMail", "smtp.voorbeeld.nl", "marie"), QStringLiteral("tweede"));
        QCOMPARE(store.lookup("Agenda", "smtp.voorbeeld.nl", "piet"), QStringLiteral("derde"));
        QCOMPARE(store.lookup("SendMail", odd, odd), odd);
        QCOMPARE(MailTestFiles::modeOf(path), 0600u);
        // The file is replaced whole; nothing of the writing stays behind.
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("eigen"))).entryList(QDir::Files), QStringList{"secrets"});
        // A second store on the same file reads what the first kept.
        QCOMPARE(SecretStore(SecretStore::Kind::File, path).lookup("SendMail", "smtp.voorbeeld.nl", "marie"),
                 QStringLiteral("tweede"));
    }

    // A file loosened by hand is tightened again on the next store.
    void storeTightensTheMode() {
        const QString path = m_dir.filePath(QStringLiteral("los/secrets"));
        SecretStore store(SecretStore::Kind::File, path);
        QVERIFY(store.store("SendMail", "h", "u", "een"));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        QVERIFY(store.store("SendMail", "h", "u", "twee"));
        QCOMPARE(MailTestFiles::modeOf(path), 0600u);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
