/*
 * Keeps the calendar pop-up as one window per process in a static QPointer, which turns null when
 * the window is deleted, so after unload the next load makes a new one. Key presses on the
 * calendar and each of its parts reach Form_KeyDown through the window's filter. A day click or
 * Enter writes the selected date and clears g_bCancel, while Escape and the pointer leaving set
 * it. Once the caller starts the timer, it looks at the pointer every 20 ms, and done stops it on
 * every close.
 */
#include "textbox/frmDate.h"

#include "platform/ui/VirtualKey.h"
#include "platform/vb/ProgramText.h"
#include "textbox/mdlFuncties.h"

#include <QCalendarWidget>
#include <QCursor>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace ZirbTextbox {

namespace {
constexpr int TickMs = 20;
constexpr double LowerMargin = 1.5; // window heights below the top where the pointer may still be

QPointer<frmDate>& current() {
    static QPointer<frmDate> window;
    return window;
}
} // namespace

frmDate* frmDate::load(QWidget* owner) {
    if (!current())
        current() = new frmDate(owner);
    return current();
}

frmDate* frmDate::loaded() {
    return current();
}

void frmDate::unload() {
    // Unloading when nothing is loaded deletes null, which does nothing.
    delete current().data();
}

QDate frmDate::earliestDate() {
    return QDate(1753, 1, 1);
}

frmDate::frmDate(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint), m_calendar(new QCalendarWidget(this)),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("frmDate"));
    m_calendar->setObjectName(QStringLiteral("DatePK1"));
    m_calendar->setMinimumDate(earliestDate());
    m_calendar->setLocale(ProgramText::language());
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->move(0, 0);
    m_calendar->resize(m_calendar->sizeHint());
    resize(m_calendar->size());
    connect(m_calendar, &QCalendarWidget::clicked, this, &frmDate::DatePK1_DateClick);
    // The window sees every key before the calendar does.
    m_calendar->installEventFilter(this);
    // findChildren searches the whole tree, but only the parts that exist now are filtered.
    for (QWidget* part : m_calendar->findChildren<QWidget*>())
        part->installEventFilter(this);

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(TickMs);
    connect(m_timer, &QTimer::timeout, this, &frmDate::Timer1_Timer);
}

// accept and reject both end here, so no tick can follow a close.
void frmDate::done(int result) {
    m_timer->stop();
    QDialog::done(result);
}

bool frmDate::eventFilter(QObject*, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    // Enter and Escape are eaten, so the calendar does not act on them as well.
    return Form_KeyDown(VirtualKey::fromQtKey(static_cast<QKeyEvent*>(e)->key()));
}

void frmDate::DatePK1_DateClick() {
    mdlFuncties::g_dDate = m_calendar->selectedDate();
    mdlFuncties::g_bCancel = false;
    accept();
}

bool frmDate::Form_KeyDown(int KeyCode) {
    if (KeyCode == VirtualKey::Enter) {
        mdlFuncties::g_bCancel = false;
        mdlFuncties::g_dDate = m_calendar->selectedDate();
        accept();
        return true;
    }
    if (KeyCode == VirtualKey::Escape) {
        mdlFuncties::g_bCancel = true;
        reject();
        return true;
    }
    return false;
}

void frmDate::Timer1_Timer() {
    const QPoint pointer = QCursor::pos();
    const QRect r = frameGeometry();
    // Example: a top of 100 and a height of 200 give a lower bound of 400; the pointer at y 350
    // keeps the window open, and at 401 closes it.
    const double lower = r.top() + LowerMargin * r.height();
    if (pointer.x() < r.left() || pointer.x() > r.left() + r.width() || pointer.y() < r.top() || pointer.y() > lower) {
        // The pointer leaving is a cancel: the box keeps its text rather than taking a date from an earlier
        // pop-up or another box.
        mdlFuncties::g_bCancel = true;
        reject();
    }
}

} // namespace ZirbTextbox

#include "moc_frmDate.cpp"
