#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QObject>
#include <optional>
#endif

class AddressList;
class QWidget;

// The road from the address list to the address card: shown modeless with the main window as owner when it is not
// loaded, given the key of the list's current row and asked to load, or put in new-address mode through its record
// navigator.
class AddressCardOpener : public QObject {
    Q_OBJECT
public:
    // The window is the card's owner, and keeps the keyboard with its list.
    AddressCardOpener(QWidget* window, AddressList& list);

    // The open-or-new handling: the current row's address in the card, or a new address on a row without one
    // (an empty list, a spacer row). The list keeps the keyboard.
    void openOrNew();
    // The card, empty, in new-address mode.
    void newAddress();
    void cmdOpenActie_Click();
    void cmdNew_Click();
    void cmdPrintLabel_Click();

private:
    // The loaded card, shown first when it was not loaded; null when no card window is registered.
    QWidget* shownCard();
    // The shown card, given the key and asked to load it; null when there is no card window.
    QWidget* openAddress(qint64 key);
    void startNewRecord(QWidget* card);
    // Before a command loads another address or a new one into the card: what was typed on it is saved or let go
    // only as the user answers. True when the command may go on.
    bool cardMayLeave(const std::optional<qint64>& next);

    QWidget* m_window;
    AddressList& m_list;
};
