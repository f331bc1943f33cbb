#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Runs a function once, when a widget has painted for the first time: after its first paint event and the rest
// of that paint pass. The watch goes with the widget.
class FirstPaintWatch : public QObject {
    Q_OBJECT

public:
    static void after(QWidget* widget, std::function<void()> done);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstPaintWatch(QWidget* widget, std::function<void()> done);

    std::function<void()> m_done;
};
