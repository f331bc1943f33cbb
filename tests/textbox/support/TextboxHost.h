#pragma once

#include "textbox/ZirbText.h"

#include <QLineEdit>
#include <QStringList>
#include <QWidget>

// A host window with text boxes of the library and a plain box to move the focus to. Every event a box
// raises is recorded as one line: "KeyPress 55", "KeyDown 46", "DatePicked", "Click", "DblClick".
class TextboxHost : public QWidget {
public:
    TextboxHost();

    ZirbTextbox::ZirbText* addBox(int kind, const QString& text = QString(), const QString& sign = QString());
    ZirbTextbox::ZirbText* box() const { return m_boxes.first(); }
    QLineEdit* other() const { return m_other; }
    QStringList events; // of every box, in order
    QStringList eventsNamed(const QString& name) const;

    // Shows the window and waits until it is active.
    bool showActive();
    // The focus into a box as a Tab gives it, and out of it to the plain box.
    static void enter(ZirbTextbox::ZirbText* box);
    void leave();

private:
    QList<ZirbTextbox::ZirbText*> m_boxes;
    QLineEdit* m_other;
};

// Types into `target`: characters as they are, "\b" Backspace, "\x7f" Delete, "^X" Ctrl+X.
void typeKeys(QWidget* target, const QString& keys);
