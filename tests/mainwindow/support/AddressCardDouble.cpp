#include "mainwindow/support/AddressCardDouble.h"

#include "framework/Forms.h"
#include "framework/WindowNames.h"

#include <QLineEdit>
#include <QVBoxLayout>

AddressCardDouble::AddressCardDouble() {
    auto* layout = new QVBoxLayout(this);
    for (int index = 0; index < 3; ++index)
        layout->addWidget(new QLineEdit(this));
}

void AddressCardDouble::focusFirstName() {
    findChildren<QLineEdit*>().at(1)->setFocus();
}

void AddressCardDouble::showAddress(AddressKey key) {
    // currentKey reads ID back, so the card reports the key it was last shown.
    ID = double(key.value);
    calls() << QStringLiteral("LoadAdres %1").arg(qint64(ID));
}

void AddressCardDouble::startNewAddress() {
    calls() << QStringLiteral("cmdNew_Click");
}

void AddressCardDouble::install() {
    Forms::registerForm(WindowName::frmAdres, [] { return new AddressCardDouble; });
    calls().clear();
}

QStringList& AddressCardDouble::calls() {
    static QStringList list;
    return list;
}

#include "moc_AddressCardDouble.cpp"
