#pragma once

#include "framework/BarProgress.h"
#include "framework/ListHelpers.h"
#include "framework/MainListWindow.h"
#include "platform/ui/VbTimer.h"

#include <QWidget>
#include <map>

// Stands in for the main window in tests of windows that call into it, where the real one lives in a library the
// test does not link: it counts the reloads of its list and hands out the parts a test gives it.
class MainListStandIn : public QWidget, public MainListWindow {
public:
    int reloads = 0;
    QWidget* listPane = nullptr;
    QProgressBar* progress = nullptr;
    QStatusBar* status = nullptr;
    std::map<Timer, VbTimer*> timers;

    void reloadList() override { ++reloads; }
    void reloadListFromTop() override { ++reloads; }
    void reloadListKeeping(AddressKey) override { ++reloads; }
    void selectKey(AddressKey) override { ++reloads; }
    int listedCount() const override { return 0; }
    std::optional<AddressKey> listedAddress() const override { return std::nullopt; }
    bool findInList(AddressKey) override { return false; }
    void readListPageAgain() override {}
    void setNewRecord(bool) override {}
    QString subject() const override { return m_subject; }
    void setSubject(const QString& subject) override { m_subject = subject; }
    std::unique_ptr<JobProgress> jobProgress() override {
        if (!progress)
            return nullptr;
        if (status)
            SetProgressBarToStatusBar(progress, status, 2);
        return std::make_unique<BarProgress>(progress);
    }
    void stopRowFollower() override {}
    bool runTimer(Timer which) override {
        const auto it = timers.find(which);
        if (it == timers.end())
            return false;
        it->second->setEnabled(true);
        return true;
    }
    void stopTimers() override {
        for (const auto& [which, timer] : timers)
            timer->stop();
    }
    void restartReminderPoll(const std::optional<QString>&) override {}
    void applyUserRights() override {}
    void beginSession() override {}
    void applyColours() override {}
    void showListPane() override {
        if (listPane && listPane->isHidden())
            listPane->setVisible(true);
    }
    QRect frameInTwips() const override { return QRect(); }
    void holdMenuBar(QWidget*) override {}
    void layOutPanes() override {}

private:
    QString m_subject;
};
