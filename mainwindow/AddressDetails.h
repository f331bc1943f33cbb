#pragma once

#include <QObject>

class mdiMain;

// The detail panel above the list: the current row's name, address, postcode and place, phone numbers and e-mail
// address, read in one query by the row's key; and the e-mail double-click on it.
class AddressDetails : public QObject {
    Q_OBJECT
public:
    explicit AddressDetails(mdiMain* main);

    void VulAdresgegevens();
    // Opens the mail window to the shown address.
    void txtEmail_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    mdiMain* m;
};
