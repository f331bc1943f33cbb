#pragma once

#include <QString>
#include <Qt>

// Alt with a letter or a figure belongs to the buttons: it presses the button whose access key it is, and it is never
// typed into the box that has the focus, whether a button took it or not.
namespace AccessKeys {

// The key of a caption's access key: the key of its second character, a letter or a figure ("&Opslaan": O,
// "Toevoegen": O). Qt::Key_unknown for a caption shorter than two characters or with another second character.
Qt::Key of(const QString& caption);

// From now on no text box of the program takes Alt with a character as typing. Once per application; later calls
// change nothing.
void keepAltFromTyping();

} // namespace AccessKeys
