#pragma once

#include "controls/DispatchTable.h"
#include "controls/PropertyBag.h"
#include "controls/ZirbError.h"

#include <QWidget>

// The frame every control of the library shares:
//
// - Dispatch: `dispatchTable()` lists the published members with their fixed identifiers; `dispatchGet`,
//   `dispatchPut` and `dispatchCall` reach them by number through the meta-object. Members a subclass adds
//   beyond the table (such as a control-array `Index`) are reached by name only.
// - Persistence: `readProperties` takes the design-time settings from the host window's property bag,
//   `writeProperties` stores them, `initProperties` gives a newly placed control its new-control values.
//   A control made in code starts as if it was loaded from an empty bag (each subclass's constructor reads
//   one), since the program's windows are built in code rather than loaded from a designer.
//   Every published property write calls `propertyWritten`, which emits `propertyChanged` with the name.
// - Host call-back: `notifyHostEdit` calls `oNav.m_Form_KeyPress(-1)` on the host window, so that the host
//   records an undo step. The host window is the nearest ancestor with a property `oNav` (a QObject*); it
//   calls `Q_INVOKABLE void m_Form_KeyPress(int& KeyAscii)` (or one taking int by value). No `oNav`, an
//   empty one or a failing call are all ignored.
// - Error box: `guarded` runs a procedure and turns a ZirbError or other exception into the library's error
//   box, naming the control (`sourceName`) and the procedure, and returns false.
class ZirbControl : public QWidget {
    Q_OBJECT

public:
    ~ZirbControl() override;

    QString sourceName() const { return m_sourceName; }
    virtual const DispatchTable& dispatchTable() const = 0;

    QVariant dispatchGet(qint32 id) const { return dispatchTable().get(this, id); }
    bool dispatchPut(qint32 id, const QVariant& value) { return dispatchTable().put(this, id, value); }
    QVariant dispatchCall(qint32 id, const QVariantList& args = {}, bool* ok = nullptr) {
        return dispatchTable().call(this, id, args, ok);
    }

    virtual void initProperties() = 0;
    virtual void readProperties(const PropertyBag& bag) = 0;
    virtual void writeProperties(PropertyBag& bag) const = 0;

    // The host call-back, for `control` on its host window; silent on every failure.
    static void notifyHostEdit(QWidget* control);

signals:
    void propertyChanged(const QString& name);

protected:
    ZirbControl(const QString& sourceName, QWidget* parent);

    void propertyWritten(const char* name) { emit propertyChanged(QString::fromLatin1(name)); }
    void notifyHostEdit() { notifyHostEdit(this); }
    // The container's font, the default of a control's Font.
    QFont ambientFont() const;
    // The control's window handle as a 32-bit value.
    qint32 windowHandle32() const;

    // Runs `procedure`; an exception shows the library's error box and gives false.
    template <typename F> bool guarded(const char* procedureName, F&& procedure) {
        try {
            procedure();
            return true;
        } catch (const ZirbError& e) {
            showErrorBox(e.number(), e.description(), procedureName);
        } catch (const std::exception& e) {
            showErrorBox(5, QString::fromUtf8(e.what()), procedureName);
        }
        return false;
    }
    void showErrorBox(long number, const QString& description, const char* procedureName) const;

private:
    QString m_sourceName;
};
