#include "config/frmConfig.h"

#include "config/AdminPasswordBox.h"
#include "config/DatabasePage.h"
#include "config/ExtraFieldsPage.h"
#include "config/FieldLayoutPage.h"
#include "config/GeneralPage.h"
#include "config/SalutationsPage.h"
#include "config/TemplatesPage.h"
#include "config/TranslationPage.h"
#include "config/UsersPage.h"
#include "controls/ZirbButton.h"
#include "core/Globals.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/RightsWatch.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowControls.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "framework/clsEditControl.h"
#include "framework/clsForm.h"
#include "office/PimAccountEditor.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ProgramLanguage.h"

#include <QCloseEvent>
#include <QFrame>

namespace {
struct TabDefinition {
    const char* key;
    const char* caption;
    int image;
    bool everyUser; // else an administrator's page
};
// The tabs in their order; the caption is translated, the key identifies the page everywhere. The page "Agenda" is
// every user's own account: the settings store and the keyring are the user's.
constexpr TabDefinition kTabs[] = {{"Algemeen", "Algemeen", 24, false},
                                   {"Documenten", "Documenten (Word)", 0, true},
                                   {"Agenda", "Agenda", 28, true},
                                   {"ExtraVelden", "Extra velden", 35, false},
                                   {"Gebruikers", "Gebruikers", 36, false},
                                   {"Vertaling", "Vertaling", 37, false},
                                   {"Veldindeling", "Adressenlijst", 42, false},
                                   {"Database", "Adresboek", 38, true}};
} // namespace

frmConfig::frmConfig(QWidget* parent) : OwnedDialog(parent) {
    // The hand-back enables the main window itself, after its other steps, and not while the program quits.
    m_bEnableMainOnUnload = false;
    setObjectName(WindowName::frmConfig);
    setWindowTitle(QStringLiteral("Instellingen"));
    setFixedDesignSize(10875, 7125);

    m_tabs = new TabStrip(this);
    m_tabs->setObjectName(QStringLiteral("tabConfig"));
    m_tabs->setGeometry(twipsRectToPixels(0, 0, 10875, 435));
    m_tabs->useBoldCaptions(true);

    QFrame* fraAlgemeen = pageFrame("fraAlgemeen");
    QFrame* fraDocument = pageFrame("fraDocument");
    QFrame* fraAgenda = pageFrame("fraAgenda");
    QFrame* fraExtraVelden = pageFrame("fraExtraVelden");
    QFrame* fraGebruiker = pageFrame("fraGebruiker");
    QFrame* fraVertaling = pageFrame("fraVertaling");
    QFrame* fraVeldindeling = pageFrame("fraVeldindeling");
    QFrame* fraDatabase = pageFrame("fraDatabase");
    m_frames = {{QStringLiteral("Algemeen"), fraAlgemeen},
                {QStringLiteral("Documenten"), fraDocument},
                {QStringLiteral("Agenda"), fraAgenda},
                {QStringLiteral("ExtraVelden"), fraExtraVelden},
                {QStringLiteral("Gebruikers"), fraGebruiker},
                {QStringLiteral("Vertaling"), fraVertaling},
                {QStringLiteral("Veldindeling"), fraVeldindeling},
                {QStringLiteral("Database"), fraDatabase}};

    m_general = new GeneralPage(*this, fraAlgemeen);
    m_templates = new TemplatesPage(*this, fraDocument);
    m_salutations = new SalutationsPage(*this, fraDocument);
    m_pimAccount = new PimAccountEditor(fraAgenda);
    m_users = new UsersPage(*this, fraGebruiker);
    m_adminPassword = new AdminPasswordBox(*this, fraGebruiker);
    m_extraFields = new ExtraFieldsPage(*this, fraExtraVelden);
    m_translation = new TranslationPage(*this, fraVertaling);
    m_fieldLayout = new FieldLayoutPage(*this, fraVeldindeling);
    m_database = new DatabasePage(*this, fraDatabase);

    // A page's loader, when it has one, runs each time its tab is selected; what was typed on a page stays.
    m_loaders = {{QStringLiteral("ExtraVelden"), [this] { m_extraFields->LoadExtraVelden(); }},
                 {QStringLiteral("Documenten"), [this] { m_salutations->LoadAanhef(); }},
                 {QStringLiteral("Agenda"),
                  [this] {
                      if (!m_pimAccount->holdsTyping())
                          m_pimAccount->showStored();
                  }},
                 {QStringLiteral("Gebruikers"), [this] { m_users->LoadUsers(); }},
                 {QStringLiteral("Vertaling"), [this] { m_translation->LoadGridVertaling(); }},
                 {QStringLiteral("Veldindeling"), [this] {
                      if (!m_fieldLayout->holdsTyping())
                          m_fieldLayout->LoadVeldindeling();
                  }}};

    m_close = placeButton(QStringLiteral("cmdClose"), QStringLiteral("Sluiten"),
                          twipsRectToPixels(9000, 6720, 1800, 285), this);
    connect(m_close, &ZirbButton::Click, this, &frmConfig::cmdClose_Click);
    connect(m_tabs, &TabStrip::TabSelected, this, &frmConfig::tabConfig_TabSelected);

    Form_Load();
}

frmConfig::~frmConfig() = default;

QFrame* frmConfig::pageFrame(const char* name) {
    auto* frame = new QFrame(this);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(twipsRectToPixels(120, 540, 10635, 6015));
    frame->hide();
    return frame;
}

// The main window was disabled as the window loaded (OwnedDialog); the card closes now, so that it is built anew
// with what changed here when it is next opened.
void frmConfig::Form_Load() {
    Forms::unload(WindowName::frmAdres);
    m_fieldLayout->bindLists();
    m_translationInput = std::make_unique<clsEditControl>();
    m_translation->attachEditor(*m_translationInput);
    m_form = std::make_unique<clsForm>();
    m_form->SetForm(this, false, false, false, false);
    m_general->showColourSamples();
    m_tabs->setImageList(MenuImageList());

    // The tabs are built for the rights as they stand; the watch tells of every change from there.
    RightsWatch::instance().compare();
    showTabsByRights();
    m_tabs->selectKey(m_tabs->keyAt(0));

    m_general->LoadSettings();
    m_fieldLayout->LoadVeldindeling();
    // An administrator made or unmade on another workstation gets or loses the administrator's pages at once.
    connect(&RightsWatch::instance(), &RightsWatch::changed, this, [this] {
        if (userMay(&clsUser::bAdmin) == m_tabsForAdmin)
            return;
        const QString shown = m_tabs->selectedKey();
        showTabsByRights();
        // A page gone with the right makes way for the first page left; a page kept stays as it was typed.
        if (m_tabs->indexOfKey(shown) < 0)
            m_tabs->selectKey(m_tabs->keyAt(0));
    });
}

void frmConfig::showTabsByRights() {
    m_tabsForAdmin = userMay(&clsUser::bAdmin);
    int place = 0;
    for (const TabDefinition& tab : kTabs) {
        const QString key = QLatin1String(tab.key);
        if (m_tabsForAdmin || tab.everyUser) {
            if (m_tabs->indexOfKey(key) < 0) {
                m_tabs->insertKeyedTab(place, key, TranslateWord(QLatin1String(tab.caption)), tab.image);
                // The users page is for business use only; the general page enables it when that is chosen.
                if (key == QLatin1String("Gebruikers"))
                    m_tabs->setKeyEnabled(key, g_clsConfig && g_clsConfig->ZakelijkGebruik);
            }
            ++place;
        } else {
            m_tabs->removeKey(key);
        }
    }
}

void frmConfig::tabConfig_TabSelected(const QString& key) {
    for (QFrame* frame : std::as_const(m_frames))
        frame->hide();
    if (const std::function<void()> loader = m_loaders.value(key))
        loader();
    if (QFrame* frame = m_frames.value(key))
        frame->show();
}

void frmConfig::cmdClose_Click() {
    Forms::unload(this);
}

QList<UnsavedTyping*> frmConfig::typingParts() {
    return {m_general, m_salutations,   m_pimAccount,  m_extraFields,
            m_users,   m_adminPassword, m_translation, m_fieldLayout};
}

void frmConfig::showTypingPart(UnsavedTyping& part) {
    const QList<std::pair<UnsavedTyping*, const char*>> pages = {
        {m_general, "Algemeen"},        {m_salutations, "Documenten"},  {m_pimAccount, "Agenda"},
        {m_extraFields, "ExtraVelden"}, {m_users, "Gebruikers"},        {m_adminPassword, "Gebruikers"},
        {m_translation, "Vertaling"},   {m_fieldLayout, "Veldindeling"}};
    for (const auto& [page, key] : pages)
        if (page == &part && m_tabs->selectedKey() != QLatin1String(key))
            m_tabs->selectKey(QLatin1String(key));
}

void frmConfig::closeEvent(QCloseEvent* event) {
    if (m_translationInput && m_translationInput->holdsEdit())
        m_translationInput->CommitEdit();
    OwnedDialog::closeEvent(event);
}

void frmConfig::Form_Unload() {
    if (!g_bAfsluiten)
        handBack();
    m_translationInput.reset();
    m_form.reset();
}

void frmConfig::handBack() {
    m_translation->saveGridLayout();
    ShowOutcome(Load_Aanhef_Selecties());
    if (auto* bar = Forms::loadedAs<MenuBarWindow>())
        bar->closeMdiForm();
    if (m_bExtraVeldenGewijzigd)
        Forms::unload(WindowName::frmAdres);
    // A translation table that cannot be read again shows its own error box and keeps the old one; the rest of the
    // hand-back still runs, so that the main window comes back with its list read again.
    if (m_bVertalingGewijzigd && g_clsConfig)
        ShowOutcome(g_clsConfig->LoadVertaling());
    QWidget* main = Forms::load(WindowName::mdiMain);
    if (!main)
        return;
    main->setEnabled(true);
    if (auto* list = Forms::handover<MainListWindow>(main))
        list->reloadListFromTop();
}

void frmConfig::selectPage(const QString& key) {
    m_tabs->selectKey(key);
}

void frmConfig::showSettingsOfOtherPages() {
    m_extraFields->fillFieldTypes();
    m_templates->showStoredFolders();
    m_translation->showLanguages();
    m_database->showAddressBook();
}

void frmConfig::enablePage(const QString& key, bool enabled) {
    if (m_tabs->indexOfKey(key) >= 0)
        m_tabs->setKeyEnabled(key, enabled);
}

void frmConfig::showPageAgain(const QString& key) {
    tabConfig_TabSelected(key);
}

void frmConfig::applyColours() {
    m_form->SetForm(this, false, false, true, false);
}

void frmConfig::startTranslationEdit(int KeyAscii) {
    if (m_translationInput)
        m_translationInput->StartEdit(KeyAscii);
}

void frmConfig::takeExtraField(const QString& name) {
    m_fieldLayout->offerField(name);
    m_bExtraVeldenGewijzigd = true;
}

void frmConfig::dropExtraField(const QString& name) {
    m_fieldLayout->dropField(name);
    m_bExtraVeldenGewijzigd = true;
}

void frmConfig::markTranslationChanged() {
    m_bVertalingGewijzigd = true;
}

#include "moc_frmConfig.cpp"
