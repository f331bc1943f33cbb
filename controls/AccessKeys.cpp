#include "controls/AccessKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {
// A key that no access key took arrives at the box with the focus; a line or text box of Qt would type its character,
// as Alt alone is no reason for it to refuse one. AltGr, which types characters on many keyboards, is no Alt here.
class AltTypingFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !isTextBox(watched))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = key->modifiers();
        if (!(held & Qt::AltModifier) || (held & Qt::ControlModifier))
            return false;
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint();
    }

private:
    static bool isTextBox(const QObject* object) {
        return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object) ||
               qobject_cast<const QPlainTextEdit*>(object);
    }
};
} // namespace

namespace AccessKeys {

Qt::Key of(const QString& caption) {
    if (caption.size() < 2)
        return Qt::Key_unknown;
    const char16_t c = caption.at(1).toUpper().unicode();
    if (c >= u'A' && c <= u'Z')
        return Qt::Key(Qt::Key_A + (c - u'A'));
    if (c >= u'0' && c <= u'9')
        return Qt::Key(Qt::Key_0 + (c - u'0'));
    return Qt::Key_unknown;
}

void keepAltFromTyping() {
    // The filter goes with its application: a later one gets its own.
    static QPointer<AltTypingFilter> kept;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || kept)
        return;
    kept = new AltTypingFilter(app);
    app->installEventFilter(kept);
}

} // namespace AccessKeys
