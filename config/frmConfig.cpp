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
#include "framework/GridHelpers.h"
#include "framework/MainListWindow.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowControls.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "framework/clsEditControl.h"
#include "framework/clsForm.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ProgramLanguage.h"

#include <QFrame>
#include <QLineEdit>

namespace {
struct TabDefinition {
    const char* key;
    const char* caption;
    int image;
};
// The tabs in the order they are added; the caption is translated, the key identifies the page everywhere.
constexpr TabDefinition kTabs[] = {{"Algemeen", "Algemeen", 24},        {"Documenten", "Documenten (Word)", 0},
                                   {"ExtraVelden", "Extra velden", 35}, {"Gebruikers", "Gebruikers", 36},
                                   {"Vertaling", "Vertaling", 37},      {"Veldindeling", "Adressenlijst", 42},
                                   {"Database", "Adresboek", 38}};
} // namespace

frmConfig::frmConfig(QWidget* parent) : OwnedDialog(parent) {
    // The hand-back enables the main window itself, after its other steps, and not while the program quits.
    m_bEnableMainOnUnload = false;
    setObjectName(WindowName::frmConfig);
    setWindowTitle(QStringLiteral("Instellingen"));
    setFixedDesignSize(10875, 7125);

    tabConfig = new TabStrip(this);
    tabConfig->setObjectName(QStringLiteral("tabConfig"));
    tabConfig->setGeometry(twipsRectToPixels(0, 0, 10875, 435));
    tabConfig->useBoldCaptions(true);

    fraAlgemeen = pageFrame("fraAlgemeen");
    fraDocument = pageFrame("fraDocument");
    fraExtraVelden = pageFrame("fraExtraVelden");
    fraGebruiker = pageFrame("fraGebruiker");
    fraVertaling = pageFrame("fraVertaling");
    fraVeldindeling = pageFrame("fraVeldindeling");
    fraDatabase = pageFrame("fraDatabase");
    m_frames = {{QStringLiteral("Algemeen"), fraAlgemeen},       {QStringLiteral("Documenten"), fraDocument},
                {QStringLiteral("ExtraVelden"), fraExtraVelden}, {QStringLiteral("Gebruikers"), fraGebruiker},
                {QStringLiteral("Vertaling"), fraVertaling},     {QStringLiteral("Veldindeling"), fraVeldindeling},
                {QStringLiteral("Database"), fraDatabase}};

    algemeen = new GeneralPage(*this, fraAlgemeen);
    sjablonen = new TemplatesPage(*this, fraDocument);
    aanhef = new SalutationsPage(*this, fraDocument);
    gebruikers = new UsersPage(*this, fraGebruiker);
    wachtwoordAdmin = new AdminPasswordBox(*this, fraGebruiker);
    extraVelden = new ExtraFieldsPage(*this, fraExtraVelden);
    vertaling = new TranslationPage(*this, fraVertaling);
    veldindeling = new FieldLayoutPage(*this, fraVeldindeling);
    database = new DatabasePage(*this, fraDatabase);

    // A page's loader, when it has one, runs each time its tab is selected.
    m_loaders = {{QStringLiteral("ExtraVelden"), [this] { extraVelden->LoadExtraVelden(); }},
                 {QStringLiteral("Documenten"), [this] { aanhef->LoadAanhef(); }},
                 {QStringLiteral("Gebruikers"), [this] { gebruikers->LoadUsers(); }},
                 {QStringLiteral("Vertaling"), [this] { vertaling->LoadGridVertaling(); }},
                 {QStringLiteral("Veldindeling"), [this] { veldindeling->LoadVeldindeling(); }}};

    cmdClose = placeButton(QStringLiteral("cmdClose"), QStringLiteral("Sluiten"),
                           twipsRectToPixels(9000, 6720, 1800, 285), this);
    connect(cmdClose, &ZirbButton::Click, this, &frmConfig::cmdClose_Click);
    connect(tabConfig, &TabStrip::TabSelected, this, &frmConfig::tabConfig_TabSelected);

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
    veldindeling->bindLists();
    ctlInput = std::make_unique<clsEditControl>();
    ctlInput->SetGridEditControl(vertaling->Grid_Vertaling, vertaling->txtInput);
    connect(ctlInput.get(), &clsEditControl::Opslaan, vertaling, &TranslationPage::ctlInput_Opslaan);
    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, false, false, false);
    algemeen->showColourSamples();
    tabConfig->setImageList(MenuImageList());

    const bool admin = userMay(&clsUser::bAdmin);
    if (admin) {
        addTab(QStringLiteral("Algemeen"));
        tabConfig->selectKey(QStringLiteral("Algemeen"));
        addTab(QStringLiteral("Documenten"));
    } else {
        addTab(QStringLiteral("Documenten"));
        tabConfig->selectKey(QStringLiteral("Documenten"));
    }
    if (admin) {
        addTab(QStringLiteral("ExtraVelden"));
        addTab(QStringLiteral("Gebruikers"));
        tabConfig->setKeyEnabled(QStringLiteral("Gebruikers"), g_clsConfig && g_clsConfig->ZakelijkGebruik);
        addTab(QStringLiteral("Vertaling"));
        addTab(QStringLiteral("Veldindeling"));
    }
    addTab(QStringLiteral("Database"));

    algemeen->LoadSettings();
    veldindeling->LoadVeldindeling();
}

void frmConfig::addTab(const QString& key) {
    for (const TabDefinition& tab : kTabs) {
        if (key == QLatin1String(tab.key))
            tabConfig->addKeyedTab(key, TranslateWord(QLatin1String(tab.caption)), tab.image);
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

void frmConfig::Form_Unload() {
    if (!g_bAfsluiten)
        handBack();
    ctlInput.reset();
    oForm.reset();
}

void frmConfig::handBack() {
    SaveGridLayout(*vertaling->Grid_Vertaling);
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
    tabConfig->selectKey(key);
}

#include "moc_frmConfig.cpp"
