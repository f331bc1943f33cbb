#pragma once

#include <QDialog>

class QLabel;
class ZirbButton;
class ZirbFlexPager;
class ZirbText;

// The reminder window, shown modal and without owner: each activation lists the reminders due at that
// minute. Closing it has the main window's poll look again a minute later; postponing it by a number of
// minutes has the poll wait that many ticks. Either way the window unloads.
class frmReminder : public QDialog {
    Q_OBJECT
public:
    explicit frmReminder(QWidget* parent = nullptr);

    ZirbFlexPager* ReminderZirbFlexPager = nullptr;
    ZirbText* Minuten = nullptr;
    ZirbButton* cmdPostpone = nullptr;
    ZirbButton* cmdClose = nullptr;

    Q_INVOKABLE void LoadReminders();
    Q_INVOKABLE void cmdPostpone_Click();
    Q_INVOKABLE void cmdClose_Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Stops the main window's reminder timer, gives it its minute again and, with minutes, the wait.
    void restartPoll(const QString& minutes, bool postpone);

    QString m_sNow;
};
