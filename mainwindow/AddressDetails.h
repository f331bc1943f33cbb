#pragma once

#include <QObject>

class mdiMain;
struct MainWindowParts;

// The detail panel above the list: the current row's name, address, postcode and place, phone numbers and e-mail
// address, read in one query by the row's key; and the e-mail double-click on it.
class AddressDetails : public QObject {
    Q_OBJECT
public:
    AddressDetails(mdiMain* main, MainWindowParts* ui);

    void VulAdresgegevens();
    // Opens the mail window to the shown address.
    void txtEmail_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window, and the controls and list state it shares with its parts.
    mdiMain* m;
    MainWindowParts* ui;
};
