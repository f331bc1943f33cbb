#pragma once

#include "platform/vb/VbMsgBox.h"

#include <QList>
#include <QString>

// Every message box of the program goes through MsgBox, so that tests and process tests can answer it.
int MsgBox(const QString& prompt, int buttons = Vb::OKOnly, const QString& title = QString());

// The standard error box (ErrorBoxText), with no title of its own.
void ShowErrorBox(long number, const QString& description, const QString& source, const QString& procedure);

// The seam. When automatic, no box is shown: each takes the next scripted answer or its default button, and is
// recorded. QUORVEL_MESSAGE_LOG=<file> in the environment switches it on and appends every box to that file
// as one line: title, text and buttons separated by tabs.
namespace MessageBoxSeam {
struct Shown {
    QString prompt;
    int buttons = 0;
    QString title; // the title the box showed (the program's title when none was given)
    int answer = 0;
};
void setAutomatic(bool on);
bool isAutomatic();
void scriptAnswer(int answer);
QList<Shown> shown();
void clear();
// The answer a box takes when nobody clicks: its default button.
int defaultAnswer(int buttons);
} // namespace MessageBoxSeam

// The error box of a control library that reports errors as VB's own box does: the number, one blank and the
// description, with an OK button and no title of its own.
void ShowLibraryErrorBox(long number, const QString& description);
