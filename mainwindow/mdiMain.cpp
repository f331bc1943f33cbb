#include "mainwindow/mdiMain.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/KeptTyping.h"
#include "framework/RightsWatch.h"
#include "framework/ShowOutcome.h"
#include "framework/UnsavedTyping.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "framework/clsGradientWindow.h"
#include "framework/mdlMain.h"
#include "framework/mdlMouse.h"
#include "mainwindow/AddressCardOpener.h"
#include "mainwindow/AddressDetails.h"
#include "mainwindow/AddressList.h"
#include "mainwindow/AddressListPane.h"
#include "mainwindow/AddressListWidths.h"
#include "mainwindow/AddressMarks.h"
#include "mainwindow/ButtonBar.h"
#include "mainwindow/DueReminders.h"
#include "mainwindow/FilterRules.h"
#include "mainwindow/KeyboardInUse.h"
#include "mainwindow/MenuIcons.h"
#include "mainwindow/PaneSplitter.h"
#include "mainwindow/ProgramVersion.h"
#include "mainwindow/SitemapPlacement.h"
#include "mainwindow/frmSitemap.h"
#include "mainwindow/frmToolbar.h"
#include "platform/ui/AlignedArea.h"
#include "platform/ui/CloseReason.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbTimer.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/Clock.h"
#include "platform/vb/ProgramText.h"
#include "platform/vb/VbFormat.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextEdit>

namespace {
const QString kMenuBarWindow = WindowName::frmToolbar;
const QString kSitemap = WindowName::frmSitemap;

// Design values, in twips.
constexpr int kSplitterWidth = 60;
constexpr int kButtonBarHeight = 375;
// The layout follower waits this long after the window's last size change, for a border drag run by the
// window manager.
constexpr int kResizeQuietMs = 50;

void fillBackground(QWidget* widget, OleColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, vbColorToQColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

mdiMain::mdiMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(WindowName::mdiMain);
    setAttribute(Qt::WA_DeleteOnClose);
    tTimerMouse = makeTimer("tTimerMouse", 50);
    TimerCalendar = makeTimer("TimerCalendar", 60000);
    TimerUpdate = makeTimer("TimerUpdate", 250);
    TimerQuit = makeTimer("TimerQuit", 250);
    connect(tTimerMouse, &QTimer::timeout, this, &mdiMain::tTimerMouse_Timer);
    connect(TimerCalendar, &QTimer::timeout, this, &mdiMain::TimerCalendar_Timer);
    connect(TimerUpdate, &QTimer::timeout, this, &mdiMain::TimerUpdate_Timer);
    connect(TimerQuit, &QTimer::timeout, this, &mdiMain::TimerQuit_Timer);

    buildPanes();
    m_buttonBar = new ButtonBar(this, picToolbar);
    buildStatusBar();
    // Its window on the screen first, so that the frame is known when the window is placed by its frame.
    winId();
    WindowPlacement::setFrame(this, QRect(60, 450, 12450, 8190));
    m_keyboard = new KeyboardInUse(this);
    MDIForm_Load();
    // Rights changed here or on another workstation show on the buttons and menus at once.
    connect(&RightsWatch::instance(), &RightsWatch::changed, this, &mdiMain::applyUserRights);
}

// The helpers that watch the window's controls stop first: the controls' teardown still sends focus and mouse
// events, which must not reach a helper while the window around it is no longer whole.
mdiMain::~mdiMain() {
    delete m_rules;
    delete m_details;
}

VbTimer* mdiMain::makeTimer(const char* name, int interval) {
    auto* timer = new VbTimer(this);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    return timer;
}

void mdiMain::buildPanes() {
    m_area = new AlignedArea(this);
    setCentralWidget(m_area);

    picShortcuts = new QWidget(m_area);
    picShortcuts->setObjectName(QStringLiteral("picShortcuts"));
    picShortcuts->resize(0, twipsToPixelsY(315));
    picToolbar = new QWidget(m_area);
    picToolbar->setObjectName(QStringLiteral("picToolbar"));
    picToolbar->resize(0, twipsToPixelsY(kButtonBarHeight));
    picMenu = new QWidget(m_area);
    picMenu->setObjectName(QStringLiteral("picMenu"));
    buildAddressList();

    fraHorSplit = new PaneSplitter(picMenu);
    fraHorSplit->setObjectName(QStringLiteral("fraHorSplit"));
    connect(fraHorSplit, &PaneSplitter::MouseDown, this, &mdiMain::fraHorSplit_MouseDown);
    connect(fraHorSplit, &PaneSplitter::MouseMove, this, &mdiMain::fraHorSplit_MouseMove);
    connect(fraHorSplit, &PaneSplitter::MouseUp, this, &mdiMain::fraHorSplit_MouseUp);

    // The button bar spans the whole width below the list pane.
    m_area->addPane(picShortcuts, AlignedArea::Edge::Top);
    m_area->addPane(picToolbar, AlignedArea::Edge::Bottom);
    m_area->addPane(picMenu, AlignedArea::Edge::Left);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->hide();
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->hide();
}

void mdiMain::buildStatusBar() {
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    setStatusBar(StatusBar);
    for (int number = 1; number <= 4; ++number) {
        auto* panel = new QLabel(StatusBar);
        panel->setObjectName(QStringLiteral("Panels"));
        panel->setProperty("Index", number);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        m_panels.append(panel);
    }
    StatusBar->addWidget(m_panels[0]);
    StatusBar->addWidget(m_panels[1], 1);
    StatusBar->addPermanentWidget(m_panels[2]);
    StatusBar->addPermanentWidget(m_panels[3]);
}

void mdiMain::buildAddressList() {
    // The controls in their design order, which is the keyboard's order through the pane: the grid, the detail panel,
    // the search and the rules, and the buttons under them.
    m_list = new AddressList(this, picMenu);
    m_details = new AddressDetails(this, picMenu);
    m_rules = new FilterRules(this, picMenu, *m_list);
    m_list->addButtons();
    m_list->filterBy(*m_rules);
    m_marks = new AddressMarks(this, *m_list);
    m_card = new AddressCardOpener(this, *m_list);
    connect(m_list, &AddressList::currentAddressShown, m_details, &AddressDetails::show);
    connect(m_list, &AddressList::listStatusChanged, this, &mdiMain::showListStatus);
    connect(m_list, &AddressList::openAsked, m_card, &AddressCardOpener::openOrNew);
    connect(m_list, &AddressList::newAddressAsked, m_card, &AddressCardOpener::newAddress);
    connect(m_list, &AddressList::openClicked, m_card, &AddressCardOpener::cmdOpenActie_Click);
    connect(m_list, &AddressList::newClicked, m_card, &AddressCardOpener::cmdNew_Click);
    connect(m_list, &AddressList::labelClicked, m_card, &AddressCardOpener::cmdPrintLabel_Click);
    connect(m_list, &AddressList::markAsked, m_marks, &AddressMarks::toggle);
    connect(m_list, &AddressList::menuAsked, m_marks, &AddressMarks::popup);
}

// ---- Set-up, activation and close ----

void mdiMain::MDIForm_Load() {
    SetColorMDIMain();
    mdlMouse::Hook(this);
    setWindowIcon(MenuIcons::programIcon());
    applyStoredPlacement();
    if (clientWidth() - kSplitterWidth > 0)
        setPaneWidth(clientWidth() - kSplitterWidth);
    // The first use of the menu-bar window loads it; its load builds the menu with its check marks.
    auto* bar = qobject_cast<frmToolbar*>(Forms::load(kMenuBarWindow));
    QAction* menu = bar ? bar->button(QStringLiteral("MENU")) : nullptr;
    if (menu && menu->isChecked() && paneWidth() < 16)
        setPaneWidth(4065);
    m_list->setSortOrder(ShowOutcome(ReadSetting(SettingKeys::MainOrderBy())));
    m_list->setSubject(QStringLiteral("Adressen"));
    LoadGridResult();
    picToolbar->setVisible(IsTrueSetting(ShowOutcome(ReadSetting(SettingKeys::ToolBar()))));
    StatusBar->setVisible(IsTrueSetting(ShowOutcome(ReadSetting(SettingKeys::StatusBar()))));
    setStatusPanels();
    setWindowTitle(QStringLiteral("Quorvel 3.0 Pro"));
    TranslateForm(this);
    m_rules->setCaptionsBold(!(g_clsConfig && g_clsConfig->bFontBold));
    applyUserRights();
}

void mdiMain::applyStoredPlacement() {
    const QString stored = ShowOutcome(ReadSetting(SettingKeys::MainWindow()));
    if (stored.isEmpty())
        return;
    // A placement that cannot be read leaves the design placement, as an empty one does.
    if (const std::optional<QRect> placement = WindowPlacement::fromText(stored))
        WindowPlacement::apply(this, *placement);
}

void mdiMain::setStatusPanels() {
    m_panels[3]->setText(Vb::Format(QDateTime(Clock::today(), QTime()), QStringLiteral("dd-mm-yyyy")));
    m_panels[3]->setToolTip(TranslateWord(QStringLiteral("Datum van vandaag")));
    m_panels[2]->setText(g_clsUser ? g_clsUser->Gebruikersnaam : QString());
    m_panels[2]->setToolTip(TranslateWord(QStringLiteral("Gebruiker")));
    m_panels[0]->setText(TranslateWord(QStringLiteral("Versie:")) + QLatin1Char(' ') + ProgramVersion::number() +
                         QStringLiteral("  ") + ProgramVersion::releaseDate());
    m_panels[0]->setToolTip(TranslateWord(QStringLiteral("Versie programma")));
    showListStatus(QString());
}

void mdiMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The first activation lets events run, in which windows may close for good (a close request from the
    // session): it runs after the desktop's activation is over, which still holds on to the windows it activates.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QMetaObject::invokeMethod(this, &mdiMain::MDIForm_Activate, Qt::QueuedConnection);
}

// A desktop without a window manager activates no window by itself: the first activation's work would wait for the
// user's first click, and the card and the map would then open over the window that click opens.
void mdiMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (g_bFirstActivate && !event->spontaneous())
        QMetaObject::invokeMethod(this, &mdiMain::MDIForm_Activate, Qt::QueuedConnection);
}

void mdiMain::MDIForm_Activate() {
    if (!g_bFirstActivate)
        return;
    g_bFirstActivate = false;
    if (frmToolbar* bar = menuBarWindow())
        bar->setEnabled(true);
    ShowSiteMap();
    // A close request from the session may end the program while events run here: then nothing is left to do.
    const QPointer<mdiMain> self(this);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (!self || g_bAfsluiten)
        return;
    if (!FormLoaded(WindowName::frmAdres))
        OpenOrNewAddress();
    activateWindow();
    m_rules->focusSearchBox();
    TimerCalendar_Timer();
    TimerCalendar->setEnabled(true);
}

void mdiMain::closeEvent(QCloseEvent* event) {
    if (MDIForm_QueryUnload(int(unloadModeOf(this))))
        event->accept();
    else
        event->ignore();
}

bool mdiMain::MDIForm_QueryUnload(int UnloadMode) {
    // Only the user's own close asks whether to quit; the quit timer and the end of the desktop session close at once.
    if (UnloadMode == int(UnloadMode::ControlMenu) &&
        MsgBox(g_sMsgAfsluiten, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) != Vb::Yes)
        return false;
    // Every road asks each window about its typing before anything closes: a window the user keeps keeps the whole
    // program as it was.
    if (!g_bAfsluiten) {
        if (!askEveryWindowAboutTyping())
            return false;
        // Every answer given: nothing typed is left that the next start should tell.
        KeptTyping::forget();
    }
    mdlMouse::UnHook(this);
    saveSettings();
    if (!g_bAfsluiten) {
        // The shut-down releases the shared connection: the list lets go of it first.
        m_list->releaseConnection();
        QuitApplication();
    }
    // An owned window gets no close of its own when its owner goes; the map only closes (and saves its place) now
    // that the program is quitting.
    Forms::unload(kSitemap);
    Forms::unload(kMenuBarWindow);
    return true;
}

void mdiMain::saveSettings() {
    m_list->saveWidths();
    ShowOutcome(WriteSetting(SettingKeys::MainOrderBy(), m_list->sortOrder()));
    savePlacement();
}

void mdiMain::savePlacement() {
    // The normal place and size, also when the window is closed minimised or maximised.
    ShowOutcome(WriteSetting(SettingKeys::MainWindow(), WindowPlacement::text(WindowPlacement::normalTwips(this))));
    ShowOutcome(WriteSetting(SettingKeys::MainPicMenu(), QString::number(paneWidth())));
}

// ---- Layout and colours ----

void mdiMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    m_lastResize.start();
    MDIForm_Resize();
}

void mdiMain::MDIForm_Resize() {
    if (!(windowState() & Qt::WindowMinimized))
        tTimerMouse->setEnabled(true);
}

void mdiMain::ResizeControls() {
    // The list laid out anew keeps its current address: no row changed, so the open card has nothing to follow, and
    // loading the same address again would lose what the user typed on it.
    const QString current = m_list->rowIndex();
    const bool following = m_list->followingRow();
    // Every button of the bar and of the list pane shows whole, at any width the window can take: the window is
    // never narrower than they need, and the bar takes the rows its buttons need at this width.
    setMinimumWidth(qMax(m_buttonBar->narrowest(),
                         twipsToPixelsX(AddressListPane::narrowestPane(m_rules->narrowest()) + kSplitterWidth)));
    if (const int barHeight = m_buttonBar->layOut(picToolbar->width()); barHeight != picToolbar->height())
        picToolbar->resize(picToolbar->width(), barHeight);
    if (frmToolbar* bar = menuBarWindow())
        picShortcuts->resize(picShortcuts->width(), bar->height());
    fraHorSplit->resize(twipsToPixelsX(kSplitterWidth), picMenu->height());
    setPaneWidth(clientWidth() - kSplitterWidth);
    const int pane = paneWidth();
    const AddressListPane::Places places = AddressListPane::forWidth(pane, m_rules->narrowest());
    m_details->place(AddressListPane::Margin, places.detailWidth);
    m_rules->place(places.shift, places.rulesLeft, places.rulesWidth);

    const int splitter = pixelsToTwipsX(fraHorSplit->width());
    if (pane - splitter > 0)
        fraHorSplit->move(twipsToPixelsX(pane - splitter), fraHorSplit->y());
    m_list->place(pane, pixelsToTwipsY(picMenu->height()), splitter);

    fraHorSplit->move(fraHorSplit->x(), 0);
    fraHorSplit->raise();
    if (g_clsConfig) {
        fillBackground(fraHorSplit, OleColor(g_clsConfig->lBackColor2));
        if (g_clsConfig->g_bNtBased) {
            for (QWidget* pane : {picShortcuts, picMenu}) {
                clsGradientWindow painter;
                painter.setGradientColor2(OleColor(g_clsConfig->lBackColor2));
                painter.setGradientColor1(OleColor(g_clsConfig->lBackColor));
                painter.SetGradient(pane, nullptr);
                painter.DrawGradient();
            }
        }
    }
    if (!following && m_list->rowIndex() == current)
        m_list->stopFollowingRow();
}

void mdiMain::SetColorMDIMain() {
    if (!g_clsConfig)
        return;
    const OleColor colour = OleColor(g_clsConfig->lBackColor);
    for (QWidget* widget : {static_cast<QWidget*>(this), picShortcuts, picToolbar, picMenu})
        fillBackground(widget, colour);
    fillBackground(fraHorSplit, OleColor(g_clsConfig->lBackColor2));
    for (QWidget* control : controlsInOrder(this)) {
        if (auto* button = qobject_cast<ZirbButton*>(control)) {
            button->setGradientColor1(colour);
            button->setGradientColor2(0xFFFFFF);
            button->setBorderColor(colour);
            button->DisableState();
        } else if (auto* pager = qobject_cast<ZirbFlexPager*>(control)) {
            pager->setStripeColor(colour);
            pager->grid()->setBackColorFixed(vbColorToQColor(colour));
        }
    }
}

int mdiMain::clientWidth() const {
    return pixelsToTwipsX(width());
}

int mdiMain::paneWidth() const {
    return pixelsToTwipsX(picMenu->width());
}

void mdiMain::setPaneWidth(int twips) {
    picMenu->resize(qMax(0, twipsToPixelsX(twips)), picMenu->height());
    // A window not yet shown hears nothing of its panes' sizes: lay them out now.
    m_area->arrange();
}

void mdiMain::setPaneShown(Pane pane, bool shown) {
    switch (pane) {
    case Pane::List:
        picMenu->setVisible(shown);
        break;
    case Pane::StatusBar:
        StatusBar->setVisible(shown);
        break;
    case Pane::ButtonBar:
        picToolbar->setVisible(shown);
        break;
    }
}

void mdiMain::focusSearchBox() {
    if (!m_rules->searchBoxShown())
        return;
    // The keyboard goes with the focus only in the active window, and another one (the program map) may be active.
    activateWindow();
    m_rules->focusSearchBox();
}

frmToolbar* mdiMain::menuBarWindow() const {
    return Forms::loadedAs<frmToolbar>();
}

// ---- The frame in twips ----

using WindowPlacement::frameTwips;

int mdiMain::Left() const {
    return frameTwips(this).x();
}

void mdiMain::setLeft(int twips) {
    QRect frame = frameTwips(this);
    frame.moveLeft(twips);
    WindowPlacement::setFrame(this, frame);
}

int mdiMain::Top() const {
    return frameTwips(this).y();
}

void mdiMain::setTop(int twips) {
    QRect frame = frameTwips(this);
    frame.moveTop(twips);
    WindowPlacement::setFrame(this, frame);
}

int mdiMain::Width() const {
    return frameTwips(this).width();
}

void mdiMain::setWidth(int twips) {
    QRect frame = frameTwips(this);
    frame.setWidth(twips);
    WindowPlacement::setFrame(this, frame);
}

int mdiMain::Height() const {
    return frameTwips(this).height();
}

void mdiMain::setHeight(int twips) {
    QRect frame = frameTwips(this);
    frame.setHeight(twips);
    WindowPlacement::setFrame(this, frame);
}

// ---- The program map ----

void mdiMain::ShowSiteMap() {
    if (!FormLoaded(kSitemap)) {
        QWidget* map = Forms::load(kSitemap);
        if (!map)
            return;
        Forms::show(map, Forms::Modality::Modeless, this);
        const QString stored = ShowOutcome(ReadSetting(SettingKeys::Sitemap()));
        const std::optional<QRect> kept = stored.isEmpty() ? std::nullopt : WindowPlacement::fromText(stored);
        if (kept)
            WindowPlacement::apply(map, *kept);
        // Without a place of its own, or with one kept on another screen that had to be brought within reach of this
        // one and so came over the main window, the map opens beside the main window as at the first start.
        if (stored.isEmpty() || (kept && frameTwips(map) != *kept && frameTwips(map).intersects(frameTwips(this)))) {
            const QScreen* screen = QGuiApplication::primaryScreen();
            const int screenWidth = screen ? pixelsToTwipsX(screen->geometry().width()) : 0;
            auto* sitemap = qobject_cast<frmSitemap*>(map);
            const SitemapPlacement placement = SitemapPlacement::besideMainWindow(
                frameTwips(this), screenWidth, sitemap ? pixelsToTwipsX(sitemap->widthNeeded()) : 0);
            setWidth(placement.mainWidth);
            // Against the main window as it came to be: one no narrower than its buttons need may stay wider.
            WindowPlacement::setFrame(map, SitemapPlacement::against(frameTwips(this), placement.map, screenWidth));
        }
    }
    // The window loaded under the map's name, whatever class stands in for it.
    if (QWidget* map = Forms::find(kSitemap))
        map->setVisible(true);
}

// ---- The splitter ----

void mdiMain::fraHorSplit_MouseDown(int, int, float, float) {
    m_bDragging = true;
    m_lStartWidth = paneWidth();
    fraHorSplit->setShownAsVisible(false);
}

void mdiMain::fraHorSplit_MouseMove(int, int, float x, float) {
    if (m_lStartWidth == 0)
        m_lStartWidth = paneWidth();
    if (!m_bDragging)
        return;
    const int newWidth = m_lStartWidth + qRound(x);
    if (newWidth > 0)
        setPaneWidth(newWidth);
    if (newWidth < 500)
        setPaneWidth(500);
    if (newWidth + 250 >= clientWidth())
        setPaneWidth(clientWidth() - 500);
}

void mdiMain::fraHorSplit_MouseUp(int, int, float x, float) {
    const int newWidth = m_lStartWidth + qRound(x);
    if (newWidth < 0)
        setPaneWidth(500);
    if (newWidth + 250 >= clientWidth())
        setPaneWidth(clientWidth() - 500);
    m_lStartWidth = paneWidth();
    m_bDragging = false;
    savePlacement();
    MDIForm_Resize();
    fraHorSplit->setShownAsVisible(true);
}

// ---- The address list's members ----

void mdiMain::LoadGridResult() {
    m_list->LoadGridResult();
}

bool mdiMain::newRecord() const {
    return m_list->newRecord();
}

AddressKey mdiMain::currentRowKey() const {
    return m_list->currentRowKey();
}

AddressKey mdiMain::selectedKey() const {
    return m_list->selectedKey();
}

void mdiMain::AdresZirbFlexPager_DblClick() {
    m_list->AdresZirbFlexPager_DblClick();
}

void mdiMain::OpenOrNewAddress() {
    m_card->openOrNew();
}

void mdiMain::cmdOpenActie_Click() {
    m_card->cmdOpenActie_Click();
}

void mdiMain::cmdNew_Click() {
    m_card->cmdNew_Click();
}

void mdiMain::cmdPrintLabel_Click() {
    m_card->cmdPrintLabel_Click();
}

void mdiMain::mnuCopySelectie_Click() {
    m_marks->mnuCopySelectie_Click();
}

void mdiMain::VulAdresgegevens() {
    m_list->showCurrentAddress();
}

void mdiMain::cmdToolbar_Click(int Index) {
    m_buttonBar->click(Index);
}

// ---- The timers ----

void mdiMain::TimerCalendar_Timer() {
    // While the reminder window is open it decides when the poll runs next.
    if (FormLoaded(WindowName::frmReminder))
        return;
    dMinutenCalendar += 1;
    // The minutes of a postponement, as the reminder window read them.
    const std::optional<double> postponed = ProgramText::toNumber(TimerCalendar->Tag);
    if (postponed && *postponed > dMinutenCalendar)
        return;
    TimerCalendar->Tag.clear();
    dMinutenCalendar = 0;
    const DueReminders::Count due = DueReminders::count(ProgramConnection(), Clock::now());
    if (!due.ok) {
        ShowErrorBox(due.errorNumber, due.error, WindowName::mdiMain, QStringLiteral("TimerCalendar_Timer"));
        return;
    }
    // Not over a dialog the user is choosing in, nor over a window the user is typing in, modal or not (a file name,
    // an answer, a mail, an action's description): the next tick looks again. After a pause in the typing it comes
    // up aside: the keys typed next still go where the user was typing.
    if (due.value > 0 && !m_keyboard->now())
        if (QWidget* reminders = Forms::load(WindowName::frmReminder))
            Forms::show(reminders, Forms::Modality::Aside, nullptr);
}

void mdiMain::TimerQuit_Timer() {
    // The live-update window sets the flag before it starts this timer; the close must still shut down.
    g_bAfsluiten = false;
    TimerQuit->stop();
    const bool enabled = isEnabled();
    setEnabled(false);
    // A window whose typing the user keeps stops the quit: the main window is as it was.
    if (!Forms::unload(this))
        setEnabled(enabled);
}

void mdiMain::TimerRowChange_Timer() {
    m_list->TimerRowChange_Timer();
}

void mdiMain::TimerUpdate_Timer() {
    // Also with live update switched off: the window then says so, and lets the user check all the same.
    QCoreApplication::processEvents();
    TimerUpdate->stop();
    QWidget* update = Forms::load(WindowName::frmOnlineUpdate);
    if (!update)
        return;
    auto* live = Forms::handover<LiveUpdateWindow>(update);
    if (live && live->liveUpdateDisabled()) {
        Forms::show(update, Forms::Modality::Modeless);
        update->setFocus();
    }
}

void mdiMain::tTimerMouse_Timer() {
    if (MouseButtons::current() & Qt::LeftButton)
        return;
    if (m_lastResize.isValid() && m_lastResize.elapsed() < kResizeQuietMs)
        return;
    tTimerMouse->stop();
    // No window of the program stands inside the main window (owned windows are windows of their own), so
    // there is nothing to size there.
    if (frmToolbar* bar = menuBarWindow())
        bar->Form_Resize();
    ResizeControls();
}

#include "moc_mdiMain.cpp"
