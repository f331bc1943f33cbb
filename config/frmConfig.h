#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/OwnedDialog.h"
#include "framework/WindowHandovers.h"

#include <QHash>
#include <functional>
#include <memory>
#endif

class AdminPasswordBox;
class DatabasePage;
class ExtraFieldsPage;
class FieldLayoutPage;
class GeneralPage;
class PimAccountEditor;
class QFrame;
class SalutationsPage;
class TabStrip;
class TemplatesPage;
class TranslationPage;
class UsersPage;
class ZirbButton;
class clsEditControl;
class clsForm;

// The settings dialog "Instellingen": a tab strip over eight page frames, of which a user without administrator
// rights gets "Documenten (Word)", "Agenda" and "Adresboek". Modal over the main window, which it keeps disabled while
// it is loaded; the address card is closed when it loads. When it closes it hands its changes back to the main window
// (salutations and selection columns, the translation table after translation edits, the address card after
// extra-field changes, the address list) unless the program is quitting.
//
// Callers load it by name, may choose a page through SettingsWindow::selectPage (a page the user does not have
// leaves the first page), and show it modally with the main window as owner. Each page lives in a
// class of its own on its frame; the tab handler runs a page's loader each time its tab is selected.
class frmConfig : public OwnedDialog, public SettingsWindow, public CellEditingWindow {
    Q_OBJECT

public:
    explicit frmConfig(QWidget* parent = nullptr);
    ~frmConfig() override;

    void selectPage(const QString& key) override;

    // What the pages ask of the dialog and of each other.
    // The other pages' controls that show a stored setting, filled from the configuration record.
    void showSettingsOfOtherPages();
    // Enables the tab of the key, when the user has it.
    void enablePage(const QString& key, bool enabled);
    // Runs the page's loader again and shows it, as its tab does.
    void showPageAgain(const QString& key);
    // The dialog in the configuration's colours again.
    void applyColours();
    // Starts editing the translation grid's current cell, with the key typed (0 for none).
    void startTranslationEdit(int KeyAscii);
    // A new extra field is offered on this workstation's address list, which is stored, and the card is built anew
    // after.
    void takeExtraField(const QString& name);
    // A removed extra field leaves this workstation's address list, which is stored, and the card is built anew
    // after.
    void dropExtraField(const QString& name);
    // A translation was saved or a text row deleted: the translation table is read again at the hand-back.
    void markTranslationChanged();

protected:
    // Esc, "Sluiten" and the close box ask about what was typed on every page first; "Ja" saves page after page, in
    // the order of the tabs.
    QList<UnsavedTyping*> typingParts() override;
    // A page is brought to the front before "Ja" saves it, so that a refusal stands on its page.
    void showTypingPart(UnsavedTyping& part) override;
    // A translation cell being edited is stored first, as leaving it for "Sluiten" stores it (Esc ends the edit
    // alone).
    void closeEvent(QCloseEvent* event) override;
    void Form_Unload() override;

private:
    void Form_Load();
    QFrame* pageFrame(const char* name);
    // The tabs the user's rights give, in their order: an administrator's pages added or removed as the right stands
    // now; the tab selected stays selected where it stays.
    void showTabsByRights();
    void handBack();
    // Shows the page of the tab's key after running its loader; every frame is hidden first.
    void tabConfig_TabSelected(const QString& key);
    void cmdClose_Click();

    std::unique_ptr<clsForm> m_form;
    std::unique_ptr<clsEditControl> m_translationInput;
    bool m_bExtraVeldenGewijzigd = false;
    bool m_bVertalingGewijzigd = false;
    // Whether the tabs show the administrator's pages.
    bool m_tabsForAdmin = false;

    TabStrip* m_tabs = nullptr;
    ZirbButton* m_close = nullptr;

    GeneralPage* m_general = nullptr;
    TemplatesPage* m_templates = nullptr;
    SalutationsPage* m_salutations = nullptr;
    PimAccountEditor* m_pimAccount = nullptr;
    UsersPage* m_users = nullptr;
    AdminPasswordBox* m_adminPassword = nullptr;
    ExtraFieldsPage* m_extraFields = nullptr;
    TranslationPage* m_translation = nullptr;
    FieldLayoutPage* m_fieldLayout = nullptr;
    DatabasePage* m_database = nullptr;

    // What the tab handler runs first for a key; a key without one shows its page as it stands.
    QHash<QString, std::function<void()>> m_loaders;
    QHash<QString, QFrame*> m_frames;
};
