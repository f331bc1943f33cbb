#include "platform/os/SingleInstance.h"
#include "updater/UpdaterNames.h"
#include "updater/frmUpdate.h"

#include <QApplication>
#include <QFileInfo>

// Takes no arguments: everything is derived from the updater's own file name and folder.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString own = QCoreApplication::applicationFilePath();
    QCoreApplication::setApplicationName(QFileInfo(own).fileName()); // the title of its one message box

    SingleInstance copy(QFileInfo(own).fileName().toLower());
    if (!copy.acquire())
        return 0; // another copy is at work for this user

    frmUpdate form(UpdaterNames::fromOwnPath(own));
    QObject::connect(&form, &frmUpdate::unloaded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    return QApplication::exec();
}
