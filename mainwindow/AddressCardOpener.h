#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QWidget;
class mdiMain;
struct MainWindowParts;

// The road from the address list to the address card: shown modeless with the main window as owner when it is not
// loaded, given the key of the list's current row and asked to load, or put in new-address mode through its record
// navigator.
class AddressCardOpener : public QObject {
    Q_OBJECT
public:
    AddressCardOpener(mdiMain* main, MainWindowParts* ui);

    // The open-or-new handling: the current row's address in the card, or a new address on a row without one
    // (an empty list, a spacer row). The list keeps the keyboard.
    void openOrNew();
    // The card, empty, in new-address mode.
    void newAddress();
    void cmdOpenActie_Click();
    void cmdNew_Click();
    void cmdPrintLabel_Click();

    // After the list was read again while the card kept its address (0 for none): the list stands on that
    // address where it holds it, and the address stays the list's current address until the user moves the list.
    void keepAddress(qint64 key);
    // The address the list's buttons act on: the one the card keeps, while the list stands where the card kept
    // it, else the address of the list's current row. None on a row without one.
    std::optional<qint64> currentAddress();
    // The stored address the loaded card is bound to, none without a card or while it holds a new address.
    std::optional<qint64> cardAddress() const;

private:
    // The loaded card, shown first when it was not loaded; null when no card window is registered.
    QWidget* shownCard();
    // The shown card, given the key and asked to load it; null when there is no card window.
    QWidget* openAddress(qint64 key);
    void startNewRecord(QWidget* card);
    // Before a command loads another address or a new one into the card: what was typed on it is saved or let go
    // only as the user answers. True when the command may go on.
    bool cardMayLeave(const std::optional<qint64>& next);

    // The window, and the controls and list state it shares with its parts.
    mdiMain* m;
    MainWindowParts* ui;
    // The address the card keeps, and the list's row (its key text) over which it was kept.
    struct Kept {
        qint64 address = 0;
        QString row;
    };
    std::optional<Kept> m_kept;
};
