#include "mainwindow/mdiMain.h"

#include "controls/ZirbFlexPager.h"
#include "mainwindow/AddressList.h"
#include "mainwindow/FilterRules.h"
#include "platform/ui/VbTimer.h"

void mdiMain::reloadList() {
    LoadGridResult();
}

void mdiMain::reloadListFromTop() {
    m_list->LoadGridResultFromTop();
}

void mdiMain::reloadListKeeping(AddressKey key) {
    m_list->reloadKeeping(key);
}

void mdiMain::selectKey(AddressKey key) {
    m_rules->clear();
    m_list->selectKey(key);
}

ZirbFlexPager* mdiMain::addressGrid() {
    return findChild<ZirbFlexPager*>(QStringLiteral("AdresZirbFlexPager"));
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

QProgressBar* mdiMain::progressBar() {
    return Progress;
}

QStatusBar* mdiMain::statusStrip() {
    return StatusBar;
}

VbTimer* mdiMain::timer(Timer which) {
    switch (which) {
    case Timer::Mouse:
        return tTimerMouse;
    case Timer::Calendar:
        return TimerCalendar;
    case Timer::RowChange:
        return findChild<VbTimer*>(QStringLiteral("TimerRowChange"));
    case Timer::Quit:
        return TimerQuit;
    case Timer::Update:
        return TimerUpdate;
    }
    return nullptr;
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
    return QRect(Left(), Top(), Width(), Height());
}

QWidget* mdiMain::menuBarHost() {
    return picShortcuts;
}

void mdiMain::layOutPanes() {
    ResizeControls();
}
