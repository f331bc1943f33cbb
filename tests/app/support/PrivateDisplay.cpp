/*
 * Starts a private Xvfb server, learns which display it chose, and opens one xcb connection that
 * the other methods use to send requests or read the window tree. xdotool runs as a separate
 * process pointed at the same display. The constructor does not throw: it leaves the reason in
 * m_error, so a test checks error() before using anything else. The destructor closes the
 * connection before it stops the server.
 */
#include "PrivateDisplay.h"

#include <QElapsedTimer>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {
// The server gets up to a minute to start and another minute to name its display. kToolMs bounds
// each xdotool start and each xdotool run alike.
constexpr int kServerStartMs = 60000;
constexpr int kToolMs = 60000;

QString missing(const QString& program, const QString& package) {
    return program + QStringLiteral(" could not be started: is the Debian package ") + package +
           QStringLiteral(" installed (scripts/setup installs it)?");
}
} // namespace

PrivateDisplay::PrivateDisplay() {
    // The server picks a free display itself and writes its number once it takes connections.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1280x1024x24")});
    if (!m_server.waitForStarted(kServerStartMs)) {
        m_error = missing(QStringLiteral("Xvfb"), QStringLiteral("xvfb"));
        return;
    }
    QElapsedTimer clock;
    clock.start();
    QByteArray number;
    // With -displayfd 1 the server prints the display number and a newline on its standard output.
    // Reading stops at that newline, when the server exits, or after a minute, whichever comes
    // first. For "99\n" the name becomes ":99".
    while (!number.endsWith('\n') && m_server.state() == QProcess::Running && !clock.hasExpired(kServerStartMs))
        if (m_server.waitForReadyRead(1000))
            number += m_server.readAllStandardOutput();
    if (!number.endsWith('\n')) {
        m_error = QStringLiteral("Xvfb named no display: ") + QString::fromUtf8(m_server.readAllStandardError());
        return;
    }
    m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    m_connection = xcb_connect(m_name.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(m_connection))
        m_error = QStringLiteral("no connection to the X server on ") + m_name;
}

PrivateDisplay::~PrivateDisplay() {
    if (m_connection)
        xcb_disconnect(m_connection);
    if (m_server.state() != QProcess::NotRunning) {
        // Asks the server to stop first and kills it only if it has not ended within ten seconds.
        // It then waits again so the server does not outlive the object.
        m_server.terminate();
        if (!m_server.waitForFinished(10000))
            m_server.kill();
        m_server.waitForFinished(10000);
    }
}

quint32 PrivateDisplay::atom(const char* name) const {
    // With only_if_exists set to 0 the atom is created if the server does not know it yet. Without
    // a reply the result is 0.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const quint32 found = reply ? reply->atom : 0;
    std::free(reply);
    return found;
}

void PrivateDisplay::askToClose(quint32 window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With no event mask and no propagation, the X server delivers the event to the client that
    // created the window. This is how a window manager passes on a click of the close box.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);
}

void PrivateDisplay::raise(quint32 window) {
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // xcb buffers requests, so the flush is what lets the server carry out the restack before the
    // next query.
    xcb_flush(m_connection);
}

bool PrivateDisplay::isAbove(quint32 upper, quint32 lower) const {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr);
    if (!tree)
        return false;
    // The children come bottom first.
    int upperAt = -1;
    int lowerAt = -1;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    // Only direct children of the root are compared, and if either window is not among them the
    // answer is false. For example, children [a, main, open] give open index 2 and main index 1,
    // so isAbove(open, main) is true.
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        if (children[i] == upper)
            upperAt = i;
        if (children[i] == lower)
            lowerAt = i;
    }
    std::free(tree);
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

bool PrivateDisplay::isShown(quint32 window) const {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
    // Viewable means mapped, with every ancestor mapped too. A missing reply, as for a window that
    // no longer exists, counts as not shown.
    const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return shown;
}

QString PrivateDisplay::xdotool(const QStringList& arguments) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    // If xdotool cannot start, the result is the same install hint the server gets. A nonzero exit
    // returns the arguments together with xdotool's error output.
    if (!tool.waitForStarted(kToolMs))
        return missing(QStringLiteral("xdotool"), QStringLiteral("xdotool"));
    if (!tool.waitForFinished(kToolMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QStringLiteral("xdotool %1 failed: %2")
            .arg(arguments.join(u' '), QString::fromUtf8(tool.readAllStandardError()));
    return {};
}
