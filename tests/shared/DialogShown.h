#pragma once

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QObject>
#include <functional>
#include <utility>

// Calls back with each file dialog as it shows, before its modal loop has listed its folder: what the dialog goes
// through is watched from then on.
class FileDialogShown : public QObject {
public:
    explicit FileDialogShown(std::function<void(QFileDialog*)> shown) : m_shown(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && event->type() == QEvent::Show)
            m_shown(dialog);
        return false;
    }

private:
    std::function<void(QFileDialog*)> m_shown;
};
