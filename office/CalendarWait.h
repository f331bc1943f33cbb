#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QDialog>
#include <atomic>
#include <functional>
#endif

class QLabel;
class ZirbButton;

// The window that says a save waits for the calendar server. The calendar work of a save runs on a worker while the
// window thread waits; when it takes more than a moment this window shows what is written and where, with "Niet
// wachten": the work then stops waiting and is kept for later (the backlog), and the user goes on. Meanwhile the
// other windows take no input, as while any save runs; this window does.
class CalendarWait : public QDialog {
    Q_OBJECT

public:
    // How long the work may take before the window shows.
    static constexpr int kShowAfterMilliseconds = 500;

    // Runs the work on a worker, the window showing once it takes a while; *stop is set when the user does not wait.
    // Off the window thread, or without windows, the work runs right there.
    static void run(const QString& text, std::atomic<bool>& stop, const std::function<void()>& work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    CalendarWait(const QString& text, std::atomic<bool>& stop, QWidget* owner);
    void cmdNietWachten_Click();
    bool isMine(QObject* object) const;

    std::atomic<bool>& m_stop;
    QLabel* lblText = nullptr;
    ZirbButton* cmdNietWachten = nullptr;
};
