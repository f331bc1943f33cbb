#include "mainwindow/SitemapActions.h"

#include "controls/ZirbText.h"
#include "core/ByName.h"
#include "core/FileHelpers.h"
#include "core/Forms.h"
#include "core/WindowHelpers.h"
#include "core/mdlText.h"
#include "framework/clsForm.h"
#include "mainwindow/TabByKey.h"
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
const QString kSitemapActionsCard = QStringLiteral("frmAdres");
const QString kConfig = QStringLiteral("frmConfig");
const QString kSelection = QStringLiteral("frmSelectie");

using Modality = Forms::Modality;

// Loads the window and shows it, prepared first; false when no window has that name.
bool open(const QString& name, Modality modality, QWidget* owner,
          const std::function<void(QWidget*)>& prepare = nullptr) {
    QWidget* window = Forms::load(name);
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
    QCoreApplication::processEvents();
}

void closeDialogs() {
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
    if (QWidget* card = FormLoaded(kSitemapActionsCard) ? Forms::find(kSitemapActionsCard) : nullptr)
        SelectTabByKey(ByName::child(card, QStringLiteral("tabAdres")), key);
}

void settingsOnTab(mdiMain* main, const QString& key) {
    open(kConfig, Modality::Modal, main,
         [&key](QWidget* config) { SelectTabByKey(ByName::child(config, QStringLiteral("tabConfig")), key); });
}

// The window's source chooser on the address open in the card.
void fromCurrentAddress(QWidget* window) {
    ControlText::write(qobject_cast<QWidget*>(ByName::child(window, QStringLiteral("cmbBron"))),
                       TranslateWord(QStringLiteral("Huidig adres")));
}

void newAddress(mdiMain* main) {
    closeSettings();
    if (QWidget* card = FormLoaded(kSitemapActionsCard) ? Forms::find(kSitemapActionsCard) : nullptr) {
        ByName::call(ByName::get(card, "oNav").value<QObject*>(), "cmdNew_Click");
        return;
    }
    // With the card closed, the card opens for a new address as the list's own new command opens it.
    main->cmdNew_Click();
}

void printLabels(mdiMain* main) {
    closeDialogs();
    if (!FormLoaded(kSitemapActionsCard))
        main->AdresZirbFlexPager_DblClick();
    QCoreApplication::processEvents();
    selectCardTab(QStringLiteral("Adres"));
    open(QStringLiteral("frmPrintEtiket"), Modality::Modal, main, [](QWidget* window) {
        fromCurrentAddress(window);
        ByName::call(window, "cmbBron_Changed");
        ByName::call(window, "cmbEtiketformaat_Changed");
    });
}

void labelEditor(mdiMain* main, const QString& name) {
    closeDialogs();
    QCoreApplication::processEvents();
    selectCardTab(QStringLiteral("Adres"));
    open(name, Modality::Modal, main);
}

void onlineUpdate() {
    // As if the user had chosen the menu's command.
    if (auto* bar = qobject_cast<frmToolbar*>(Forms::find(QStringLiteral("frmToolbar"))))
        bar->MenuBar_ButtonClick(0, bar->button(QStringLiteral("UPDATE")));
}

using Action = std::function<void(mdiMain*)>;

Action cardTab(const char* key) {
    return [key](mdiMain* main) {
        openCurrentAddress(main);
        selectCardTab(QLatin1String(key));
    };
}

Action settingsTab(const char* key) {
    return [key](mdiMain* main) { settingsOnTab(main, QLatin1String(key)); };
}

Action modal(const char* name, bool owned = true) {
    return [name, owned](mdiMain* main) { open(QLatin1String(name), Modality::Modal, owned ? main : nullptr); };
}

const QHash<QString, Action>& actions() {
    static const QHash<QString, Action> table = {
        {QStringLiteral("Adres_Zoeken"),
         [](mdiMain* main) {
             closeSettings();
             // Hidden while the list's current column is a check-mark column: then nothing gets the focus.
             if (!main->txtFilter->isHidden())
                 main->txtFilter->setFocus();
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
             open(QStringLiteral("frmWord"), Modality::Modal, main, fromCurrentAddress);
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
         [](mdiMain* main) { labelEditor(main, QStringLiteral("frmEtiketFormaat")); }},
        {QStringLiteral("Etiketten_Etiketindeling"),
         [](mdiMain* main) { labelEditor(main, QStringLiteral("frmEtiketindeling")); }},
        {QStringLiteral("Selecties_Exporteren"), modal("frmSelectie")},
        {QStringLiteral("Importeren_Excel"), modal("frmImportXLS")},
        {QStringLiteral("Importeren_Outlook"), modal("frmImportOutlook")},
        {QStringLiteral("Agenda_Acties"),
         [](mdiMain* main) { open(QStringLiteral("frmActielijst"), Modality::Modeless, main); }},
        {QStringLiteral("Agenda_Herinneringen"), modal("frmReminder", false)},
        {QStringLiteral("Help_Info"), modal("frmAbout")},
        {QStringLiteral("Help_Helpbestand"),
         [](mdiMain*) {
             // Without the help document nothing happens and nothing is said.
             if (FileExists(clsForm::helpDocument()))
                 OpenWithDesktop(clsForm::helpDocument());
         }},
        {QStringLiteral("Bestand_Online-update"), [](mdiMain*) { onlineUpdate(); }},
    };
    return table;
}
} // namespace

namespace SitemapActions {
void run(const QString& tag) {
    const auto it = actions().constFind(tag);
    auto* main = qobject_cast<mdiMain*>(Forms::find(QStringLiteral("mdiMain")));
    if (it == actions().constEnd() || !main)
        return;
    catchVbError([&] { (*it)(main); },
                 [](long number, const QString& description) {
                     ShowErrorBox(number, description, QStringLiteral("frmSitemap"),
                                  QStringLiteral("SitemapTreeView_DblClick"));
                 });
}
} // namespace SitemapActions
