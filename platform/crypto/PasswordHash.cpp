/*
 * Makes and checks Argon2id password hashes in libsodium's string form. The work a new hash costs
 * is held in one atomic value that every thread reads, so setWork affects only the hashes made
 * after it. hash gives the empty text when libsodium cannot be set up, and verify gives false.
 * verify checks a value that has the Argon2id prefix through libsodium, and compares any other
 * stored value as plain text.
 */
#include "platform/crypto/PasswordHash.h"

#include "platform/crypto/Sodium.h"

#include <atomic>

namespace {
std::atomic<PasswordHash::Work> s_work{PasswordHash::Work::Interactive};
}

void PasswordHash::setWork(Work work) {
    s_work = work;
}

QString PasswordHash::hash(const QString& password) {
    if (!sodiumReady())
        return QString();
    const QByteArray utf8 = password.toUtf8();
    // Least takes libsodium's minimum limits and Interactive its interactive ones; the limits are
    // written into the string, so verify needs no setting.
    const bool least = s_work == Work::Least;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, utf8.constData(), quint64(utf8.size()),
                              least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool PasswordHash::isHash(const QString& stored) {
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

bool PasswordHash::verify(const QString& stored, const QString& password) {
    if (!sodiumReady())
        return false;
    const QByteArray utf8 = password.toUtf8();
    if (isHash(stored)) {
        const QByteArray hashText = stored.toLatin1();
        return crypto_pwhash_str_verify(hashText.constData(), utf8.constData(), quint64(utf8.size())) == 0;
    }
    // Digests of equal length, so that the comparison takes the same time wherever the texts differ.
    unsigned char a[crypto_generichash_BYTES];
    unsigned char b[crypto_generichash_BYTES];
    const QByteArray plain = stored.toUtf8();
    crypto_generichash(a, sizeof a, reinterpret_cast<const unsigned char*>(plain.constData()), quint64(plain.size()),
                       nullptr, 0);
    crypto_generichash(b, sizeof b, reinterpret_cast<const unsigned char*>(utf8.constData()), quint64(utf8.size()),
                       nullptr, 0);
    return sodium_memcmp(a, b, sizeof a) == 0;
}
