/*
 * Takes an update in by copying it into a new temporary folder named from the program folder. It
 * then checks the copy's bytes against the signature and the key, and the signed version against
 * the installed one, setting the verdict once in the constructor. A missing folder or a failed
 * copy leaves the verdict NoCopy. run only starts the copy when the verdict is Ready.
 */
#include "updater/CheckedUpdate.h"

#include "platform/crypto/UpdateSignature.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {
constexpr qint64 kCopyChunk = 1024 * 1024;

QByteArray readSignature(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > UpdateSignature::kMaxSignatureBytes)
        return QByteArray();
    // At most one byte over the limit is read, so a file that grew after the size check cannot
    // make the read unbounded.
    return file.read(UpdateSignature::kMaxSignatureBytes + 1);
}

// A version is a number with "." or "," as its decimal point, as the live update compares them.
bool isNewer(const QString& signedVersion, double installed) {
    QString text = signedVersion.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // The C locale reads the point the same on every system: "1,5" becomes 1.5, newer than 1.4; a
    // text that is no number is never newer.
    const double version = QLocale::c().toDouble(text, &ok);
    return ok && version > installed;
}
} // namespace

CheckedUpdate::CheckedUpdate(const QString& update, const QString& signature, const QByteArray& publicKey,
                             double installedVersion, const QString& programFolder)
    : m_private(std::make_unique<QTemporaryDir>(programFolder + QStringLiteral(".update-XXXXXX"))) {
    if (!m_private->isValid() || !copyUpdate(update))
        return;
    // The signature is read once: what is checked is these bytes of it and the copy.
    const QByteArray signatureFile = readSignature(signature);
    const UpdateSignature::Signature parsed = UpdateSignature::parse(signatureFile);
    QFile copy(m_copy);
    if (!parsed.valid || !copy.open(QIODevice::ReadOnly) || !UpdateSignature::verify(signatureFile, copy, publicKey)) {
        m_verdict = Verdict::NotSigned;
        return;
    }
    m_signedVersion = parsed.version;
    m_verdict = isNewer(parsed.version, installedVersion) ? Verdict::Ready : Verdict::NotNewer;
}

bool CheckedUpdate::copyUpdate(const QString& update) {
    QFile source(update);
    m_copy = m_private->filePath(QFileInfo(update).fileName());
    QFile target(m_copy);
    // NewOnly fails on a file already there, so the copy never writes into one.
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    QByteArray chunk(kCopyChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(chunk.data(), kCopyChunk);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (target.write(chunk.constData(), n) != n)
            return false;
    }
    // The copy is left readable, writable and runnable by its owner only.
    return target.flush() && target.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

ShellResult CheckedUpdate::run(const QString& folder) const {
    if (m_verdict != Verdict::Ready)
        return ShellResult();
    return SyncShell(m_copy, folder);
}
