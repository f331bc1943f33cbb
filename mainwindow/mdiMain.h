#pragma once

#include <QMainWindow>

class QTimer;

// The main window: hosts the menu-bar window in its top pane and owns the program's five timers.
class mdiMain : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiMain(QWidget* parent = nullptr);

    // Public as the program's code reaches them by name: shut-down switches them off.
    QTimer* tTimerMouse = nullptr;
    QTimer* TimerQuit = nullptr;
    QTimer* TimerRowChange = nullptr;
    QTimer* TimerUpdate = nullptr;
    QTimer* TimerCalendar = nullptr;
    QWidget* picShortcuts = nullptr;

    Q_INVOKABLE void ResizeControls();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTimer* makeTimer(const char* name);
    void storeSettings();
    void restorePlacement();

    QWidget* m_addressPane = nullptr;
};
