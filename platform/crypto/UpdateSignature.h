#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The signature that lies beside every update as "<update>.sig": two lines, the update's version and the
// base64 text of an Ed25519 signature (pre-hashed, so that a large update is checked while it is read) over
// the version line with its line feed followed by the update's bytes. Only an update whose signature checks
// against the release key is saved or run.
namespace UpdateSignature {

// The public half of the release key, as base64 text: the default of the setting that names the key. Its
// secret half is kept by whoever signs the releases, never with the program.
inline constexpr const char* kReleasePublicKey = "PnJHzSH2P4AUmIv1d0vX8IkPJuH52t+3v/OJDTuG4oU=";

// A signature file is two short lines: a larger one is none, and is not read.
inline constexpr qint64 kMaxSignatureBytes = 4096;

struct KeyPair {
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes
};
KeyPair newKeyPair();

// A key as base64 text and back; a text that is not a public key of 32 bytes gives the empty key.
QString keyText(const QByteArray& key);
QByteArray publicKeyFromText(const QString& text);

struct Signature {
    QString version;
    QByteArray signature; // 64 bytes
    bool valid = false;   // two lines, a one-line version and a signature of the right size
};
Signature parse(const QByteArray& signatureFile);

// The text of the signature file for this version and the update read from the device to its end; empty when
// the secret key has the wrong size, the version holds a line break, or the device cannot be read.
QByteArray sign(const QString& version, QIODevice& update, const QByteArray& secretKey);
QByteArray sign(const QString& version, const QByteArray& update, const QByteArray& secretKey);

// True when the signature file's signature checks over its version line and the update read from the device to
// its end, against the public key.
bool verify(const QByteArray& signatureFile, QIODevice& update, const QByteArray& publicKey);
bool verify(const QByteArray& signatureFile, const QByteArray& update, const QByteArray& publicKey);

} // namespace UpdateSignature
