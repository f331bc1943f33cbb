#include "platform/os/SessionSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_requested = 0;
constexpr int kCloseSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int number) {
    // Only async-signal-safe work here: note the request and hand the number to the event loop.
    g_requested = 1;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
}
} // namespace

void SessionSignals::catchRequests() {
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        g_pipe[0] = g_pipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kCloseSignals)
        ::sigaction(number, &action, nullptr);
}

bool SessionSignals::requested() {
    return g_requested != 0;
}

SessionSignals::SessionSignals(QObject* parent) : QObject(parent) {
    catchRequests();
    if (g_pipe[1] < 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SessionSignals::readSignal);
}

// The handler stays: a request that comes while the program ends is already being served.
SessionSignals::~SessionSignals() = default;

void SessionSignals::readSignal() {
    unsigned char byte = 0;
    if (::read(g_pipe[1], &byte, 1) == 1)
        emit closeRequested(byte);
}

#include "moc_SessionSignals.cpp"
