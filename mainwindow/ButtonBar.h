#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QList>
#include <QObject>
#endif

class QWidget;
class ZirbButton;
class mdiMain;

// The main window's bar of six buttons, cmdToolbar(0) to cmdToolbar(5), that open the program's main functions.
// The windows they open are loaded by name; a name nothing registered yet opens nothing. A button stays
// disabled while its action runs, for a modal window until it is closed.
class ButtonBar : public QObject {
    Q_OBJECT
public:
    ButtonBar(mdiMain* main, QWidget* picToolbar);

    void click(int index);
    // Lays the buttons out in a bar of that width in pixels: at their design places where the bar holds them, else
    // narrower, each at least as wide as its caption needs, in as many rows as it takes. The bar's height in pixels.
    int layOut(int width);
    // The narrowest bar that shows every button whole, in pixels.
    int narrowest() const;

private:
    mdiMain* m_main;
    QList<ZirbButton*> m_buttons;
};
