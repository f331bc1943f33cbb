#include "mainwindow/mdiMain.h"

#include "controls/ZirbFlexPager.h"
#include "mainwindow/AddressCardOpener.h"
#include "mainwindow/AddressList.h"

#include <QLabel>
#include <QTreeWidget>

void mdiMain::reloadList() {
    LoadGridResult();
}

void mdiMain::reloadListFromTop() {
    lRow = 0;
    m_list->LoadGridResultFromTop();
}

void mdiMain::reloadListKeeping(AddressKey key) {
    LoadGridResult();
    m_card->keepAddress(key.value);
    stopRowFollower();
}

void mdiMain::selectKey(AddressKey key) {
    ID = key;
    lvFilter->clear();
    LoadGridResult();
    AdresZirbFlexPager->FindRecord(QString::number(key.value));
}

ZirbFlexPager* mdiMain::addressGrid() {
    return AdresZirbFlexPager;
}

void mdiMain::setNewRecord(bool newRecord) {
    m_NewRecord = newRecord;
}

QString mdiMain::subject() const {
    return g_sOnderwerp;
}

void mdiMain::setSubject(const QString& subject) {
    g_sOnderwerp = subject;
}

QProgressBar* mdiMain::progressBar() {
    return Progress;
}

void mdiMain::showListStatus(const QString& text) {
    // The panel's blank when it says nothing, as the window sets it up.
    m_panels[1]->setText(text.isEmpty() ? QStringLiteral(" ") : text);
}

QString mdiMain::listStatus() const {
    return m_panels[1]->text().trimmed();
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
        return TimerRowChange;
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
