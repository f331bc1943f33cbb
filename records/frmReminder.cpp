#include "records/frmReminder.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/ByName.h"
#include "core/Forms.h"
#include "core/clsConnection.h"
#include "framework/WindowControls.h"
#include "platform/os/Clock.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbFormat.h"
#include "platform/vb/VbText.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

frmReminder::frmReminder(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Herinneringen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixelsX(6915), twipsToPixelsY(4290));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ReminderZirbFlexPager = new ZirbFlexPager(this);
    ReminderZirbFlexPager->setObjectName(QStringLiteral("ReminderZirbFlexPager"));
    ReminderZirbFlexPager->setAllowColumnSort(false);
    ReminderZirbFlexPager->setGeometry(twipsRectToPixels(120, 120, 6555, 3015));

    placeLabel(QStringLiteral("LBL"), QStringLiteral("Herinneringen uitstellen voor:"),
               twipsRectToPixels(120, 3360, 2580, 255), this)
        ->setProperty("Index", 25);
    Minuten = new ZirbText(this);
    Minuten->setObjectName(QStringLiteral("Minuten"));
    Minuten->setAlignment(2);
    Minuten->setGeometry(twipsRectToPixels(2760, 3315, 405, 300));
    Minuten->setText(QStringLiteral("5"));
    placeLabel(QStringLiteral("LBL"), QStringLiteral("minuten."), twipsRectToPixels(3240, 3360, 900, 255), this)
        ->setProperty("Index", 0);

    cmdPostpone = placeButton(QStringLiteral("cmdPostpone"), QStringLiteral("Uitstellen"),
                              twipsRectToPixels(4200, 3285, 1215, 345), this);
    cmdClose = placeButton(QStringLiteral("cmdClose"), QStringLiteral("Sluiten"),
                           twipsRectToPixels(5460, 3285, 1215, 345), this);
    connect(cmdPostpone, &ZirbButton::Click, this, &frmReminder::cmdPostpone_Click);
    connect(cmdClose, &ZirbButton::Click, this, &frmReminder::cmdClose_Click);
}

void frmReminder::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        LoadReminders();
}

void frmReminder::LoadReminders() {
    m_sNow = Vb::Format(Clock::now(), QStringLiteral("yyyy-mm-dd hh:mm:00"));
    const QString sql =
        QStringLiteral("SELECT tblBijzondereDagen.BijzondereDagenID, tblBijzondereDagen.Omschrijving AS Onderwerp, "
                       "tblBijzondereDagen.Eindtijd AS Eindtijd From tblBijzondereDagen WHERE Herinneren=") +
        QString::number(g_iTrue) + QStringLiteral(" AND Herinnerdatum <=") + g_sDateDelimiter + m_sNow +
        g_sDateDelimiter +
        QStringLiteral("  ORDER BY tblBijzondereDagen.DatumAgendapunt DESC, tblBijzondereDagen.Eindtijd");
    ReminderZirbFlexPager->CNN = g_clsConnection ? g_clsConnection->Connection() : nullptr;
    ReminderZirbFlexPager->LoadData(sql, QStringLiteral("tblBijzondereDagen.BijzondereDagenID"));
}

void frmReminder::restartPoll(const QString& minutes, bool postpone) {
    QWidget* main = Forms::find(QStringLiteral("mdiMain"));
    QObject* timer = ByName::child(main, QStringLiteral("TimerCalendar"));
    if (!timer)
        return;
    ByName::set(timer, "Enabled", false);
    ByName::set(timer, "Interval", 60000);
    if (postpone) {
        ByName::set(timer, "Tag", minutes);
        ByName::set(main, "dMinutenCalendar", 0.0);
    }
    ByName::set(timer, "Enabled", true);
}

void frmReminder::cmdPostpone_Click() {
    const QString minutes = Minuten->text();
    if (!Vb::IsNumeric(minutes) || Vb::CDbl(minutes) <= 0)
        return;
    restartPoll(minutes, true);
    Forms::unload(this);
}

void frmReminder::cmdClose_Click() {
    restartPoll(QString(), false);
    Forms::unload(this);
}
