/*
 * Tests UpdateSignature's sign, verify, parse and key-text functions against freshly generated key
 * pairs. The data function creates m_key, and the test function verifies every row with its public
 * key, so the data function must run first. Each row is verified twice, once on the whole byte
 * array and once streamed from a QBuffer, and both results must match the row's expected value.
 * The other slots make their own keys.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/crypto/UpdateSignature.h"
#include "shared/TestMain.h"

#include <QBuffer>
#include <QTest>
#endif

class TestUpdateSignature : public QObject {
    Q_OBJECT

private slots:
    void checksOnlyTheSignedVersionAndBytes_data() {
        QTest::addColumn<QByteArray>("signatureFile");
        QTest::addColumn<QByteArray>("update");
        QTest::addColumn<bool>("checks");
        const UpdateSignature::KeyPair other = UpdateSignature::newKeyPair();
        // Kept in the member so checksOnlyTheSignedVersionAndBytes can verify with its public key;
        // `other` stays local and only signs the "another key" row.
        m_key = UpdateSignature::newKeyPair();
        // The 200000 bytes of padding put position 150000, changed below, deep inside the update
        // and well past its script text.
        const QByteArray update = "#!/bin/sh\necho bijgewerkt\n" + QByteArray(200000, 'x');
        const QByteArray good = UpdateSignature::sign("3.16", update, m_key.secretKey);
        QByteArray otherVersion = good;
        // Only the version line is edited, so the signature bytes stay the ones made for 3.16;
        // verify must reject this because the version is part of what was signed.
        otherVersion.replace("3.16\n", "3.17\n");
        QByteArray flipped = update;
        flipped[150000] = 'y';
        QTest::newRow("signed") << good << update << true;
        // Every "\n" in the file becomes "\r\n", and the row must still verify.
        QTest::newRow("signed, CR LF line ends") << QByteArray(good).replace('\n', "\r\n") << update << true;
        QTest::newRow("one byte changed") << good << flipped << false;
        QTest::newRow("a byte more") << good << update + "\n" << false;
        QTest::newRow("version line changed") << otherVersion << update << false;
        QTest::newRow("another key") << UpdateSignature::sign("3.16", update, other.secretKey) << update << false;
        QTest::newRow("version alone") << QByteArray("3.16\n") << update << false;
        QTest::newRow("signature not base64") << QByteArray("3.16\n@@@@\n") << update << false;
        QTest::newRow("signature too short")
            << QByteArray("3.16\n" + QByteArray(32, 'a').toBase64() + "\n") << update << false;
        QTest::newRow("empty") << QByteArray() << update << false;
    }
    void checksOnlyTheSignedVersionAndBytes() {
        QFETCH(QByteArray, signatureFile);
        QFETCH(QByteArray, update);
        QTEST(UpdateSignature::verify(signatureFile, update, m_key.publicKey), "checks");
        // Streamed from a device, as the updater reads the file.
        QBuffer device(&update);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QTEST(UpdateSignature::verify(signatureFile, device, m_key.publicKey), "checks");
    }

    void signatureFileNamesItsVersion() {
        const UpdateSignature::KeyPair key = UpdateSignature::newKeyPair();
        const QByteArray file = UpdateSignature::sign("3.16", QByteArray("update"), key.secretKey);
        const UpdateSignature::Signature parsed = UpdateSignature::parse(file);
        QVERIFY(parsed.valid);
        QCOMPARE(parsed.version, QString("3.16"));
        // A version containing a line break, and a public key given where the secret key belongs,
        // both make sign return an empty QByteArray instead of a file.
        QVERIFY(UpdateSignature::sign("3.16\n3.17", QByteArray("update"), key.secretKey).isEmpty());
        QVERIFY(UpdateSignature::sign("3.16", QByteArray("update"), key.publicKey).isEmpty());
    }

    void keysAsText() {
        const UpdateSignature::KeyPair key = UpdateSignature::newKeyPair();
        QCOMPARE(UpdateSignature::publicKeyFromText(UpdateSignature::keyText(key.publicKey)), key.publicKey);
        QVERIFY(UpdateSignature::publicKeyFromText("geen sleutel").isEmpty());
        QVERIFY(UpdateSignature::publicKeyFromText(UpdateSignature::keyText(key.secretKey)).isEmpty());
        // The built-in release key must decode to a 32-byte public key.
        QCOMPARE(UpdateSignature::publicKeyFromText(UpdateSignature::kReleasePublicKey).size(), 32);
    }

private:
    UpdateSignature::KeyPair m_key;
};

QUORVEL_TEST_GUILESS_MAIN(TestUpdateSignature)
#include "tst_updatesignature.moc"
