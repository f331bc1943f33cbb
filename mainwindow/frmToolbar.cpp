/*
 * Builds and runs the borderless menu-bar window. The constructor creates the menu bar, the
 * address-book label and the icon list, then Form_Load builds the entries and colours the strip.
 * CreateCommandBars makes one QAction per key with addButton, then addBar gathers those same
 * actions into drop-down menus. Every action's click goes to MenuBar_ButtonClick, which picks the
 * work by the action's object name and hands it to the main window, found afresh on each call.
 * Form_Resize keeps the bar and label as wide as the window and keeps the label clear of the
 * entries.
 */
#include "mainwindow/frmToolbar.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/SettingsOpener.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowNames.h"
#include "framework/clsForm.h"
#include "mainwindow/MenuIcons.h"
#include "mainwindow/mdiMain.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace {
// Style values for addButton: only kCheckEntry makes the action checkable, and any other value
// gives a plain entry.
constexpr int kPlainEntry = 0;
constexpr int kCheckEntry = 4;

// Null while no main window is loaded; MenuBar_ButtonClick and CloseMdiForm then return without
// doing anything.
mdiMain* toolbarMainWindow() {
    return Forms::loadedAs<mdiMain>();
}

// The text MenuBar_ButtonClick writes to a check entry's setting.
QString booleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Both the Window and Button roles take the colour so the bar's entries share it; without
// auto-fill the palette's window colour would not be painted.
void fillToolbarBackground(QWidget* widget, OleColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, vbColorToQColor(colour));
    palette.setColor(QPalette::Button, vbColorToQColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A window the menu opens modally with the main window as its owner; a name nothing registered opens nothing.
void showModalOverMain(const QString& name) {
    if (QWidget* window = Forms::load(name))
        Forms::show(window, Forms::Modality::Modal, toolbarMainWindow());
}
} // namespace

frmToolbar::frmToolbar(QWidget* parent) : QWidget(parent) {
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Tool);
    setEnabled(false);

    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setProperty("Index", 0);
    // Keeps the bar inside this strip rather than handing it to a platform-wide menu bar.
    MenuBar->setNativeMenuBar(false);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    MenuBar->setFont(tahoma);
    // The design height, or more where the font needs it: an entry is never cut off.
    const int barHeight = qMax(twipsToPixelsY(315), MenuBar->sizeHint().height());
    // The bar starts at its design width; Form_Resize stretches it to the window's width on each
    // resize.
    MenuBar->setGeometry(0, 0, twipsToPixelsX(9090), barHeight);

    lblDatabase = new QLabel(MenuBar);
    lblDatabase->setObjectName(QStringLiteral("lblDatabase"));
    lblDatabase->setAutoFillBackground(false);
    // The label is a child of the bar and lies over it, so clicks must pass through to the entries
    // beneath.
    lblDatabase->setAttribute(Qt::WA_TransparentForMouseEvents);

    ilsIcons = new ImageList(this);
    ilsIcons->setObjectName(QStringLiteral("ilsIcons"));
    // The icons must be filled before Form_Load, because addButton reads them while building the
    // entries.
    MenuIcons::fill(*ilsIcons);

    resize(twipsToPixelsX(10800), barHeight);
    // Runs last, once MenuBar, lblDatabase and ilsIcons all exist.
    Form_Load();
}

int frmToolbar::Width() const {
    return pixelsToTwipsX(width());
}

void frmToolbar::setWidth(int twips) {
    resize(twipsToPixelsX(twips), height());
}

int frmToolbar::Height() const {
    return pixelsToTwipsY(height());
}

QAction* frmToolbar::button(const QString& key) const {
    return findChild<QAction*>(key, Qt::FindDirectChildrenOnly);
}

void frmToolbar::Form_Load() {
    // While the program is quitting no entries are built, so button() then returns null for every
    // key.
    if (!g_bAfsluiten)
        CreateCommandBars();
    // The label reads the translated word, a colon and the connection's database name, or nothing
    // after the colon when there is no connection.
    lblDatabase->setText(TranslateWord(QStringLiteral("Adresboek")) + QStringLiteral(": ") +
                         (g_clsConnection ? g_clsConnection->sDB : QString()));
    lblDatabase->adjustSize();
    // Without a configuration the default palette stays.
    if (g_clsConfig) {
        fillToolbarBackground(this, OleColor(g_clsConfig->lBackColor2));
        fillToolbarBackground(MenuBar, OleColor(g_clsConfig->lBackColor2));
    }
}

QAction* frmToolbar::addButton(const QString& key, int icon, const QString& word, bool dots, int style) {
    auto* action = new QAction(this);
    action->setObjectName(key);
    // The leading '&' makes the first letter the entry's keyboard shortcut; a negative icon number
    // leaves the entry without a picture.
    action->setText(QLatin1Char('&') + TranslateWord(word) + (dots ? QStringLiteral("...") : QString()));
    if (icon >= 0)
        action->setIcon(ilsIcons->ListImage(icon));
    // The action is parented to this window and named by its key, which is how button() finds it
    // later.
    action->setCheckable(style == kCheckEntry);
    // Qt has toggled a check entry by the time it reports the click.
    connect(action, &QAction::triggered, this, [this, action] { MenuBar_ButtonClick(0, action); });
    return action;
}

// Each menu holds the existing actions looked up by key, so a check mark set on the action shows
// wherever it appears. Every caller passes an empty title.
QMenu* frmToolbar::addBar(const QString& key, const QString& title, const QStringList& buttons) {
    auto* bar = new QMenu(title, this);
    bar->setObjectName(key);
    for (const QString& name : buttons)
        bar->addAction(button(name));
    return bar;
}

void frmToolbar::CreateCommandBars() {
    // All actions must exist before any addBar call below, since addBar looks them up by key.
    addButton(QStringLiteral("EXIT"), 34, QStringLiteral("Afsluiten"), true, kPlainEntry);
    addButton(QStringLiteral("IMPORT"), 39, QStringLiteral("Import"), false, kPlainEntry);
    addButton(QStringLiteral("IMPORTXLS"), 40, QStringLiteral("Excel"), true, kPlainEntry);
    addButton(QStringLiteral("IMPORTOUTLOOK"), 36, QStringLiteral("Outlook"), true, kPlainEntry);
    addButton(QStringLiteral("UPDATE"), 33, QStringLiteral("Online-update"), true, kPlainEntry);
    addButton(QStringLiteral("MENU"), -1, QStringLiteral("Adreslijst"), false, kCheckEntry);
    addButton(QStringLiteral("STATUSBAR"), -1, QStringLiteral("Statusbar"), false, kCheckEntry);
    addButton(QStringLiteral("TOOLBAR"), -1, QStringLiteral("Werkbalk"), false, kCheckEntry);
    addButton(QStringLiteral("FILE"), -1, QStringLiteral("Bestand"), false, kPlainEntry);
    addButton(QStringLiteral("WINDOW"), -1, QStringLiteral("Beeld"), false, kPlainEntry);
    addButton(QStringLiteral("EXTRA"), -1, QStringLiteral("Extra"), false, kPlainEntry);
    addButton(QStringLiteral("HELP"), -1, QStringLiteral("Help"), false, kPlainEntry);
    addButton(QStringLiteral("HELPQUORVEL"), 30, QStringLiteral("Help-inhoud"), false, kPlainEntry);
    addButton(QStringLiteral("ABOUT"), 31, QStringLiteral("Info..."), false, kPlainEntry);
    addButton(QStringLiteral("OPTIONS"), 32, QStringLiteral("Instellingen"), false, kPlainEntry);
    addButton(QStringLiteral("SITEMAP"), -1, QStringLiteral("Programmaoverzicht"), false, kPlainEntry);
    // Check marks come from the stored settings before any click can toggle them.
    button(QStringLiteral("MENU"))->setChecked(IsTrueSetting(ShowOutcome(ReadSetting(SettingKeys::Menu()))));
    button(QStringLiteral("STATUSBAR"))->setChecked(IsTrueSetting(ShowOutcome(ReadSetting(SettingKeys::StatusBar()))));
    button(QStringLiteral("TOOLBAR"))->setChecked(IsTrueSetting(ShowOutcome(ReadSetting(SettingKeys::ToolBar()))));

    // The top-level entries in bar order; SITEMAP gets no menu, so clicking it reports a click
    // directly.
    for (const char* key : {"FILE", "WINDOW", "EXTRA", "SITEMAP", "HELP"})
        MenuBar->addAction(button(QLatin1String(key)));
    QMenu* fileMenu = addBar(QStringLiteral("FILEMENU"), QString(),
                             {QStringLiteral("UPDATE"), QStringLiteral("IMPORT"), QStringLiteral("EXIT")});
    // IMPORT sits in the File drop-down and carries its own sub-menu of the two import sources.
    button(QStringLiteral("IMPORT"))
        ->setMenu(addBar(QStringLiteral("IMPORT"), QString(),
                         {QStringLiteral("IMPORTXLS"), QStringLiteral("IMPORTOUTLOOK")}));
    button(QStringLiteral("FILE"))->setMenu(fileMenu);
    button(QStringLiteral("WINDOW"))
        ->setMenu(addBar(QStringLiteral("WINDOWMENU"), QString(),
                         {QStringLiteral("MENU"), QStringLiteral("TOOLBAR"), QStringLiteral("STATUSBAR")}));
    button(QStringLiteral("HELP"))
        ->setMenu(
            addBar(QStringLiteral("ABOUTMENU"), QString(), {QStringLiteral("HELPQUORVEL"), QStringLiteral("ABOUT")}));
    button(QStringLiteral("EXTRA"))
        ->setMenu(addBar(QStringLiteral("EXTRAMENU"), QString(), {QStringLiteral("OPTIONS")}));
}

void frmToolbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmToolbar::Form_Resize() {
    MenuBar->resize(width(), MenuBar->height());
    lblDatabase->resize(width(), lblDatabase->height());
    if (const mdiMain* main = toolbarMainWindow()) {
        // Never over the menu's entries, where a narrow window brings them together.
        int entriesEnd = 0;
        for (QAction* entry : MenuBar->actions())
            entriesEnd = qMax(entriesEnd, MenuBar->actionGeometry(entry).right() + twipsToPixelsX(120));
        // The label starts at 40% of the main window's width or 120 twips past the right edge of
        // the last entry, whichever lies further right. For example, a main window 10000 twips
        // wide gives 4000 twips, unless the entries reach beyond that. It sits a quarter of the
        // strip's height down.
        lblDatabase->move(qMax(twipsToPixelsX(main->Width() - 0.6 * main->Width()), entriesEnd), height() / 4);
    }
    // Keeps the label above its sibling widgets in the bar after the move.
    lblDatabase->raise();
}

int frmToolbar::restoredPaneWidth() const {
    // The saved width as a number, or 0 when nothing is stored.
    const double saved = NzNum(Variant(ShowOutcome(ReadSetting(SettingKeys::MainPicMenu()))), Variant(0)).toDouble();
    // For example, a window 10800 twips wide gives 2700. A saved width of 4065 wins over that, and
    // a saved 0 gives 2700.
    return int(qMax(double(Width()) / 4, saved));
}

void frmToolbar::MenuBar_ButtonClick(int Index, QAction* btn) {
    // Unused: the action itself identifies the entry. Keys with no branch below, such as FILE or
    // WINDOW, do nothing.
    Q_UNUSED(Index)
    mdiMain* main = toolbarMainWindow();
    if (!btn || !main)
        return;
    const QString key = btn->objectName();
    if (key == QLatin1String("UPDATE")) {
        main->runTimer(MainListWindow::Timer::Update);
    } else if (key == QLatin1String("EXIT")) {
        main->runTimer(MainListWindow::Timer::Quit);
    } else if (key == QLatin1String("MENU")) {
        // By the time this runs, Qt has already toggled the check mark. Unticking hides the pane
        // and sets its width to 0; ticking restores restoredPaneWidth().
        main->setPaneShown(mdiMain::Pane::List, btn->isChecked());
        main->setPaneWidth(btn->isChecked() ? restoredPaneWidth() : 0);
        ShowOutcome(WriteSetting(SettingKeys::Menu(), booleanText(btn->isChecked())));
        // Runs the main window's Mouse timer, after the pane change, so its layout is redone.
        main->runTimer(MainListWindow::Timer::Mouse);
    } else if (key == QLatin1String("STATUSBAR")) {
        main->setPaneShown(mdiMain::Pane::StatusBar, btn->isChecked());
        ShowOutcome(WriteSetting(SettingKeys::StatusBar(), booleanText(btn->isChecked())));
        main->runTimer(MainListWindow::Timer::Mouse);
    } else if (key == QLatin1String("TOOLBAR")) {
        main->setPaneShown(mdiMain::Pane::ButtonBar, btn->isChecked());
        ShowOutcome(WriteSetting(SettingKeys::ToolBar(), booleanText(btn->isChecked())));
        main->runTimer(MainListWindow::Timer::Mouse);
    } else if (key == QLatin1String("OPTIONS")) {
        // Opens the settings with the main window as their owner.
        openSettings(toolbarMainWindow());
    } else if (key == QLatin1String("IMPORTXLS")) {
        showModalOverMain(WindowName::frmImportXLS);
    } else if (key == QLatin1String("IMPORTOUTLOOK")) {
        showModalOverMain(WindowName::frmImportOutlook);
    } else if (key == QLatin1String("ABOUT")) {
        showModalOverMain(WindowName::frmAbout);
    } else if (key == QLatin1String("SITEMAP")) {
        main->ShowSiteMap();
    } else if (key == QLatin1String("HELPQUORVEL")) {
        clsForm::OpenHelpDocument();
    }
}

void frmToolbar::CloseMdiForm() {
    mdiMain* main = toolbarMainWindow();
    if (!main)
        return;
    // CloseMdiForm brings the list pane back at its restored width.
    main->showListPane();
    main->setPaneWidth(restoredPaneWidth());
    // The MENU entry is ticked to match, when it exists; it is missing while the program quits.
    if (QAction* menu = button(QStringLiteral("MENU")))
        menu->setChecked(true);
    main->runTimer(MainListWindow::Timer::Mouse);
}

#include "moc_frmToolbar.cpp"
