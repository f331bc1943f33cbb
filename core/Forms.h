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

// The loaded window of that name, created (not shown) when none is loaded; null when no window has that name.
QWidget* load(const QString& name);
// The loaded window of that name, or null.
QWidget* find(const QString& name);
QList<QWidget*> loaded();

// Closes the window (its close handler may refuse) and releases it. True when it is gone.
bool unload(QWidget* window);
bool unload(const QString& name);
// Unloads every loaded window but the one named, newest first.
void unloadAll(const QString& except = QString());
} // namespace Forms
