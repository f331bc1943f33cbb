/*
 * Builds a throwaway desktop for xdg-open by pointing the XDG variables at a temporary folder.
 * With a handler it adds a script, a desktop entry for text/csv and a default in mimeapps.list.
 * Every variable goes through set, which records the earlier value or its absence so the
 * destructor can restore it. DesktopWithoutPrograms pairs a SpreadsheetHandler without a handler
 * with the desktop opener's automatic mode turned off, and restores that mode afterwards.
 */
#include "SpreadsheetHandler.h"

#include "platform/ui/DesktopOpener.h"

#include <QDir>
#include <QFile>

SpreadsheetHandler::SpreadsheetHandler(bool withHandler) {
    const QString root = m_dir.path();
    QDir().mkpath(root + QStringLiteral("/data/applications"));
    QDir().mkpath(root + QStringLiteral("/config"));
    QDir().mkpath(root + QStringLiteral("/bin"));
    set("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    set("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    set("XDG_CONFIG_DIRS", QFile::encodeName(root + QStringLiteral("/none")));
    // The system's MIME database tells xdg-open that a .csv file is text/csv; its applications have no say, as
    // the user's own default comes first.
    set("XDG_DATA_DIRS", withHandler ? QFile::encodeName(root + QStringLiteral("/none:/usr/share"))
                                     : QFile::encodeName(root + QStringLiteral("/none")));
    // xdg-open asks a desktop entry only inside a graphical session.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        set("DISPLAY", ":0");
    if (!withHandler)
        return;
    const QString script = root + QStringLiteral("/bin/rekenblad");
    QFile program(script);
    program.open(QIODevice::WriteOnly);
    // The script appends each argument as its own line to received.txt, which received() splits
    // again; the path sits inside single quotes.
    program.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + QFile::encodeName(root) +
                  "/received.txt'; done\n");
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile entry(root + QStringLiteral("/data/applications/rekenblad.desktop"));
    entry.open(QIODevice::WriteOnly);
    entry.write("[Desktop Entry]\nType=Application\nName=Rekenblad\nMimeType=text/csv;\nExec=" +
                QFile::encodeName(script) + " %f\n");
    entry.close();
    QFile defaults(root + QStringLiteral("/config/mimeapps.list"));
    defaults.open(QIODevice::WriteOnly);
    defaults.write("[Default Applications]\ntext/csv=rekenblad.desktop\n");
    defaults.close();
}

SpreadsheetHandler::~SpreadsheetHandler() {
    for (const auto& [name, value] : m_saved)
        qputenv(name.constData(), value);
    for (const QByteArray& name : m_unset)
        qunsetenv(name.constData());
}

void SpreadsheetHandler::set(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsSet(name))
        m_saved.append({name, qgetenv(name)});
    else
        m_unset.append(name);
    qputenv(name, value);
}

QString SpreadsheetHandler::programFolder() const {
    return m_dir.path() + QStringLiteral("/bin/");
}

QStringList SpreadsheetHandler::received() const {
    QFile file(m_dir.path() + QStringLiteral("/received.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // With no file the script never ran, and the list is empty.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

DesktopWithoutPrograms::DesktopWithoutPrograms() : m_wasRecording(DesktopOpenerSeam::isAutomatic()) {
    // The earlier mode is read in the initialiser list before this switch, so the destructor can
    // return to it.
    DesktopOpenerSeam::setAutomatic(false);
}

DesktopWithoutPrograms::~DesktopWithoutPrograms() {
    DesktopOpenerSeam::setAutomatic(m_wasRecording);
}
