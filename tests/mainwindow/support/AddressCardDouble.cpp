#include "mainwindow/support/AddressCardDouble.h"

#include "core/Forms.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {
class NavigatorDouble : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void cmdNew_Click() { AddressCardDouble::calls() << QStringLiteral("cmdNew_Click"); }
};
} // namespace

AddressCardDouble::AddressCardDouble() {
    oNav = new NavigatorDouble(this);
    auto* layout = new QVBoxLayout(this);
    for (int index = 0; index < 3; ++index) {
        auto* input = new QLineEdit(this);
        input->setObjectName(QStringLiteral("TextInput"));
        input->setProperty("Index", index);
        layout->addWidget(input);
    }
}

void AddressCardDouble::LoadAdres() {
    calls() << QStringLiteral("LoadAdres %1").arg(qint64(ID));
}

void AddressCardDouble::cmdPrintLabel_Click() {
    calls() << QStringLiteral("cmdPrintLabel_Click");
}

void AddressCardDouble::install() {
    Forms::registerForm(QStringLiteral("frmAdres"), [] { return new AddressCardDouble; });
    calls().clear();
}

QStringList& AddressCardDouble::calls() {
    static QStringList list;
    return list;
}

#include "AddressCardDouble.moc"
