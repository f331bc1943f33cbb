#pragma once

#include <QList>
#include <QWidget>
#include <memory>

class clsForm;
class clsNavigation;
class ZirbText;

// The address card as the main window's address list reaches it: the key of the address to show (0 for an empty
// card), its loading through the record navigator, the navigator itself for a new address, a few of the card's
// typed text boxes, and the DYMO label of the card's address. The card with its tabs, sub-lists and rules comes
// later; this one shows and edits the postal address.
class frmAdres : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double ID MEMBER ID)
    Q_PROPERTY(QObject* oNav READ nav)

public:
    explicit frmAdres(QWidget* parent = nullptr);
    ~frmAdres() override;

    double ID = 0;
    std::unique_ptr<clsForm> oForm;
    std::unique_ptr<clsNavigation> oNav;
    // The typed text boxes by their index in the card's control array: 1 first name, 2 e-mail, 5 surname,
    // 6 to 9 the postal address.
    QList<ZirbText*> TextInput;

    QObject* nav() const;

    // Binds the card to the address ID through the navigator, which loads it asynchronously.
    Q_INVOKABLE void LoadAdres();
    // Prints the card's address on the DYMO label printer; nothing yet.
    Q_INVOKABLE void cmdPrintLabel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
};
