#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/OwnedDialog.h"
#include "framework/WindowHandovers.h"
#include "framework/clsNavigation.h"
#include "platform/ui/VbColor.h"

#include <QList>
#include <QPointer>
#include <memory>
#endif

class ZirbButton;
class clsForm;
class clsNavigation;
class frmAdres;

// A card of one row that hangs off the address shown on the address card: a contact person, a contact-log entry,
// an action. Its opener (the address card's list) binds it to a stored row by the key type of its table (the card's
// showRow) or to a new row (startNewRow), disables the main window and the address card and shows it with the main
// window as owner. The card keeps the address the address card showed when it was bound and saves its row under
// that address, whatever the address card shows meanwhile; the save stores nothing once that address is gone. The
// card unloads itself after a save or a delete; unloading enables both windows again, reloads the address card's
// list of these rows and selects the card's row in it.
class ChildCard : public OwnedDialog, public NavigatedWindow {
    Q_OBJECT

public:
    ~ChildCard() override;

    // A card of a row that is open (other than the one given), or null: while one is, the address card stays locked.
    static ChildCard* openCard(const ChildCard* besides = nullptr);
    // Its record navigator; null once the card unloads.
    const clsNavigation* navigator() const { return m_nav.get(); }

    // Binds the card to a new row and empties it, as its navigator's New button does.
    void startNewRow();

protected:
    // The address card's list of the rows of this card.
    ChildCard(AddressCardWindow::RowList list, QWidget* parent);

    // The address card, when it is loaded.
    static frmAdres* addressCard();
    // The key of the address the address card shows; 0 when it shows no stored address.
    static AddressKey addressKey();
    // The key of the address this card's row belongs to: the one the address card showed when the card was bound;
    // invalid when it showed none.
    AddressKey adresID() const { return m_adresID; }
    // The card's navigator, for the card's own steps.
    clsNavigation* nav() const { return m_nav.get(); }
    // Binds the card to no stored row, before a new one is started.
    virtual void bindNewRow() = 0;

    // The framework object and the navigator, as the cards set them up when they load: no rounded corners, no
    // proportional resizing, the gradient, no saved placement.
    void Form_Load();
    // Binds the navigator to the one row the query selects, for the address the address card shows now (adresID);
    // unless told otherwise only while it shows a stored address. False when nothing was bound.
    bool bind(const BoundQuery& query, const QString& keyField, bool needsAddress = true);
    // The input turns light yellow while it has the focus and takes the leaving colour (white unless given) when
    // it loses it, unless it is locked.
    void useFocusColours(QWidget* input, OleColor leaving = 16777215);
    // The row of the navigator's buttons of a card 6780 twips wide, at that top: Opslaan, Annuleren, Verwijderen
    // (asking "<item> verwijderen?"), Undo and Sluiten; bind hands them to the navigator.
    void placeEditButtons(int top, const QString& item);
    // The navigator's buttons of a card that places its own: Opslaan, Annuleren, Verwijderen, Undo and Sluiten.
    void useEditButtons(const NavigationButtons& buttons) { m_buttons = buttons; }
    void unloadSelf();

    // Esc, "Sluiten" and the close box ask about what was typed on the card first.
    QList<UnsavedTyping*> typingParts() override { return {m_nav.get()}; }
    void Form_Unload() override;

private:
    void focusMoved(QWidget* old, QWidget* now);

    std::unique_ptr<clsForm> m_form;
    std::unique_ptr<clsNavigation> m_nav;
    NavigationButtons m_buttons;

    AddressCardWindow::RowList m_list;
    // The application's focus changes, for the focus colours; ended with the card.
    QMetaObject::Connection m_focusWatch;
    AddressKey m_adresID;
    struct Coloured {
        QPointer<QWidget> input;
        OleColor leaving;
    };
    QList<Coloured> m_coloured;
};
