#pragma once

#include "platform/ui/UserControl.h"
#include "platform/vb/VbError.h"

// The frame every control of the library shares, on top of what a host gives every control (UserControl):
//
// - A control made in code starts as if it was loaded from an empty bag (each subclass's constructor reads
//   one), since the program's windows are built in code rather than loaded from a designer. Members a
//   subclass adds beyond its dispatch table (such as a control-array `Index`) are reached by name only.
// - Host call-back: `notifyHostEdit` calls `oNav.m_Form_KeyPress(-1)` on the host window, so that the host
//   records an undo step. The host window is the nearest ancestor with a property `oNav` (a QObject*); it
//   calls `Q_INVOKABLE void m_Form_KeyPress(int& KeyAscii)` (or one taking int by value). No `oNav`, an
//   empty one or a failing call are all ignored.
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
