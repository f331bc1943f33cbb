#pragma once

#include "mainwindow/support/MainWindowFixture.h"
#include "platform/vb/Variant.h"
#include "records/AddressInputs.h"

#include <QStringList>
#include <memory>

class ChildCard;
class QWidget;
class ZirbButton;
class ZirbText;
class frmAdres;
class frmContactpersoon;
class mdiMain;

// The program with its main window over a real address book, as the address card meets it: the salutations
// loaded, a few Dutch addresses in the list (shown by their name and place) and the seams recording. The card is
// the program's own, reached through the list as a user reaches it.
class CardFixture {
public:
    static constexpr qint64 kJansen = 100000001;   // a person: Petra Jansen, Mevrouw, with phones and a birthday
    static constexpr qint64 kSmit = 100000002;     // a person without phones
    static constexpr qint64 kBakkerij = 100000003; // a company with its address blocks, a memo and a contact

    CardFixture();
    ~CardFixture();

    MainWindowFixture& program() { return *m_program; }
    Connection& db() { return m_program->db(); }
    // Opens the main window with the addresses in its list.
    mdiMain* open();
    mdiMain* main() const { return m_main; }

    // The loaded card; null when none is.
    static frmAdres* card();
    // Double-clicks the address's row in the list and waits until the card shows it; null when it did not.
    frmAdres* openRow(qint64 key);
    // The card on the address, showing the tab of that key; null when it did not open.
    frmAdres* openOn(qint64 key, const QString& tab);
    // Moves the list onto the address with the Down key from its first row, as a user does, and opens it with
    // Enter; the card shows it, or null when the address does not lie past the list's first page or did not open.
    frmAdres* openPastFirstPage(qint64 key);
    // The person card over the address card on the tab "Contactpersonen": a new person, or the person of that key;
    // null when it did not open. The address card is opened on the address once and kept in `card`: opened again
    // it would load the address again, after the person card was shown.
    frmContactpersoon* openPerson(frmAdres*& card, qint64 address, qint64 key = 0);
    // Clicks the cell of the list's row of the address, in the list's first column the user sees.
    bool clickListRow(qint64 key);
    // Waits until the card's navigator has all its rows and the card has handled them.
    static bool loaded(frmAdres* card);
    // The same for a card of a row that hangs off the address.
    static bool loaded(ChildCard* card);

    // A field of an address as stored.
    Variant stored(qint64 key, const QString& column);

    // What a user does: types into an input (the focus comes to it first), moves the focus on by clicking another
    // control, clicks a button.
    static void type(ZirbText* input, const QString& text);
    // Types over what the input holds, key by key, as a user does (a text box of the card, a typed text box, a
    // multi-line box): the focus comes to it, all of it is selected and the keys follow.
    static void typeKeys(QWidget* input, const QString& text);
    static void focusTo(QWidget* control);
    // The card's input of that field, as a user finds it: the element of the array "TextInput".
    static ZirbText* textInput(const QWidget* card, AddressInput field);
    static void click(ZirbButton* button);

    // "name=text;..." as pairs, for tables of inputs and their texts.
    static QList<QPair<QString, QString>> fieldsOf(const QString& list);

private:
    std::unique_ptr<MainWindowFixture> m_program;
    mdiMain* m_main = nullptr;
};

// The fixture's addresses by the names the tests use.
inline constexpr qint64 kJansen = CardFixture::kJansen;
inline constexpr qint64 kSmit = CardFixture::kSmit;
inline constexpr qint64 kBakkerij = CardFixture::kBakkerij;
