#pragma once

#include <QStringList>
#include <QWidget>

// Stands in for the address card in tests of the list: it has the members the list reaches by name and writes down
// what the list asked of it, in order ("LoadAdres 100000003", "cmdNew_Click", "cmdPrintLabel_Click").
class AddressCardDouble : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double ID MEMBER ID)
    Q_PROPERTY(QObject* oNav MEMBER oNav)
public:
    AddressCardDouble();

    double ID = -1;
    QObject* oNav = nullptr;

    Q_INVOKABLE void LoadAdres();
    Q_INVOKABLE void cmdPrintLabel_Click();

    // Registers it as "frmAdres" and empties the record.
    static void install();
    static QStringList& calls();
};
