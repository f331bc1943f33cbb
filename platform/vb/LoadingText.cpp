#include "platform/vb/LoadingText.h"

#include <QMutex>

namespace {
// Made on first use: the program may set the text while its statics are made.
struct Shown {
    QMutex mutex;
    QString text = QString::fromUtf8(LoadingText::kLaden);
};
Shown& shown() {
    static Shown loading;
    return loading;
}
} // namespace

namespace LoadingText {
QString text() {
    Shown& loading = shown();
    const QMutexLocker guard(&loading.mutex);
    return loading.text;
}

void set(const QString& text) {
    Shown& loading = shown();
    const QMutexLocker guard(&loading.mutex);
    loading.text = text;
}
} // namespace LoadingText
