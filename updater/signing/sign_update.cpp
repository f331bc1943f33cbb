// Signs a release's update for the live update, with the release key's secret half, which stays with whoever
// makes releases:
//   quorvel-sign-update keypair <secret key file>          writes a new secret key, prints its public half
//   quorvel-sign-update sign <secret key file> <version> <update>   writes <update>.sig
#include "platform/crypto/UpdateSignature.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {
int fail(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    return 1;
}

int keypair(const QString& secretFile) {
    if (QFile::exists(secretFile))
        return fail("the secret key file exists already");
    const UpdateSignature::KeyPair pair = UpdateSignature::newKeyPair();
    QFile out(secretFile);
    if (pair.secretKey.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !out.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || out.write(pair.secretKey.toBase64() + '\n') < 0)
        return fail("could not write the secret key");
    std::printf("%s\n", qPrintable(UpdateSignature::keyText(pair.publicKey)));
    return 0;
}

int sign(const QString& secretFile, const QString& version, const QString& updatePath) {
    QFile keyFile(secretFile);
    if (!keyFile.open(QIODevice::ReadOnly))
        return fail("could not read the secret key");
    const QByteArray secret = QByteArray::fromBase64(keyFile.readAll().trimmed());
    QFile update(updatePath);
    if (!update.open(QIODevice::ReadOnly))
        return fail("could not read the update");
    const QByteArray signature = UpdateSignature::sign(version, update, secret);
    if (signature.isEmpty())
        return fail("could not sign: check the key and the version");
    QSaveFile out(updatePath + QStringLiteral(".sig"));
    if (!out.open(QIODevice::WriteOnly) || out.write(signature) < 0 || !out.commit())
        return fail("could not write the signature");
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("keypair"))
        return keypair(args[1]);
    if (args.size() == 4 && args[0] == QLatin1String("sign"))
        return sign(args[1], args[2], args[3]);
    return fail("usage: quorvel-sign-update keypair <secret key file>\n"
                "       quorvel-sign-update sign <secret key file> <version> <update>");
}
