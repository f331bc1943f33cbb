#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "platform/ui/UserControl.h"
#include "platform/vb/VbError.h"
#endif

// What a window offers the library's controls placed on it: the announcement of an edit, by which the host records
// an undo step. The program's record navigator sets itself as the host of the window it binds; the library knows
// nothing above it.
class ControlEditHost {
public:
    // A control of the window is about to change its text (KeyAscii -1).
    virtual void controlEditing() = 0;

    // Makes `host` the edit host of `window` until it is detached or the window is gone.
    static void attach(QWidget* window, ControlEditHost* host);
    // Detaches `host` from `window`, when it is that window's host.
    static void detach(const QWidget* window, const ControlEditHost* host);
    // The host of the window, or null.
    static ControlEditHost* of(const QWidget* window);

protected:
    ~ControlEditHost() = default;
};

// The frame every control of the library shares, on top of what a host gives every control (UserControl):
//
// - A control made in code starts as if it was loaded from an empty bag (each subclass's constructor reads
//   one), since the program's windows are built in code rather than loaded from a designer. Members a
//   subclass adds beyond its dispatch table (such as a control-array `Index`) are reached by name only.
// - Host call-back: `notifyHostEdit` tells the edit host of the control's window (ControlEditHost) that the
//   control is about to change its text, so that the host records an undo step (oNav.m_Form_KeyPress(-1)).
//   A window without a host and a failing call are both ignored.
// - Error box: `guarded` runs a procedure and turns a VbError or other exception into the standard error
//   box, naming the control (`sourceName`) and the procedure, and returns false.
class ZirbControl : public UserControl {
    Q_OBJECT

public:
    ~ZirbControl() override;

    QString sourceName() const { return m_sourceName; }

    // The host call-back, for `control` on its host window; silent on every failure.
    static void notifyHostEdit(QWidget* control);

protected:
    ZirbControl(const QString& sourceName, QWidget* parent);

    void notifyHostEdit() { notifyHostEdit(this); }

    // Runs `procedure`; an exception shows the error box and gives false.
    template <typename F> bool guarded(const char* procedureName, F&& procedure) {
        return catchVbError(procedure, [&](long number, const QString& description) {
            showErrorBox(number, description, procedureName);
        });
    }
    void showErrorBox(long number, const QString& description, const char* procedureName) const;

private:
    QString m_sourceName;
};
