#include "controls/frmDatePicker.h"

#include "controls/ZirbText.h"

#include <QCalendarWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QPointer<frmDatePicker>& shared() {
    static QPointer<frmDatePicker> window;
    return window;
}
} // namespace

frmDatePicker* frmDatePicker::instance() {
    if (!shared())
        shared() = new frmDatePicker;
    return shared();
}

bool frmDatePicker::isLoaded() {
    return !shared().isNull();
}

frmDatePicker::frmDatePicker() : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmDatePicker"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("DatePK1"));
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    // The window is always exactly as large as the calendar asks, however the program's fonts and language stood when
    // it was made: at each opening its days lie where they are drawn.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_calendar);
    connect(m_calendar, &QCalendarWidget::clicked, this, &frmDatePicker::DatePK1_DateClick);
}

QPixmap frmDatePicker::pickerIcon() {
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(200, 40, 40));
    p.setPen(QColor(90, 90, 90));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawPoint(3 + col * 3, 8 + row * 2);
    return icon;
}

void frmDatePicker::DatePK1_DateClick(const QDate& date) {
    QPointer<ZirbText> box = g_ZirbText;
    if (box) {
        box->DatePicked();
        box->setText(box->formatPickedDate(date));
        box->selectWholeText();
    }
    close();
    if (box)
        emit box->DateChanged();
}

void frmDatePicker::mousePressEvent(QMouseEvent* e) {
    // A press on the button that opened the window only closes it; it must not open it again.
    if (!rect().contains(e->position().toPoint()) && g_ZirbText &&
        g_ZirbText->isOverPickerButton(e->globalPosition().toPoint()))
        setAttribute(Qt::WA_NoMouseReplay);
    else
        setAttribute(Qt::WA_NoMouseReplay, false);
    QWidget::mousePressEvent(e);
}

#include "moc_frmDatePicker.cpp"
