#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/AddressStore.h"

#include <QObject>
#endif

class QLineEdit;
class QWidget;

// The detail panel above the list: an address's name, address, postcode and place, phone numbers and e-mail
// address, read in one query by its key, in five locked boxes of the list pane; and the e-mail double-click on it.
class AddressDetails : public QObject {
    Q_OBJECT
public:
    // Builds the boxes into the pane at their design places.
    AddressDetails(QObject* owner, QWidget* pane);

    // Shows the address of that key; a key without a row shows empty values.
    void show(AddressKey key);
    // Places the boxes at that left edge and width, in twips.
    void place(int left, int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens the mail window to the shown address.
    void txtEmail_DblClick();

    QLineEdit* txtNaam;
    QLineEdit* txtAdres;
    QLineEdit* txtPostcodePlaats;
    QLineEdit* txtContact;
    QLineEdit* txtEmail;
};
