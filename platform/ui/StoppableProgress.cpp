#include "platform/ui/StoppableProgress.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The windows take their events at least this often, well within a frame of a slow screen.
constexpr qint64 kTurnMs = 40;
// A job that ends sooner shows no window.
constexpr qint64 kShowAfterMs = 300;
} // namespace

StoppableProgress::StoppableProgress(QWidget* owner, const QString& title, const QString& counted, int total)
    : m_owner(owner), m_title(title), m_counted(counted), m_total(qMax(1, total)) {
    m_running.start();
}

StoppableProgress::~StoppableProgress() {
    delete m_window.data();
}

void StoppableProgress::show() {
    auto* window = new QDialog(m_owner ? m_owner->window() : nullptr);
    window->setObjectName(QStringLiteral("StoppableProgress"));
    window->setWindowTitle(m_title);
    // No other window takes input while the job runs: a click there would start work in the middle of the job.
    window->setWindowModality(Qt::ApplicationModal);
    m_text = new QLabel(window);
    m_bar = new QProgressBar(window);
    m_bar->setRange(0, m_total);
    m_bar->setMinimumWidth(320);
    auto* stop = new QPushButton(QStringLiteral("Stoppen"), window);
    stop->setObjectName(QStringLiteral("cmdStop"));
    stop->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(stop);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
    // Esc and the close box reject the window too.
    QObject::connect(stop, &QPushButton::clicked, window, &QDialog::reject);
    QObject::connect(window, &QDialog::rejected, window, [this] { m_stopped = true; });
    m_window = window;
    window->show();
}

bool StoppableProgress::step(int done) {
    const qint64 now = m_running.elapsed();
    if (m_stopped || now - m_lastTurn < kTurnMs)
        return !m_stopped;
    m_lastTurn = now;
    if (!m_window && now >= kShowAfterMs)
        show();
    if (m_window) {
        m_text->setText(m_counted.arg(done).arg(m_total));
        m_bar->setValue(qMin(done, m_total));
    }
    // Until the window shows, the windows paint and run their timers but take no input: nothing starts meanwhile.
    QCoreApplication::processEvents(m_window ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !m_stopped;
}
