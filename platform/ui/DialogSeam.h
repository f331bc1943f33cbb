#pragma once

#include <QList>
#include <QString>

class QWidget;

// The common dialogs go through here, so that tests can answer them and no modal dialog blocks a test.
// When automatic (also switched on by QUORVEL_MESSAGE_LOG in the environment), no dialog is shown: each takes
// the next scripted answer, or is cancelled (the empty text), and is recorded.
namespace DialogSeam {
struct Shown {
    QString kind; // "folder"
    QString caption;
    QString startFolder;
    QString answer;
};
void setAutomatic(bool on);
bool isAutomatic();
void scriptAnswer(const QString& answer);
QList<Shown> shown();
void clear();
} // namespace DialogSeam

// The folder dialog: the chosen folder's path, or the empty text when cancelled. With includeFiles the user may
// also pick a file.
QString ShowFolderDialog(QWidget* owner, const QString& caption, const QString& startFolder, bool includeFiles);
