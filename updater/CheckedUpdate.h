#pragma once

#include "updater/mdlWindowsProces.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// An update taken in for running. Its bytes are copied into a folder of the updater's own, and that copy is
// checked: its signature against the key, and the version it is signed for against the installed one. What runs
// is the copy, so a file that changes in the program folder after the check is never run.
class CheckedUpdate {
public:
    enum class Verdict {
        Ready,     // signed for a newer version: the copy may run
        NotSigned, // no signature, or one that does not check for these bytes
        NotNewer,  // signed, but for the installed version or an older one
        NoCopy,    // the update could not be read or copied
    };

    // The private copy is made in a new folder inside the program folder, where programs may run.
    CheckedUpdate(const QString& update, const QString& signature, const QByteArray& publicKey, double installedVersion,
                  const QString& programFolder);

    Verdict verdict() const { return m_verdict; }
    // The version the signature names; empty when there is no readable signature.
    QString signedVersion() const { return m_signedVersion; }
    // Runs the checked copy with no arguments in the folder and waits for it to end. Only when Ready.
    ShellResult run(const QString& folder) const;

private:
    bool copyUpdate(const QString& update);

    std::unique_ptr<QTemporaryDir> m_private;
    QString m_copy;
    QString m_signedVersion;
    Verdict m_verdict = Verdict::NoCopy;
};
