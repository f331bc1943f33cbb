/*
 * Lets the close box of a window that a modal window blocks bring that modal window forward under
 * X11. install looks up the WM_PROTOCOLS and WM_DELETE_WINDOW atoms on its first call and installs
 * one static native event filter. For each XCB event, the filter keeps only delete-window client
 * messages and maps the target X window back to its QWindow. It then asks blockedBy whether the
 * current modal window blocks it; if so, it brings the modal window forward and consumes the
 * event. Close requests for windows that are not blocked pass on to Qt untouched.
 */
#include "platform/ui/BlockedWindowClose.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {
// Asks the server for the atom and waits for the reply. A failed request gives XCB_ATOM_NONE. XCB
// allocates the reply with malloc, hence std::free, which also accepts null.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A linear search over the application's windows. A window without a platform handle is skipped,
// because winId() would create one.
QWindow* windowWithId(xcb_window_t id) {
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == WId(id))
            return window;
    return nullptr;
}

// Walks the parent chain, following transient parents too, so a dialog counts as inside the window
// it is transient for. A window also counts as inside itself.
bool insideOf(const QWindow* window, const QWindow* ancestor) {
    for (const QWindow* w = window; w; w = w->parent(QWindow::IncludeTransients))
        if (w == ancestor)
            return true;
    return false;
}

// As Qt decides which windows a modal window blocks: a window of its own (a box it opened) stays free.
bool blockedBy(const QWindow* window, const QWindow* modal) {
    if (insideOf(window, modal))
        return false;
    // An application-modal window blocks every window outside it. Any other modal window blocks
    // only the windows it sits inside, such as its transient parent.
    return modal->modality() == Qt::ApplicationModal || insideOf(modal, window);
}

// A minimized modal window is restored first, so that raising and activating it brings it into
// view.
void bringForward(QWindow* window) {
    if (window->windowStates() & Qt::WindowMinimized)
        window->showNormal();
    window->raise();
    window->requestActivate();
}

class CloseRequestFilter : public QAbstractNativeEventFilter {
public:
    CloseRequestFilter(xcb_atom_t protocols, xcb_atom_t deleteWindow)
        : m_protocols(protocols), m_deleteWindow(deleteWindow) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The high bit marks an event that another client sent with SendEvent, as the window
        // manager sends WM_DELETE_WINDOW. It is masked off before comparing.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // A delete request is a 32-bit-format WM_PROTOCOLS message whose first data word is the
        // WM_DELETE_WINDOW atom. Other protocols on the same message type pass on.
        if (client->format != 32 || client->type != m_protocols || client->data.data32[0] != m_deleteWindow)
            return false;
        QWindow* modal = QGuiApplication::modalWindow();
        QWindow* window = windowWithId(client->window);
        // False hands the event on to Qt; true consumes it.
        if (!modal || !window || !blockedBy(window, modal))
            return false;
        bringForward(modal);
        return true;
    }

private:
    xcb_atom_t m_protocols;
    xcb_atom_t m_deleteWindow;
};
} // namespace

namespace BlockedWindowClose {

void install() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    // Static, so the filter outlives install. The atoms are looked up only when the filter is
    // first constructed.
    static CloseRequestFilter filter(atomNamed(x11->connection(), "WM_PROTOCOLS"),
                                     atomNamed(x11->connection(), "WM_DELETE_WINDOW"));
    app->installNativeEventFilter(&filter);
}

} // namespace BlockedWindowClose
