#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QPointer>
#include <QWidget>
#endif

class QCalendarWidget;
class ZirbText;

// The month-calendar pop-up of the typed text box: one shared window that serves whichever box opened it
// last. A click on a day writes that date into the box; a click anywhere else or Escape closes it without a
// change.
class frmDatePicker : public QWidget {
    Q_OBJECT

public:
    // The shared window, made on first use.
    static frmDatePicker* instance();
    // Whether the shared window exists (it is made by the first date box shown).
    static bool isLoaded();
    // The picker button's 16 x 16 picture, the first of the window's image list.
    static QPixmap pickerIcon();

    QCalendarWidget* DatePK1() const { return m_calendar; }
    QPointer<ZirbText> g_ZirbText; // the box that opened the window

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    frmDatePicker();
    void DatePK1_DateClick(const QDate& date);

    QCalendarWidget* m_calendar;
};
