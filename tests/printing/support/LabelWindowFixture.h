#pragma once

#include "mainwindow/support/MainWindowFixture.h"
#include "platform/vb/Variant.h"

#include <QStringList>
#include <memory>

class Connection;
class QLineEdit;
class ZirbDrop;
class QWidget;
class ZirbButton;
class mdiMain;

// The program as the label windows find it: a real address book made from the template, the main window shown,
// the windows registered by name, the message boxes answered by the test and the Dutch locale.
class LabelWindowFixture {
public:
    LabelWindowFixture();
    ~LabelWindowFixture();

    Connection& db();
    mdiMain* main() const { return m_main; }
    // Loads the window by name, shows it and waits until it is the active one.
    QWidget* open(const QString& name);
    // The first column of the first row, read straight from the file.
    Variant stored(const QString& sql);
    // The message boxes shown since the last call, each as "title|prompt|buttons".
    QStringList takeBoxes();

private:
    std::unique_ptr<MainWindowFixture> m_program;
    mdiMain* m_main = nullptr;
};

// A click of the left mouse button on the button.
void click(ZirbButton* button);
// Types the text into the box as the user does: in the box, over what it holds. False when the box got no focus.
bool typeInto(QLineEdit* box, const QString& text);
// Types the text into the drop-down's box and leaves it by Tab, as a user picks from its list by a few letters.
// False when the list stayed open.
bool typeChoice(ZirbDrop* drop, const QString& text);
