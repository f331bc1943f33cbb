/*
 * Signs and checks updates with Ed25519 in libsodium's pre-hashed mode. sign and verify each start
 * a signing state, feed pours the version line and then the update's bytes into it, and the state
 * is finished with the secret or the public key. parse splits a signature file into its version
 * and its raw signature. The byte-array overloads wrap a copy of the data in a buffer and go the
 * device's way.
 */
#include "platform/crypto/UpdateSignature.h"

#include "platform/crypto/Sodium.h"
#include <QBuffer>
#include <QIODevice>

#include <sodium.h>

namespace {
// feed holds at most this many bytes of the update at a time, however large the update is.
constexpr qint64 kChunk = 64 * 1024;

const unsigned char* bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// sign, verify and the file's first line all use this form, so the signed bytes and the file
// agree; "1.4" gives the four bytes "1.4\n".
QByteArray versionLine(const QString& version) {
    return version.toUtf8() + '\n';
}

// Feeds the version line and everything the device holds from where it stands into the pre-hash.
bool feed(crypto_sign_state& state, const QString& version, QIODevice& update) {
    const QByteArray line = versionLine(version);
    crypto_sign_update(&state, bytes(line), quint64(line.size()));
    // A device the caller left open is read from where it stands; a closed one is opened for
    // reading.
    if (!update.isOpen() && !update.open(QIODevice::ReadOnly))
        return false;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = update.read(chunk.data(), kChunk);
        if (n < 0)
            return false;
        // A read of zero bytes ends the feed, and it succeeds only at the device's end, so an
        // update cut short gives false.
        if (n == 0)
            return update.atEnd();
        crypto_sign_update(&state, bytes(chunk), quint64(n));
    }
}
} // namespace

namespace UpdateSignature {

KeyPair newKeyPair() {
    KeyPair pair;
    if (!sodiumReady())
        return pair;
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

QString keyText(const QByteArray& key) {
    return QString::fromLatin1(key.toBase64());
}

QByteArray publicKeyFromText(const QString& text) {
    const auto decoded =
        QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES)
        return QByteArray();
    return decoded.decoded;
}

Signature parse(const QByteArray& signatureFile) {
    Signature result;
    QList<QByteArray> lines = signatureFile.split('\n');
    // sign's text "v\nsig\n" splits into "v", "sig" and "", and the empty last line is dropped,
    // which leaves the two lines that are required.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.size() != 2)
        return result;
    QByteArray version = lines[0];
    // A file saved with CR LF line endings keeps a carriage return on the version, which is cut
    // here; any carriage return left after that makes the file invalid.
    if (version.endsWith('\r'))
        version.chop(1);
    const auto decoded = QByteArray::fromBase64Encoding(lines[1].trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (version.isEmpty() || version.contains('\r') || !decoded || decoded.decoded.size() != crypto_sign_BYTES)
        return result;
    result.version = QString::fromUtf8(version);
    result.signature = decoded.decoded;
    result.valid = true;
    return result;
}

QByteArray sign(const QString& version, QIODevice& update, const QByteArray& secretKey) {
    // An empty version or one with a line break would give a file that parse rejects, so no
    // signature is made for it.
    if (!sodiumReady() || secretKey.size() != crypto_sign_SECRETKEYBYTES || version.isEmpty() ||
        version.contains(QLatin1Char('\n')) || version.contains(QLatin1Char('\r')))
        return QByteArray();
    crypto_sign_state state;
    crypto_sign_init(&state);
    if (!feed(state, version, update))
        return QByteArray();
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_final_create(&state, reinterpret_cast<unsigned char*>(signature.data()), nullptr, bytes(secretKey));
    return versionLine(version) + signature.toBase64() + '\n';
}

QByteArray sign(const QString& version, const QByteArray& update, const QByteArray& secretKey) {
    // QBuffer needs an array it may change, so the update is copied before it is wrapped.
    QByteArray copy = update;
    QBuffer buffer(&copy);
    return sign(version, buffer, secretKey);
}

bool verify(const QByteArray& signatureFile, QIODevice& update, const QByteArray& publicKey) {
    const Signature parsed = parse(signatureFile);
    if (!sodiumReady() || !parsed.valid || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    crypto_sign_state state;
    crypto_sign_init(&state);
    if (!feed(state, parsed.version, update))
        return false;
    // crypto_sign_final_verify takes a writable pointer, so it is given a local copy of the
    // signature.
    QByteArray signature = parsed.signature;
    return crypto_sign_final_verify(&state, reinterpret_cast<unsigned char*>(signature.data()), bytes(publicKey)) == 0;
}

bool verify(const QByteArray& signatureFile, const QByteArray& update, const QByteArray& publicKey) {
    QByteArray copy = update;
    QBuffer buffer(&copy);
    return verify(signatureFile, buffer, publicKey);
}

} // namespace UpdateSignature
