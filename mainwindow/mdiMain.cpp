#include "mainwindow/mdiMain.h"

#include "core/Forms.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/mdlMain.h"
#include "framework/mdlMouse.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

mdiMain::mdiMain(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Quorvel"));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    picShortcuts = new QWidget(central);
    picShortcuts->setObjectName(QStringLiteral("picShortcuts"));
    m_addressPane = new QWidget(central);
    m_addressPane->setObjectName(QStringLiteral("picMenu"));

    tTimerMouse = makeTimer("tTimerMouse");
    TimerQuit = makeTimer("TimerQuit");
    TimerRowChange = makeTimer("TimerRowChange");
    TimerUpdate = makeTimer("TimerUpdate");
    TimerCalendar = makeTimer("TimerCalendar");

    setGeometry(twipsToPixelsX(60), twipsToPixelsY(450), twipsToPixelsX(12450), twipsToPixelsY(8190));
    restorePlacement();
    mdlMouse::Hook(this);
}

QTimer* mdiMain::makeTimer(const char* name) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(name));
    return timer;
}

void mdiMain::ResizeControls() {
    const QRect area = centralWidget()->rect();
    // The top pane follows the height of the menu-bar window it hosts.
    int top = 0;
    for (QWidget* child : picShortcuts->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        top = qMax(top, child->height());
    picShortcuts->setGeometry(0, 0, area.width(), top);
    m_addressPane->setGeometry(0, top, qMax(0, area.width() - twipsToPixelsX(60)), area.height() - top);
}

void mdiMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ResizeControls();
}

void mdiMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && g_bFirstActivate)
        g_bFirstActivate = false;
}

void mdiMain::restorePlacement() {
    const QStringList parts = ReadSetting(SettingKeys::MainWindow()).split(QLatin1Char('|'));
    if (parts.size() != 4)
        return;
    double twips[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        twips[i] = QString(parts[i]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            return;
    }
    if (const std::optional<QRect> placement = placementInPixels(twips[0], twips[1], twips[2], twips[3]))
        setGeometry(*placement);
}

void mdiMain::storeSettings() {
    const QRect g = geometry();
    const QString placement =
        QStringList{QString::number(pixelsToTwipsX(g.x())), QString::number(pixelsToTwipsY(g.y())),
                    QString::number(pixelsToTwipsX(g.width())), QString::number(pixelsToTwipsY(g.height()))}
            .join(QLatin1Char('|'));
    WriteSetting(SettingKeys::MainWindow(), placement);
}

void mdiMain::closeEvent(QCloseEvent* event) {
    mdlMouse::UnHook(this);
    storeSettings();
    if (!g_bAfsluiten)
        QuitApplication();
    Forms::unload(QStringLiteral("frmToolbar"));
    event->accept();
}
