#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/WindowHandovers.h"

#include <QStringList>
#include <QWidget>
#endif

// Stands in for the address card in tests of the list: it writes down what the list asked of it, in order
// ("LoadAdres 100000003", "cmdNew_Click").
class AddressCardDouble : public QWidget, public AddressCardWindow {
    Q_OBJECT
public:
    AddressCardDouble();

    double ID = -1;

    const clsNavigation* navigator() const override { return nullptr; }
    AddressKey currentKey() const override { return AddressKey{qint64(ID)}; }
    void showAddress(AddressKey key) override;
    void startNewAddress() override;
    bool holdsTyping() const override { return false; }
    bool holdsAnyTyping() override { return false; }
    bool mayLeaveTyping() override { return true; }
    void focusFirstName() override;
    void selectTab(const QString&) override {}
    void reloadDocumentFolders() override {}
    bool showDocumentFolder(const QString&) override { return false; }
    void listDocuments(DocumentFolderKey) override {}
    void setLabelPrinting(bool) override {}
    void reloadRowList(RowList, qint64) override {}
    Written writeMainContact(AddressKey, const QString&, const QString&, const QVariant&) override {
        return Written::NotShown;
    }

    // Registers it as the address card and empties the record.
    static void install();
    static QStringList& calls();
};
