#include "controls/ZirbControl.h"

#include "platform/ui/MessageBox.h"

#include <QMetaMethod>

ZirbControl::ZirbControl(const QString& sourceName, QWidget* parent) : UserControl(parent), m_sourceName(sourceName) {}

ZirbControl::~ZirbControl() = default;

void ZirbControl::notifyHostEdit(QWidget* control) {
    try {
        for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
            const QVariant nav = w->property("oNav");
            if (nav.isValid()) {
                QObject* oNav = nav.value<QObject*>();
                if (!oNav)
                    return;
                const QMetaObject* meta = oNav->metaObject();
                for (int i = 0; i < meta->methodCount(); ++i) {
                    const QMetaMethod m = meta->method(i);
                    const QByteArray type = m.parameterCount() == 1 ? m.parameterTypes().at(0) : QByteArray();
                    if (m.name() != "m_Form_KeyPress" || (type != "int" && type != "int&"))
                        continue;
                    int keyAscii = -1;
                    m.invoke(oNav, Qt::DirectConnection, QGenericArgument(type.constData(), &keyAscii));
                    return;
                }
                return;
            }
            if (w->isWindow())
                return;
        }
    } catch (...) {
        // The host's failure is no concern of the control.
    }
}

void ZirbControl::showErrorBox(long number, const QString& description, const char* procedureName) const {
    ShowErrorBox(number, description, m_sourceName, QString::fromLatin1(procedureName));
}
