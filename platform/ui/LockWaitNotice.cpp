#include "platform/ui/LockWaitNotice.h"

#include "platform/ui/UserInput.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QWidget>

namespace {
// Painted again this often even when its text stays, so that a notice whose first picture the screen did not yet
// take shows soon all the same.
constexpr qint64 kRepaintMs = 250;
constexpr int kNoticeWidth = 560;
constexpr int kMargin = 20;

bool onWindowThread() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}
} // namespace

LockWaitNotice::LockWaitNotice(Text text) : m_text(std::move(text)) {}

// An event filter that goes is forgotten by the application by itself.
LockWaitNotice::~LockWaitNotice() {
    delete m_panel.data();
}

void LockWaitNotice::stillWaiting(qint64 waitedMs, qint64 limitMs) {
    if (waitedMs < kShowAfterMs || !onWindowThread() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const int secondsLeft = int((qMax<qint64>(0, limitMs - waitedMs) + 999) / 1000);
    const QString text = m_text(qMax(1, secondsLeft));
    if (!m_panel) {
        showPanel();
        becomeDeaf();
    }
    if (text != m_shownText || m_painted.elapsed() >= kRepaintMs) {
        m_shownText = text;
        m_panel->setText(text);
        paintPanel();
    }
}

void LockWaitNotice::waitOver() {
    if (onWindowThread())
        hidePanel();
}

void LockWaitNotice::showPanel() {
    QWidget* window = QApplication::activeWindow();
    if (!window)
        window = QApplication::activeModalWidget();
    m_panel = new QLabel(window);
    m_panel->setObjectName(QStringLiteral("LockWaitNotice"));
    // Without a window of the program in front, the notice is a window of its own, which needs no window manager.
    if (!window)
        m_panel->setWindowFlags(Qt::ToolTip | Qt::WindowStaysOnTopHint);
    m_panel->setWordWrap(true);
    m_panel->setMargin(12);
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setAutoFillBackground(true);
    m_panel->setBackgroundRole(QPalette::ToolTipBase);
    m_panel->setForegroundRole(QPalette::ToolTipText);
    m_shownText.clear();
}

void LockWaitNotice::paintPanel() {
    QWidget* window = m_panel->parentWidget();
    const QRect area =
        window ? window->rect() : (m_panel->screen() ? m_panel->screen()->availableGeometry() : QRect(0, 0, 800, 600));
    const int width = qMin(kNoticeWidth, qMax(200, area.width() - 2 * kMargin));
    const int height = m_panel->heightForWidth(width);
    m_panel->setGeometry(QRect(0, 0, width, height > 0 ? height : m_panel->sizeHint().height()));
    m_panel->move(area.center() - m_panel->rect().center());
    m_panel->show();
    m_panel->raise();
    m_panel->repaint();
    m_painted.start();
}

void LockWaitNotice::hidePanel() {
    if (!m_panel)
        return;
    QWidget* window = m_panel->parentWidget();
    const QRect covered = m_panel->geometry();
    delete m_panel.data();
    if (window && window->isVisible())
        window->repaint(covered);
}

void LockWaitNotice::becomeDeaf() {
    if (!m_deaf) {
        m_deaf = true;
        qApp->installEventFilter(this);
    }
    if (!m_hearAgainPosted) {
        m_hearAgainPosted = true;
        QMetaObject::invokeMethod(this, &LockWaitNotice::hearAgain, Qt::QueuedConnection);
    }
}

void LockWaitNotice::hearAgain() {
    m_hearAgainPosted = false;
    // Back in the event loop the wait is over, also one a statement ended untold.
    hidePanel();
    // What queued up during the wait is taken now, still deaf; whatever comes after reaches the windows again. The
    // events posted meanwhile are sent first: an event loop entered from a posted event would leave them waiting.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    if (m_hearAgainPosted)
        return; // another wait began meanwhile and ends its deafness itself
    m_deaf = false;
    qApp->removeEventFilter(this);
}

bool LockWaitNotice::eventFilter(QObject* watched, QEvent* event) {
    if (!m_deaf)
        return QObject::eventFilter(watched, event);
    // A key that a shortcut would take is claimed by the filter first, so that no shortcut fires either.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return isUserInput(event->type());
}

#include "moc_LockWaitNotice.cpp"
