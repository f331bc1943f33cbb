/*
 * Keeps one process-wide map from windows to their edit hosts, drops a window's entry when it is
 * destroyed, and lets a control find the host nearest above it; errors are shown in the standard
 * box under the control's source name.
 */
#include "controls/ZirbControl.h"

#include "platform/ui/MessageBox.h"

#include <QHash>

ZirbControl::ZirbControl(const QString& sourceName, QWidget* parent) : UserControl(parent), m_sourceName(sourceName) {}

ZirbControl::~ZirbControl() = default;

namespace {
QHash<const QWidget*, ControlEditHost*>& editHosts() {
    static QHash<const QWidget*, ControlEditHost*> hosts;
    return hosts;
}
} // namespace

void ControlEditHost::attach(QWidget* window, ControlEditHost* host) {
    if (!window || !host)
        return;
    // Only the first attach of a window connects to its destruction; later ones just replace the
    // host.
    if (!editHosts().contains(window))
        QObject::connect(window, &QObject::destroyed, [window] { editHosts().remove(window); });
    editHosts().insert(window, host);
}

void ControlEditHost::detach(const QWidget* window, const ControlEditHost* host) {
    const auto it = editHosts().constFind(window);
    // Only the matching host is removed, so detaching a host already replaced leaves the newer
    // one.
    if (it != editHosts().constEnd() && it.value() == host)
        editHosts().erase(it);
}

ControlEditHost* ControlEditHost::of(const QWidget* window) {
    return editHosts().value(window);
}

void ZirbControl::notifyHostEdit(QWidget* control) {
    // The host is that of the nearest enclosing widget that has one, within the control's window.
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (ControlEditHost* host = ControlEditHost::of(w)) {
            try {
                host->controlEditing();
            } catch (...) {
                // The host's failure is no concern of the control.
            }
            return;
        }
        // The search stops at the control's window, whether or not a host was found.
        if (w->isWindow())
            return;
    }
}

void ZirbControl::showErrorBox(long number, const QString& description, const char* procedureName) const {
    ShowErrorBox(number, description, m_sourceName, QString::fromLatin1(procedureName));
}

#include "moc_ZirbControl.cpp"
