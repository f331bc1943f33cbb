#pragma once

#include "framework/OwnedDialog.h"
#include "framework/WindowHandovers.h"

#include <QHash>
#include <functional>
#include <memory>

class AdminPasswordBox;
class DatabasePage;
class ExtraFieldsPage;
class FieldLayoutPage;
class GeneralPage;
class QFrame;
class SalutationsPage;
class TabStrip;
class TemplatesPage;
class TranslationPage;
class UsersPage;
class ZirbButton;
class clsEditControl;
class clsForm;

// The settings dialog "Instellingen": a tab strip over seven page frames, of which a user without administrator
// rights gets "Documenten (Word)" and "Adresboek". Modal over the main window, which it keeps disabled while it is
// loaded; the address card is closed when it loads. When it closes it hands its changes back to the main window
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

    std::unique_ptr<clsForm> oForm;
    std::unique_ptr<clsEditControl> ctlInput;
    // Set by the pages: an address column was added or removed; a translation was saved or a text row deleted.
    bool m_bExtraVeldenGewijzigd = false;
    bool m_bVertalingGewijzigd = false;

    TabStrip* tabConfig = nullptr;
    QFrame* fraAlgemeen = nullptr;
    QFrame* fraDocument = nullptr;
    QFrame* fraExtraVelden = nullptr;
    QFrame* fraGebruiker = nullptr;
    QFrame* fraVertaling = nullptr;
    QFrame* fraVeldindeling = nullptr;
    QFrame* fraDatabase = nullptr;
    ZirbButton* cmdClose = nullptr;

    GeneralPage* algemeen = nullptr;
    TemplatesPage* sjablonen = nullptr;
    SalutationsPage* aanhef = nullptr;
    UsersPage* gebruikers = nullptr;
    AdminPasswordBox* wachtwoordAdmin = nullptr;
    ExtraFieldsPage* extraVelden = nullptr;
    TranslationPage* vertaling = nullptr;
    FieldLayoutPage* veldindeling = nullptr;
    DatabasePage* database = nullptr;

    // Shows the page of the tab's key after running its loader; every frame is hidden first.
    Q_INVOKABLE void tabConfig_TabSelected(const QString& key);
    void selectPage(const QString& key) override;
    Q_INVOKABLE void cmdClose_Click();

protected:
    void Form_Unload() override;

private:
    void Form_Load();
    QFrame* pageFrame(const char* name);
    void addTab(const QString& key);
    void handBack();

    // What the tab handler runs first for a key; a key without one shows its page as it stands.
    QHash<QString, std::function<void()>> m_loaders;
    QHash<QString, QFrame*> m_frames;
};
