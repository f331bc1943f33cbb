#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The program's windows by name, as its code loads, finds and unloads them. Each window library registers
// its windows at program start, so that start-up and shut-down reach later windows without depending on them.
namespace Forms {
using Factory = std::function<QWidget*()>;

void registerForm(const QString& name, Factory factory);
bool isRegistered(const QString& name);

// The loaded window of that name, created (not shown) when none is loaded; null when no window has that name
// (a line in the program's log says which).
QWidget* load(const QString& name);
// The loaded window of that name, or null.
QWidget* find(const QString& name);
QList<QWidget*> loaded();

// Closes the window (its close handler may refuse) and releases it. True when it is gone.
bool unload(QWidget* window);
bool unload(const QString& name);
// Unloads every loaded window but the one named, newest first.
void unloadAll(const QString& except = QString());

enum class Modality { Modeless, Modal };
// Shows the window. With an owner it stays in front of the owner's window as its transient, never as its Qt
// child, so that disabling the owner leaves it usable. A modal show returns once the window is hidden or gone.
void show(QWidget* window, Modality modality, QWidget* owner = nullptr);
} // namespace Forms

// The seam of Forms::show. While recording, every show is recorded; a modal window is then not shown and the
// show returns at once, leaving the window loaded as it is; a modeless one is shown as usual.
namespace ShowSeam {
struct Shown {
    QString name;
    bool modal = false;
    QString owner; // the owner window's name, empty without owner
};
void setRecording(bool on);
bool isRecording();
QList<Shown> shown();
void clear();
} // namespace ShowSeam
