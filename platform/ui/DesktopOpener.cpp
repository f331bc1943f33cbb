#include "platform/ui/DesktopOpener.h"

#include "platform/db/Connection.h"
#include "platform/os/DefaultApplication.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
struct OpenerSeamState {
    bool automatic = qEnvironmentVariableIsSet("QUORVEL_MESSAGE_LOG");
    QStringList opened;
};

OpenerSeamState& openerSeam() {
    static OpenerSeamState s;
    return s;
}
// Types the desktop runs rather than shows; scripts of most languages are kinds of application/x-executable.
constexpr const char* kRunnableTypes[] = {
    "application/x-executable",
    "application/x-pie-executable",
    "application/x-sharedlib",
    "application/x-shellscript",
    "application/x-desktop",
    "text/x-python",
    "application/x-ms-dos-executable",
    "application/vnd.microsoft.portable-executable",
    "application/x-msi",
    "application/x-java-archive",
    "application/x-java-jnlp-file",
    "application/x-ms-shortcut",
    // Installers and packages, which the desktop hands to its software installer.
    "application/vnd.debian.binary-package",
    "application/x-rpm",
    "application/vnd.flatpak",
    "application/vnd.flatpak.ref",
    "application/vnd.flatpak.repo",
    "application/vnd.snap",
    "application/vnd.appimage",
    "application/x-iso9660-appimage",
    "application/x-xpinstall",
    "application/vnd.android.package-archive",
};

// By its name and by its content, each on its own: a program filed under a document's name is still a program,
// and a document named as a program may be opened as one.
bool isRunnable(const QFileInfo& file) {
    const QMimeDatabase types;
    for (const QMimeDatabase::MatchMode mode : {QMimeDatabase::MatchExtension, QMimeDatabase::MatchContent}) {
        const QMimeType type = types.mimeTypeForFile(file, mode);
        for (const char* runnable : kRunnableTypes)
            if (type.inherits(QLatin1String(runnable)))
                return true;
    }
    return false;
}
} // namespace

namespace {
bool notOpened(NotOpened reason, NotOpened* why) {
    if (why)
        *why = reason;
    return false;
}

// Where the desktop's own opener is: it hands documents and addresses to the desktop's programs.
QString desktopOpener() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}
} // namespace

bool OpenDocumentWithDesktop(const QString& path, NotOpened* why) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return notOpened(NotOpened::Missing, why);
    // A database this program has open is not read to learn its type, nor handed to another program.
    if (Connection::isInUse(path))
        return notOpened(NotOpened::InUse, why);
    if (isRunnable(file))
        return notOpened(NotOpened::Refused, why);
    return OpenWithDesktopProgram(file.absoluteFilePath()) || notOpened(NotOpened::NoProgram, why);
}

bool OpenWithDesktop(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    OpenerSeamState& s = openerSeam();
    if (s.automatic) {
        s.opened.append(file.absoluteFilePath());
        return true;
    }
    // The desktop's own opener, started with an argument list; Qt's platform services open nothing on every
    // platform plugin (none under offscreen).
    const QString xdgOpen = desktopOpener();
    if (!xdgOpen.isEmpty())
        return QProcess::startDetached(xdgOpen, {file.absoluteFilePath()});
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool OpenWithDesktopProgram(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    if (!openerSeam().automatic &&
        DefaultApplicationProgram(QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name())
            .isEmpty())
        return false;
    return OpenWithDesktop(path);
}

bool OpenWebAddress(const QString& typed, NotOpened* why) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return notOpened(NotOpened::Missing, why);
    const QUrl url = QUrl::fromUserInput(text);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return notOpened(NotOpened::NoWebAddress, why);
    OpenerSeamState& s = openerSeam();
    if (s.automatic) {
        s.opened.append(url.toString());
        return true;
    }
    // The desktop's opener reports a missing browser nowhere the user sees: without one nothing is started.
    if (DefaultApplicationProgram(QStringLiteral("x-scheme-handler/") + scheme).isEmpty())
        return notOpened(NotOpened::NoProgram, why);
    const QString xdgOpen = desktopOpener();
    if (!xdgOpen.isEmpty())
        return QProcess::startDetached(xdgOpen, {url.toString(QUrl::FullyEncoded)}) ||
               notOpened(NotOpened::NoProgram, why);
    return QDesktopServices::openUrl(url) || notOpened(NotOpened::NoProgram, why);
}

bool StartDesktopProgram(const QString& program) {
    if (program.isEmpty())
        return false;
    OpenerSeamState& s = openerSeam();
    if (s.automatic) {
        s.opened.append(program);
        return true;
    }
    return QProcess::startDetached(program, {});
}

namespace DesktopOpenerSeam {
void setAutomatic(bool on) {
    openerSeam().automatic = on;
}
bool isAutomatic() {
    return openerSeam().automatic;
}
QStringList opened() {
    return openerSeam().opened;
}
void clear() {
    openerSeam().opened.clear();
}
} // namespace DesktopOpenerSeam
