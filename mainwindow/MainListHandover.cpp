/*
 * Forwards the main window's hand-over calls to the parts it keeps: the address list, the filter
 * rules, the marks, the status panels, the progress bar and the timers. Most methods pass one call
 * straight to `m_list`, but a few combine steps in a set order. `selectKey` clears the filter
 * rules before selecting, and `beginSession` resets the rules, subject, panels and rights, loads
 * the list and only then shows the window. The status panel round-trips through a single-space
 * placeholder, which `listStatus` trims away again.
 */
#include "mainwindow/mdiMain.h"

#include "core/Globals.h"
#include "framework/BarProgress.h"
#include "framework/ListHelpers.h"
#include "mainwindow/AddressList.h"
#include "mainwindow/AddressMarks.h"
#include "mainwindow/FilterRules.h"
#include "platform/ui/VbTimer.h"

#include <QLabel>

// Goes through the window's own `LoadGridResult`, whereas `reloadListFromTop` calls the list's
// loader directly.
void mdiMain::reloadList() {
    LoadGridResult();
}

void mdiMain::reloadListFromTop() {
    m_list->LoadGridResultFromTop();
}

void mdiMain::reloadListKeeping(AddressKey key) {
    m_list->reloadKeeping(key);
}

// The filter rules are cleared before the list looks for the key.
void mdiMain::selectKey(AddressKey key) {
    m_rules->clear();
    m_list->selectKey(key);
}

int mdiMain::listedCount() const {
    return m_list->listedCount();
}

std::optional<AddressKey> mdiMain::listedAddress() const {
    const std::optional<qint64> key = m_list->rowAddress();
    // Wraps the list's raw number in an `AddressKey`; when the list has no address for the row,
    // the empty optional passes through unchanged.
    return key ? std::optional(AddressKey{*key}) : std::nullopt;
}

bool mdiMain::findInList(AddressKey key) {
    return m_list->findAddress(key);
}

void mdiMain::readListPageAgain() {
    m_list->readPageAgain();
}

void mdiMain::setNewRecord(bool newRecord) {
    m_list->setNewRecord(newRecord);
}

QString mdiMain::subject() const {
    return m_list->subject();
}

void mdiMain::setSubject(const QString& subject) {
    m_list->setSubject(subject);
}

std::unique_ptr<JobProgress> mdiMain::jobProgress() {
    // Puts the progress bar into status panel 2 before wrapping it, so the caller's `JobProgress`
    // reports where the user sees it; the caller owns the returned wrapper.
    SetProgressBarToStatusBar(Progress, StatusBar, 2);
    return std::make_unique<BarProgress>(Progress);
}

void mdiMain::showListStatus(const QString& text) {
    // The panel's blank when it says nothing, as the window sets it up.
    m_panels[1]->setText(text.isEmpty() ? QStringLiteral(" ") : text);
}

QString mdiMain::listStatus() const {
    // Trimmed, so the single-space placeholder that `showListStatus` writes for empty text reads
    // back as an empty string.
    return m_panels[1]->text().trimmed();
}

void mdiMain::stopRowFollower() {
    m_list->stopFollowingRow();
}

bool mdiMain::runTimer(Timer which) {
    VbTimer* timer = nullptr;
    switch (which) {
    case Timer::Mouse:
        timer = tTimerMouse;
        break;
    case Timer::Quit:
        timer = TimerQuit;
        break;
    case Timer::Update:
        timer = TimerUpdate;
        break;
    }
    // Stays null only for a value outside the three cases; the caller then gets false and no timer
    // is touched. The timer is only enabled here, with its interval and tag left unchanged.
    if (!timer)
        return false;
    timer->setEnabled(true);
    return true;
}

void mdiMain::stopTimers() {
    for (VbTimer* timer : {tTimerMouse, TimerQuit, TimerUpdate, TimerCalendar})
        timer->stop();
    // The row follower is stopped through the list, besides the four timers.
    m_list->stopFollowingRow();
}

void mdiMain::applyUserRights() {
    m_list->applyRights();
    m_marks->applyRights();
}

void mdiMain::beginSession() {
    m_rules->startAfresh();
    m_list->setSubject(QStringLiteral("Adressen"));
    setStatusPanels();
    applyUserRights();
    m_list->LoadGridResultFromTop();
    // Showing the window does the first activation's work again.
    g_bFirstActivate = true;
    show();
}

void mdiMain::restartReminderPoll(const std::optional<QString>& postponeMinutes) {
    // Stopped while its interval and tag change, then restarted. With 60000 ms each tick is one
    // minute, matching the minute count in `dMinutenCalendar`. With a postponement the tag takes
    // the minutes and the count restarts at 0; without one, the count carries on.
    TimerCalendar->setEnabled(false);
    TimerCalendar->setInterval(60000);
    if (postponeMinutes) {
        TimerCalendar->Tag = *postponeMinutes;
        dMinutenCalendar = 0;
    }
    TimerCalendar->setEnabled(true);
}

void mdiMain::setCalendarMinutes(double minutes) {
    dMinutenCalendar = minutes;
}

void mdiMain::applyColours() {
    SetColorMDIMain();
}

void mdiMain::showListPane() {
    if (picMenu->isHidden())
        picMenu->setVisible(true);
}

QRect mdiMain::frameInTwips() const {
    // All four values are in twips, as the window's `Left`/`Top`/`Width`/`Height` give them.
    return QRect(Left(), Top(), Width(), Height());
}

void mdiMain::holdMenuBar(QWidget* menuBar) {
    menuBar->setParent(picShortcuts);
}

void mdiMain::layOutPanes() {
    ResizeControls();
}
