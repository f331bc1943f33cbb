#include "platform/ui/LockWaitNotice.h"

#include "platform/ui/UserInput.h"

#include <QApplication>
#include <QEvent>
#include <QInputEvent>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {
// Painted again this often even when its text stays, so that a notice whose first picture the screen did not yet
// take shows soon all the same.
constexpr qint64 kRepaintMs = 250;
constexpr int kNoticeWidth = 560;
constexpr int kMargin = 20;
// A worker tells its wait this often; a notice that hears nothing for longer than kWorkerSilenceMs is over.
constexpr qint64 kWorkerTellMs = 250;
constexpr int kWorkerSilenceMs = 1000;
// How many windows last activated are remembered.
constexpr int kActivatedKept = 8;

// The step of a worker's wait last told to the window thread; -1 while it told none.
thread_local qint64 t_workerStepTold = -1;

bool onWindowThread() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

bool withWindows() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

int secondsLeftOf(qint64 waitedMs, qint64 limitMs) {
    return qMax(1, int((qMax<qint64>(0, limitMs - waitedMs) + 999) / 1000));
}

// A window the notice can be painted over while no event loop runs: one the screen shows already.
bool onScreen(const QWidget* window) {
    return window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed() &&
           window->windowType() != Qt::ToolTip && window->objectName() != QLatin1String("LockWaitNotice");
}

bool isKey(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

// The events the window system stamps with the moment they were made.
const QInputEvent* stamped(const QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Shortcut || (!isUserInput(type) && type != QEvent::MouseMove))
        return nullptr;
    const auto* input = static_cast<const QInputEvent*>(event);
    return input->timestamp() != 0 ? input : nullptr;
}
} // namespace

LockWaitNotice::LockWaitNotice(Text text) : m_text(std::move(text)) {
    m_clock.start();
    m_workerWatch.setSingleShot(true);
    m_workerWatch.setInterval(kWorkerSilenceMs);
    connect(&m_workerWatch, &QTimer::timeout, this, &LockWaitNotice::hideWorkerWait);
    // Watches the input as it comes, to tell later what was typed before a notice showed, and the windows the user
    // activates, to find the one in use when a box has just closed.
    if (withWindows())
        qApp->installEventFilter(this);
}

// An event filter that goes is forgotten by the application by itself.
LockWaitNotice::~LockWaitNotice() {
    delete m_panel.data();
    delete m_workerPanel.data();
}

void LockWaitNotice::stillWaiting(qint64 waitedMs, qint64 limitMs) {
    if (waitedMs < kShowAfterMs || !withWindows())
        return;
    const int secondsLeft = secondsLeftOf(waitedMs, limitMs);
    if (!onWindowThread()) {
        // The window thread takes events meanwhile: it is told now and then, and shows the notice itself.
        const qint64 step = waitedMs / kWorkerTellMs;
        if (step == t_workerStepTold)
            return;
        t_workerStepTold = step;
        m_workerSecondsPosted = secondsLeft;
        QMetaObject::invokeMethod(
            this, [this, secondsLeft] { showWorkerWait(secondsLeft); }, Qt::QueuedConnection);
        return;
    }
    const QString text = m_text(secondsLeft, false);
    if (!m_panel) {
        m_panel = makePanel();
        m_shownText.clear();
        if (!m_deaf)
            m_deafSince = m_clock.elapsed();
        becomeDeaf();
    }
    if (text != m_shownText || m_painted.elapsed() >= kRepaintMs) {
        const bool first = m_shownText.isEmpty();
        m_shownText = text;
        m_panel->setText(text);
        paintPanel(m_panel, first);
        m_painted.start();
    }
}

void LockWaitNotice::waitOver() {
    if (onWindowThread()) {
        hidePanel(m_panel);
        return;
    }
    if (t_workerStepTold < 0)
        return;
    t_workerStepTold = -1;
    if (m_workerSecondsPosted.exchange(0) != 0)
        QMetaObject::invokeMethod(this, &LockWaitNotice::hideWorkerWait, Qt::QueuedConnection);
}

QLabel* LockWaitNotice::makePanel() const {
    QWidget* window = windowInUse();
    auto* panel = new QLabel(window);
    panel->setObjectName(QStringLiteral("LockWaitNotice"));
    // Without a window of the program on the screen, the notice is a window of its own, which needs no window
    // manager.
    if (!window)
        panel->setWindowFlags(Qt::ToolTip | Qt::WindowStaysOnTopHint);
    panel->setWordWrap(true);
    panel->setMargin(12);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::ToolTipBase);
    panel->setForegroundRole(QPalette::ToolTipText);
    return panel;
}

QWidget* LockWaitNotice::windowInUse() const {
    // A box that has just closed was the active window, and no other is active until the window manager says so.
    for (QWidget* window : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (onScreen(window))
            return window;
    for (const QPointer<QWidget>& window : m_activated)
        if (onScreen(window))
            return window;
    // Else a window that stands over another: a modal one first, then one with an owner, then any.
    QWidget* owned = nullptr;
    QWidget* any = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!onScreen(window))
            continue;
        if (window->isModal())
            return window;
        if (!owned && window->windowHandle()->transientParent())
            owned = window;
        if (!any)
            any = window;
    }
    return owned ? owned : any;
}

void LockWaitNotice::paintPanel(QLabel* panel, bool wholeWindow) {
    QWidget* window = panel->parentWidget();
    const QRect area =
        window ? window->rect() : (panel->screen() ? panel->screen()->availableGeometry() : QRect(0, 0, 800, 600));
    const int width = qMin(kNoticeWidth, qMax(200, area.width() - 2 * kMargin));
    const int height = panel->heightForWidth(width);
    panel->setGeometry(QRect(0, 0, width, height > 0 ? height : panel->sizeHint().height()));
    panel->move(area.center() - panel->rect().center());
    panel->show();
    panel->raise();
    // The window itself too, the first time: what a box that closed just now left on it is drawn again.
    if (window && wholeWindow)
        window->repaint();
    else
        panel->repaint();
}

void LockWaitNotice::hidePanel(QPointer<QLabel>& panel) {
    if (!panel)
        return;
    QWidget* window = panel->parentWidget();
    const QRect covered = panel->geometry();
    delete panel.data();
    if (window && window->isVisible())
        window->repaint(covered);
}

void LockWaitNotice::becomeDeaf() {
    m_deaf = true;
    // Ahead of every other filter of the application, so that none acts on what is dropped.
    qApp->installEventFilter(this);
    if (!m_hearAgainPosted) {
        m_hearAgainPosted = true;
        QMetaObject::invokeMethod(this, &LockWaitNotice::hearAgain, Qt::QueuedConnection);
    }
}

void LockWaitNotice::hearAgain() {
    m_hearAgainPosted = false;
    // Back in the event loop the wait is over, also one a statement ended untold.
    hidePanel(m_panel);
    // What queued up during the wait is taken now, still deaf; whatever comes after reaches the windows again. The
    // events posted meanwhile are sent first: an event loop entered from a posted event would leave them waiting.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    if (m_hearAgainPosted)
        return; // another wait began meanwhile and ends its deafness itself
    m_deaf = false;
}

void LockWaitNotice::showWorkerWait(int secondsLeft) {
    // Told late, after the wait was over.
    if (m_workerSecondsPosted == 0)
        return;
    if (!m_workerPanel)
        m_workerPanel = makePanel();
    m_workerPanel->setText(m_text(secondsLeft, true));
    paintPanel(m_workerPanel, false);
    m_workerWatch.start();
}

void LockWaitNotice::hideWorkerWait() {
    m_workerWatch.stop();
    hidePanel(m_workerPanel);
}

void LockWaitNotice::noteInputTime(const QEvent* event) {
    if (const QInputEvent* input = stamped(event))
        m_stampOffset = qint64(input->timestamp()) - m_clock.elapsed();
}

void LockWaitNotice::noteActivated(QWidget* window) {
    m_activated.removeAll(window);
    m_activated.removeAll(nullptr);
    m_activated.prepend(window);
    while (m_activated.size() > kActivatedKept)
        m_activated.removeLast();
}

bool LockWaitNotice::madeBeforeNotice(const QEvent* event) const {
    const QInputEvent* input = stamped(event);
    // The offset was taken from input that arrived a little after it was made, so the moment reckoned here lies a
    // little after the real one: what is kept was surely made before the notice.
    return input && m_stampOffset && qint64(input->timestamp()) - *m_stampOffset < m_deafSince;
}

bool LockWaitNotice::dropped(QEvent* event) {
    const QEvent::Type type = event->type();
    // The shortcut of a key kept goes with it.
    if (type == QEvent::Shortcut)
        return !m_lastKeyKept;
    if (!isUserInput(type))
        return false;
    const bool kept = madeBeforeNotice(event);
    if (isKey(type))
        m_lastKeyKept = kept;
    // A key that a shortcut would take is claimed by the filter first, so that no shortcut fires either.
    if (!kept && type == QEvent::ShortcutOverride)
        event->accept();
    return !kept;
}

bool LockWaitNotice::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        noteActivated(static_cast<QWidget*>(watched));
    if (!m_deaf) {
        noteInputTime(event);
        return false;
    }
    return dropped(event);
}

#include "moc_LockWaitNotice.cpp"
