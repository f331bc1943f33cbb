#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "platform/ui/DispatchTable.h"
#include "platform/ui/PropertyBag.h"

#include <QWidget>
#endif

// What a control library's control needs of its host, whichever library it belongs to:
//
// - Dispatch: `dispatchTable()` lists the published members with their fixed identifiers; `dispatchGet`,
//   `dispatchPut` and `dispatchCall` reach them by number through the meta-object.
// - Persistence: `readProperties` takes the design-time settings from the host window's property bag,
//   `writeProperties` stores them, `initProperties` gives a newly placed control its new-control values.
// - Property-changed notification: every published property write calls `propertyWritten`, which emits
//   `propertyChanged` with the property's name, so that a design host knows to save the control again.
// - The ambient font (the container's) and the control's window handle.
class UserControl : public QWidget {
    Q_OBJECT

public:
    ~UserControl() override;

    virtual const DispatchTable& dispatchTable() const = 0;

    QVariant dispatchGet(qint32 id) const { return dispatchTable().get(this, id); }
    bool dispatchPut(qint32 id, const QVariant& value) { return dispatchTable().put(this, id, value); }
    QVariant dispatchCall(qint32 id, const QVariantList& args = {}, bool* ok = nullptr) {
        return dispatchTable().call(this, id, args, ok);
    }

    virtual void initProperties() = 0;
    virtual void readProperties(const PropertyBag& bag) = 0;
    virtual void writeProperties(PropertyBag& bag) const = 0;

signals:
    void propertyChanged(const QString& name);

protected:
    explicit UserControl(QWidget* parent);

    void propertyWritten(const char* name) { emit propertyChanged(QString::fromLatin1(name)); }
    // The container's font, the default of a control's Font.
    QFont ambientFont() const;
    // The control's window handle as a 32-bit value.
    qint32 windowHandle32() const;
};
