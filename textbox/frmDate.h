#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QDialog>
#endif

class QCalendarWidget;
class QTimer;

namespace ZirbTextbox {

// The calendar pop-up of a date box: a frameless window without a task-bar entry, shown modally over the box.
// A click on a day or Enter picks the calendar's date, Escape cancels, and the window closes by itself when
// the pointer leaves it (below it, the pointer may wander half the window's height). The outcome goes to
// mdlFuncties: g_dDate and g_bCancel. One window exists per process at the most; it is made on first use and
// unloaded at each close.
class frmDate : public QDialog {
    Q_OBJECT

public:
    // The window, made when it is not loaded, with `owner` as the window it stays above.
    static frmDate* load(QWidget* owner);
    // The loaded window, or null.
    static frmDate* loaded();
    static void unload();
    // The earliest date the calendar accepts.
    static QDate earliestDate();

    QCalendarWidget* DatePK1() const { return m_calendar; }
    QTimer* Timer1() const { return m_timer; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit frmDate(QWidget* owner);
    void DatePK1_DateClick();
    // True when the key was the window's own.
    bool Form_KeyDown(int KeyCode);
    void Timer1_Timer();

    QCalendarWidget* m_calendar;
    QTimer* m_timer;
};

} // namespace ZirbTextbox
