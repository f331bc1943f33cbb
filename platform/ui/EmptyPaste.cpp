#include "platform/ui/EmptyPaste.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>

namespace {
bool isTextBox(const QObject* object) {
    return qobject_cast<const QPlainTextEdit*>(object) || qobject_cast<const QTextEdit*>(object);
}

// Which of the two the key pastes from, as the text box itself decides; none for any other key.
std::optional<QClipboard::Mode> pastedBy(const QKeyEvent& key) {
    if (!key.matches(QKeySequence::Paste))
        return std::nullopt;
    const bool selection = QGuiApplication::clipboard()->supportsSelection() &&
                           key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && key.key() == Qt::Key_Insert;
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
}

bool holdsNothing(QClipboard::Mode mode) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->formats().isEmpty();
}

class EmptyPasteFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && isTextBox(watched)) {
            const std::optional<QClipboard::Mode> mode = pastedBy(*static_cast<QKeyEvent*>(event));
            return mode && holdsNothing(*mode);
        }
        // The middle button pastes the selection as it is let go, over the box's viewport.
        if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType() && isTextBox(watched->parent()) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection())
            return holdsNothing(QClipboard::Selection);
        return false;
    }
};
} // namespace

namespace EmptyPaste {

void install() {
    static EmptyPasteFilter* filter =
        new EmptyPasteFilter; // lives as long as the application's filter list may name it
    qApp->removeEventFilter(filter);
    qApp->installEventFilter(filter);
}

} // namespace EmptyPaste
