#include "platform/ui/DialogSeam.h"

#include <QFileDialog>

namespace {
struct SeamState {
    bool automatic = qEnvironmentVariableIsSet("QUORVEL_MESSAGE_LOG");
    QList<QString> scripted;
    QList<DialogSeam::Shown> shown;
};

SeamState& state() {
    static SeamState s;
    return s;
}

QString showRealFolderDialog(QWidget* owner, const QString& caption, const QString& startFolder, bool includeFiles) {
    QFileDialog dialog(owner, caption, startFolder);
    dialog.setFileMode(includeFiles ? QFileDialog::AnyFile : QFileDialog::Directory);
    if (!includeFiles)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}
} // namespace

namespace DialogSeam {
void setAutomatic(bool on) {
    state().automatic = on;
}
bool isAutomatic() {
    return state().automatic;
}
void scriptAnswer(const QString& answer) {
    state().scripted.append(answer);
}
QList<Shown> shown() {
    return state().shown;
}
void clear() {
    state().shown.clear();
    state().scripted.clear();
}
} // namespace DialogSeam

QString ShowFolderDialog(QWidget* owner, const QString& caption, const QString& startFolder, bool includeFiles) {
    SeamState& s = state();
    QString answer;
    if (s.automatic || !s.scripted.isEmpty())
        answer = s.scripted.isEmpty() ? QString() : s.scripted.takeFirst();
    else
        answer = showRealFolderDialog(owner, caption, startFolder, includeFiles);
    s.shown.append({QStringLiteral("folder"), caption, startFolder, answer});
    return answer;
}
