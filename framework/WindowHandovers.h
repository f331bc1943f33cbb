#pragma once

#include "core/AddressDocuments.h"
#include "core/AddressStore.h"
#include "core/StoredRecord.h"
#include "framework/UnsavedTyping.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class ImageList;
class QTreeWidget;
class clsNavigation;

// What windows ask of one another, one small interface per window that is asked. The window implements it; callers
// take it from Forms::loadedAs<...>(), which is null while that window is not loaded. Members are protected
// destructors: nothing deletes a window through these.

// A window bound to a record navigator, as far as the navigator calls into it beyond its controls. Each member does
// nothing unless the window overrides it.
class NavigatedWindow {
public:
    // The window's own handlers of the navigator's buttons, run before the navigator's step: a window vetoes the
    // save through the navigator's cancelSave().
    virtual void cmdNew_Click() {}
    virtual void cmdDelete_Click() {}
    virtual void cmdEdit_Click() {}
    virtual void cmdSave_Click() {}
    virtual void cmdClose_Click() {}
    virtual void cmdUndo_Click() {}
    // Before New empties the window for a new row, ahead of the window's own handler: false keeps what it shows.
    virtual bool mayEmptyForNew() { return true; }
    // The key of the row the navigator filled the window from (ID), after every fill.
    virtual void setShownKey(qint64 /*key*/) {}
    // Reads the window's lists that depend on the row again, after every fill and after a delete (LoadDetails).
    virtual void LoadDetails() {}
    // A save ended without writing the row (refused, or the row or the row it hangs off is gone): what the window's
    // own Opslaan handler put in for the save is taken back.
    virtual void saveNotWritten() {}
    // What a delete of the row shown takes, named as stored, one thing a line, for the question asked before it.
    virtual QStringList deletedNames() const { return {}; }

protected:
    ~NavigatedWindow() = default;
};

// A window whose grid cells are edited in place (clsEditControl).
class CellEditingWindow {
public:
    // True while a cell is edited, set by the cell editor: Esc then ends only the edit (bEdit).
    bool bEdit = false;

protected:
    ~CellEditingWindow() = default;
};

// The address card. Its typing is asked about (TypingWindow::mayLeaveTyping) before a command shows something else in
// it, before the program quits and before its close box closes it: "Ja" saves as its Opslaan button does, "Nee" lets
// it go, "Annuleren" keeps it.
class AddressCardWindow : public TypingWindow {
public:
    // Its record navigator (oNav); null before the card is bound.
    virtual const clsNavigation* navigator() const = 0;
    // The key of the address it shows (ID).
    virtual AddressKey currentKey() const = 0;
    // Binds the card to the address of that key and loads it (ID, LoadAdres); the stored address it shows already
    // stays as it is, with what the user typed on it.
    virtual void showAddress(AddressKey key) = 0;
    // Empties the card for a new address, as its navigator's New button does.
    virtual void startNewAddress() = 0;
    // Whether the user typed on it since it was last filled, emptied for a new address or saved.
    virtual bool holdsTyping() const = 0;
    // Puts the focus in the first name (TextInput(1)), where a new address is typed.
    virtual void focusFirstName() = 0;
    // Brings the tab of that key (tabAdres) to the front.
    virtual void selectTab(const QString& key) = 0;
    // Reads the list of the address's document folders again (LoadDocMap).
    virtual void reloadDocumentFolders() = 0;
    // Reads that list again and shows the first folder of exactly that name (case counts) with its documents; false
    // where the address has none.
    virtual bool showDocumentFolder(const QString& name) = 0;
    // Lists the documents of the folder of that key (LoadDocumenten).
    virtual void listDocuments(DocumentFolderKey folder) = 0;
    // Keeps its Print label button disabled while a label the list sends prints over the card (true), and lets it
    // work again after (false).
    virtual void setLabelPrinting(bool printing) = 0;
    // The lists of the rows that hang off the address, each row edited in a card of its own.
    enum class RowList { Actions, ContactLog, Persons };
    // Reads that list again after a row of it changed, with its column widths; the row of that key selected when
    // the list holds it.
    virtual void reloadRowList(RowList list, qint64 key) = 0;
    // Makes the person of that name and salutation (its text and its key) the main contact of the address of that
    // key and writes just that to the stored address, not through the card's save: Written::NotShown, and nothing
    // changes, while the card does not show that stored address; Written::Failed after the message of a failed
    // write.
    enum class Written { Yes, NotShown, Failed };
    virtual Written writeMainContact(AddressKey address, const QString& name, const QString& salutation,
                                     const QVariant& salutationKey) = 0;

protected:
    ~AddressCardWindow() = default;
};

// The selection window, whose result the windows it opens take as their source.
class SelectionResultWindow {
public:
    // The result query (sSQL_RESULT), its values bound.
    virtual BoundQuery resultQuery() const = 0;
    // The rows its result grid counted.
    virtual int resultCount() const = 0;

protected:
    ~SelectionResultWindow() = default;
};

// The menu-bar window.
class MenuBarWindow {
public:
    // Sets its width in twips (Width).
    virtual void setWidth(int twips) = 0;
    // Closes the window shown in the main window's place and hands the main window back (CloseMdiForm).
    virtual void closeMdiForm() = 0;
    // The menu icons (ilsIcons) from which the tab strips take their pictures.
    virtual const ImageList* menuIcons() const = 0;

protected:
    ~MenuBarWindow() = default;
};

// The program map.
class ProgramMapWindow {
public:
    // Builds its tree again (LoadTree), in the configured colours.
    virtual void reloadTree() = 0;

protected:
    ~ProgramMapWindow() = default;
};

// The settings dialog.
class SettingsWindow {
public:
    // Brings the page of that key (tabConfig) to the front.
    virtual void selectPage(const QString& key) = 0;

protected:
    ~SettingsWindow() = default;
};

// The live-update window.
class LiveUpdateWindow {
public:
    // Whether its update control has switched live update off (DisableLiveUpdate).
    virtual bool liveUpdateDisabled() const = 0;
    // Whether it could not reach the update description, so that start-up unloads it (g_bUnload).
    virtual bool unloadRequested() const = 0;

protected:
    ~LiveUpdateWindow() = default;
};

// A record card of one address in its preview window (rptAdres, rptAdresContacten, rptAdresActies).
class RecordCardWindow {
public:
    // Opens the card of the address with that key, the memo text printed on the cards that show a memo. False when
    // the rows cannot be read: ErrorNumber and ErrorDescription then tell why, and the window unloads itself.
    virtual bool ShowStamkaart(AddressKey ID, const QString& memo) = 0;
    virtual qlonglong ErrorNumber() const = 0;
    virtual QString ErrorDescription() const = 0;

protected:
    ~RecordCardWindow() = default;
};

// The mail window.
class MailComposerWindow {
public:
    // Fills the subject and the recipients' boxes.
    virtual void address(const QString& subject, const QString& to, const QString& toName, const QString& bcc) = 0;

protected:
    ~MailComposerWindow() = default;
};

// A window that writes or prints for the source of addresses chosen in its chooser (cmbBron).
class AddressSourceWindow {
public:
    // Chooses the source as the user would; the label dialog then reads its source and its label format again.
    virtual void chooseSource(const QString& source) = 0;

protected:
    ~AddressSourceWindow() = default;
};

// The label sheet dialog opened on one address: the window that opens it hands over the key of the address open in
// the card (0 when no card is open), which its source "Huidig adres" prints, and that source is chosen.
class LabelSheetWindow {
public:
    virtual void chooseCurrentAddress(qint64 key) = 0;

protected:
    ~LabelSheetWindow() = default;
};

// The spreadsheet export, which lists the fields of a result query.
class SpreadsheetExportWindow {
public:
    // Takes the query, its values bound, as its source and lists its fields.
    virtual void exportResult(const BoundQuery& query) = 0;

protected:
    ~SpreadsheetExportWindow() = default;
};
