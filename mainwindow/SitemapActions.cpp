/*
 * Maps each sitemap tag to the action it starts on the loaded main window. The table is built once
 * on first use and holds lambdas made by small factories (`cardTab`, `settingsTab`, `modal`) plus
 * hand-written sequences. Many actions first close the settings window or the settings and
 * selection dialogs, let the event queue run, and only then open or switch a window. `run` looks
 * the tag up, does nothing when the tag is unknown or no main window is loaded, and turns any VB
 * error an action raises into the standard error box naming the sitemap window.
 */
#include "mainwindow/SitemapActions.h"

#include "controls/ZirbText.h"
#include "core/FileHelpers.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/SettingsOpener.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "framework/clsForm.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/frmToolbar.h"
#include "mainwindow/mdiMain.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QHash>
#include <functional>

namespace {
const QString kConfig = WindowName::frmConfig;
const QString kSelection = WindowName::frmSelectie;

using Modality = Forms::Modality;

// Loads the window and shows it, prepared first; false when no window has that name.
bool open(const QString& name, Modality modality, QWidget* owner,
          const std::function<void(QWidget*)>& prepare = nullptr) {
    QWidget* window = Forms::load(name);
    // An unknown window name shows nothing and leaves `prepare` uncalled.
    if (!window)
        return false;
    if (prepare)
        prepare(window);
    Forms::show(window, modality, owner);
    return true;
}

void closeSettings() {
    if (FormLoaded(kConfig))
        Forms::unload(kConfig);
    // Lets the pending events run, so the settings window is gone before the next window opens;
    // this happens even when no settings window was loaded.
    QCoreApplication::processEvents();
}

void closeDialogs() {
    // Both the settings and the selection window are unloaded, each only when it is loaded.
    for (const QString& name : {kConfig, kSelection})
        if (FormLoaded(name))
            Forms::unload(name);
}

void openCurrentAddress(mdiMain* main) {
    closeSettings();
    main->cmdOpenActie_Click();
}

// Only a loaded card has its tab chosen.
void selectCardTab(const QString& key) {
    // With no card loaded, choosing a tab does nothing.
    if (auto* card = Forms::loadedAs<AddressCardWindow>())
        card->selectTab(key);
}

void settingsOnTab(mdiMain* main, const QString& key) {
    openSettings(main, key);
}

// The window's source chooser on the address open in the card.
void fromCurrentAddress(QWidget* window) {
    if (auto* source = Forms::handover<AddressSourceWindow>(window))
        source->chooseSource(TranslateWord(QStringLiteral("Huidig adres")));
}

// The label dialog on the address open in the card.
void labelsOfCurrentAddress(QWidget* window) {
    if (auto* labels = Forms::handover<LabelSheetWindow>(window)) {
        const AddressCardWindow* card = Forms::loadedAs<AddressCardWindow>();
        // Without a loaded card the label dialog gets key 0.
        labels->chooseCurrentAddress(card ? card->currentKey().value : 0);
    }
}

// Refused as the list's own new command refuses, before anything closes or an empty card shows.
void newAddress(mdiMain* main) {
    // Checked before anything closes, so a refused user keeps the settings window and the card as
    // they were.
    if (!ListSupport::mayAddAddress())
        return;
    closeSettings();
    if (auto* card = Forms::loadedAs<AddressCardWindow>()) {
        // A card that refuses to leave what is being typed keeps it, and no new address starts.
        if (card->mayLeaveTyping())
            card->startNewAddress();
        return;
    }
    // With the card closed, the card opens for a new address as the list's own new command opens it.
    main->cmdNew_Click();
}

void printLabels(mdiMain* main) {
    closeDialogs();
    // Opens the card through the list's double-click when it is not loaded yet. The events that
    // follow let it appear before its tab is chosen.
    if (!FormLoaded(WindowName::frmAdres))
        main->AdresZirbFlexPager_DblClick();
    QCoreApplication::processEvents();
    selectCardTab(QStringLiteral("Adres"));
    open(WindowName::frmPrintEtiket, Modality::Modal, main, labelsOfCurrentAddress);
}

void labelEditor(mdiMain* main, const QString& name) {
    // Like `printLabels`, but the card is not opened here; its tab is chosen only when it is
    // already loaded.
    closeDialogs();
    QCoreApplication::processEvents();
    selectCardTab(QStringLiteral("Adres"));
    open(name, Modality::Modal, main);
}

void onlineUpdate() {
    // As if the user had chosen the menu's command.
    if (auto* bar = Forms::loadedAs<frmToolbar>())
        bar->MenuBar_ButtonClick(0, bar->button(QStringLiteral("UPDATE")));
}

using Action = std::function<void(mdiMain*)>;

Action cardTab(const char* key) {
    // The key is a string literal from the table below, so the captured pointer stays valid for
    // every call.
    return [key](mdiMain* main) {
        openCurrentAddress(main);
        selectCardTab(QLatin1String(key));
    };
}

Action settingsTab(const char* key) {
    return [key](mdiMain* main) { settingsOnTab(main, QLatin1String(key)); };
}

Action modal(QLatin1String name, bool owned = true) {
    // With `owned` false, the window is shown with no owner; only the reminder entry uses this.
    return [name, owned](mdiMain* main) { open(name, Modality::Modal, owned ? main : nullptr); };
}

const QHash<QString, Action>& actions() {
    // A function-local static, built on first lookup and shared by every later one. The tag names
    // do not always match the tab keys: "Instellingen_Schermindeling" opens "Veldindeling" and
    // "Instellingen_Adresboek" opens "Database".
    static const QHash<QString, Action> table = {
        {QStringLiteral("Adres_Zoeken"),
         [](mdiMain* main) {
             closeSettings();
             main->focusSearchBox();
         }},
        {QStringLiteral("Adres_Toevoegen"), newAddress},
        {QStringLiteral("Adres_AdresTab"), cardTab("Adres")},
        {QStringLiteral("Adres_MemoTab"), cardTab("Memo")},
        {QStringLiteral("Adres_SelectiesTab"), cardTab("Selecties")},
        {QStringLiteral("Adres_ContactpersonenTab"), cardTab("Contactpersonen")},
        {QStringLiteral("Adres_ContactenTab"), cardTab("Contacten")},
        {QStringLiteral("Adres_ActiesTab"), cardTab("Acties")},
        {QStringLiteral("Adres_DocumentenTab"), cardTab("Documenten")},
        {QStringLiteral("Adres_ExtraVeldenTab"), cardTab("ExtraVelden")},
        {QStringLiteral("Adres_Wordkoppeling"),
         [](mdiMain* main) {
             openCurrentAddress(main);
             selectCardTab(QStringLiteral("Adres"));
             open(WindowName::frmWord, Modality::Modal, main, fromCurrentAddress);
         }},
        {QStringLiteral("Instellingen_Algemeen"), settingsTab("Algemeen")},
        {QStringLiteral("Instellingen_Documenten"), settingsTab("Documenten")},
        {QStringLiteral("Instellingen_ExtraVelden"), settingsTab("ExtraVelden")},
        {QStringLiteral("Instellingen_Gebruikers"), settingsTab("Gebruikers")},
        {QStringLiteral("Instellingen_Vertaling"), settingsTab("Vertaling")},
        {QStringLiteral("Instellingen_Schermindeling"), settingsTab("Veldindeling")},
        {QStringLiteral("Instellingen_Adresboek"), settingsTab("Database")},
        {QStringLiteral("Etiketten_Afdrukken"), printLabels},
        {QStringLiteral("Etiketten_Etiketformaten"),
         [](mdiMain* main) { labelEditor(main, WindowName::frmEtiketFormaat); }},
        {QStringLiteral("Etiketten_Etiketindeling"),
         [](mdiMain* main) { labelEditor(main, WindowName::frmEtiketindeling); }},
        {QStringLiteral("Selecties_Exporteren"), modal(WindowName::frmSelectie)},
        {QStringLiteral("Importeren_Excel"), modal(WindowName::frmImportXLS)},
        {QStringLiteral("Importeren_Outlook"), modal(WindowName::frmImportOutlook)},
        {QStringLiteral("Agenda_Acties"),
         [](mdiMain* main) { open(WindowName::frmActielijst, Modality::Modeless, main); }},
        {QStringLiteral("Agenda_Herinneringen"), modal(WindowName::frmReminder, false)},
        {QStringLiteral("Help_Info"), modal(WindowName::frmAbout)},
        {QStringLiteral("Help_Helpbestand"), [](mdiMain*) { clsForm::OpenHelpDocument(); }},
        {QStringLiteral("Bestand_Online-update"), [](mdiMain*) { onlineUpdate(); }},
    };
    return table;
}
} // namespace

namespace SitemapActions {
void run(const QString& tag) {
    const auto it = actions().constFind(tag);
    auto* main = Forms::loadedAs<mdiMain>();
    // An unknown tag and a missing main window both end the run silently.
    if (it == actions().constEnd() || !main)
        return;
    catchVbError([&] { (*it)(main); },
                 [](long number, const QString& description) {
                     // Errors are reported in the name of the sitemap window and its double-click
                     // handler, whichever action raised them.
                     ShowErrorBox(number, description, WindowName::frmSitemap,
                                  QStringLiteral("SitemapTreeView_DblClick"));
                 });
}
} // namespace SitemapActions
