#include "platform/ui/DesktopOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
struct SeamState {
    bool automatic = qEnvironmentVariableIsSet("QUORVEL_MESSAGE_LOG");
    QStringList opened;
};

SeamState& state() {
    static SeamState s;
    return s;
}
} // namespace

bool OpenWithDesktop(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    SeamState& s = state();
    if (s.automatic) {
        s.opened.append(file.absoluteFilePath());
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

namespace DesktopOpenerSeam {
void setAutomatic(bool on) {
    state().automatic = on;
}
bool isAutomatic() {
    return state().automatic;
}
QStringList opened() {
    return state().opened;
}
void clear() {
    state().opened.clear();
}
} // namespace DesktopOpenerSeam
