#pragma once

#include "framework/MainListWindow.h"

#include <QString>

class ImageList;
class QWidget;

// Window chores.

// The folder dialog with the caption as its title, opening on the start folder; the caller's start folder loses
// one trailing "/". The chosen folder, or the empty text when cancelled.
QString BrowseForFolder(QWidget* owner, const QString& caption, QString& startFolder, bool includeFiles = false,
                        bool newDialogStyle = false);
// True when a loaded window has exactly that name (case counts).
bool FormLoaded(const QString& name);
// Keeps the window above all other windows, without moving or sizing it.
void SetTopMost(QWidget* window);
// mdiMain.Enabled: the windows that keep the main window from input while they are open.
void SetMainWindowEnabled(bool enabled);
// Enables a timer of the main window, when the main window is loaded: Timer::Quit ends the program. False when it is
// not loaded.
bool EnableMainTimer(MainListWindow::Timer which);
// Centres the window's frame on the owner's frame, or on the screen without an owner, wholly on that screen.
void CentreOnOwner(QWidget* window, const QWidget* owner);
// The menu icon list of the menu-bar window (frmToolbar.ilsIcons), from which the tab strips take their pictures;
// null (and a line in the log) when that window is not loaded.
const ImageList* MenuImageList();
