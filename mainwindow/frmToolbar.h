#pragma once

#include "framework/WindowHandovers.h"

#include <QWidget>

class ImageList;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;

// The menu-bar window, a borderless strip that start-up places into the main window's top pane. Its menu bar
// MenuBar(0) holds one action per menu button, named by the button's key (FILE, EXIT, MENU, ...); the check
// entries are checkable actions and the drop-downs are menus named by their bar's key. Clicking an entry calls
// MenuBar_ButtonClick with that action, after a check entry toggled; other windows call it the same way (the
// program map with the UPDATE action). To the right of the entries it shows the open address book.
//
// Designed disabled: the main window enables it at its first activation. Width in twips.
class frmToolbar : public QWidget, public MenuBarWindow {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height)

public:
    explicit frmToolbar(QWidget* parent = nullptr);

    int Width() const;
    void setWidth(int twips) override;
    int Height() const;

    // The menu entry of that key, null when the menu has none.
    QAction* button(const QString& key) const;

    void Form_Resize();
    Q_INVOKABLE void MenuBar_ButtonClick(int Index, QAction* btn);
    void closeMdiForm() override { CloseMdiForm(); }
    const ImageList* menuIcons() const override { return ilsIcons; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    // Shows the address-list pane again, for the windows that closed over it.
    void CloseMdiForm();
    void CreateCommandBars();
    QAction* addButton(const QString& key, int icon, const QString& word, bool dots, int style);
    QMenu* addBar(const QString& key, const QString& title, const QStringList& buttons);
    // The pane's width when it is shown again: the larger of a quarter of this window and the saved width.
    int restoredPaneWidth() const;

    QMenuBar* MenuBar = nullptr; // element 0 of the control array MenuBar
    QLabel* lblDatabase = nullptr;
    ImageList* ilsIcons = nullptr;
};
