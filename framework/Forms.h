#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <typeinfo>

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
// The loaded window of that name, or null. A name no window is registered under is a fault (a renamed window) and
// writes a line to the log.
QWidget* find(const QString& name);
QList<QWidget*> loaded();

// The loaded window that implements the interface through which other windows call into it, or null when none is
// loaded: windows hand work to each other by type, so that a renamed member fails to compile.
template <class Interface> Interface* loadedAs() {
    for (QWidget* window : loaded())
        if (auto* found = dynamic_cast<Interface*>(window))
            return found;
    return nullptr;
}

void reportMissingHandover(const QWidget* window, const char* interfaceName);
// The interface of a window loaded by name; null when there is no window, and also (with a line in the log) when the
// window does not implement it.
template <class Interface> Interface* handover(QWidget* window) {
    auto* found = dynamic_cast<Interface*>(window);
    if (window && !found)
        reportMissingHandover(window, typeid(Interface).name());
    return found;
}

// Closes the window (its close handler may refuse) and releases it. True when it is gone.
bool unload(QWidget* window);
bool unload(const QString& name);
// Unloads every loaded window but the one named, newest first.
void unloadAll(const QString& except = QString());

// Aside: modeless, for a window that comes up by itself (a reminder): the window the user works in keeps the
// keyboard, and the new one is used once the user turns to it.
enum class Modality { Modeless, Modal, Aside };
// Shows the window. With an owner it stays in front of the owner's window as its transient, never as its Qt
// child, so that disabling the owner leaves it usable. A modal show returns once the window is hidden or gone; a
// window asked for modal that stands open already comes to the front.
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
QList<Shown> shown();
void clear();
} // namespace ShowSeam
