#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;

// The framework object of one window: binds the window to the program's conventions when it loads.
class clsForm {
public:
    // Gives the window the main window's icon (when that is loaded), records its control sizes for resizing or
    // restores its saved placement, translates it, and gives it help context 10 when it has none.
    void SetForm(QWidget* window, bool bRounded, bool bResize, bool bGradient, bool r_bSaveWindowState);

    // The sizes of the controls when the window was set up, by object name (recorded with resizing on).
    QHash<QString, QRect> designSizes() const { return m_designSizes; }

private:
    void restorePlacement(QWidget* window);

    QPointer<QWidget> m_window;
    QHash<QString, QRect> m_designSizes;
};
