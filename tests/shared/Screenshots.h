#pragma once

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

// Where the tests leave the pictures of the windows they show: QUORVEL_SHOTS_DIR, else the temporary folder; made
// when it is missing. Empty when it could not be made, so that saving into it fails.
inline QString screenshotFolder() {
    const QString folder = qEnvironmentVariable("QUORVEL_SHOTS_DIR", QDir::tempPath());
    return QDir().mkpath(folder) ? folder : QString();
}

// A path of that name in the pictures' folder.
inline QString screenshotPath(const QString& fileName) {
    const QString folder = screenshotFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(fileName);
}

// Saves a picture of the widget as it is now under that name; false when it could not be saved.
inline bool saveScreenshot(QWidget* widget, const QString& fileName) {
    const QString path = screenshotPath(fileName);
    return !path.isEmpty() && widget->grab().save(path);
}
