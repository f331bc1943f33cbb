#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/ActionStore.h"
#include "core/ReadRow.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#endif

class QLabel;
class QPlainTextEdit;
class ZirbButton;
class ZirbFlexPager;
class ZirbText;
class clsForm;

// The reminder window, shown modal and without owner: each activation from another window of the program lists
// the reminders due at that minute, newest action date first. From it the user opens the action behind a
// reminder, dismisses one reminder or all that were listed, or closes it: closing has the main window's poll look
// again a minute later, postponing by a number of minutes has the poll wait that many ticks. The close box and
// Esc unload it without touching the poll.
class frmReminder : public QDialog {
    Q_OBJECT
public:
    explicit frmReminder(QWidget* parent = nullptr);
    ~frmReminder() override;

    // The moment the list was last loaded for, "yyyy-mm-dd hh:mm:00".
    QString now() const { return m_sNow; }

    // Lists the reminders due at this minute, as each activation from another window does.
    void LoadReminders();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void LoadReminder();
    void cmdOpenActie_Click();
    void cmdPostpone_Click();
    void cmdDeleteActie_Click();
    void cmdDelAll_Click();
    void cmdClose_Click();
    void Form_Activate();
    void restoreWidths();
    // Stops the main window's reminder timer, gives it its minute again and, with minutes, the wait.
    void restartPoll(const QString& minutes, bool postpone);
    // The current row's key; none on an empty list.
    std::optional<qint64> currentKey() const;
    // The button's question with what it takes, named one thing a line; true on Ja.
    bool ask(const ZirbButton* button, const QStringList& named) const;
    // True when the user may dismiss reminders; otherwise the user is told which right is missing.
    static bool mayDismiss(const QString& notDone);
    // The reminders silenced after their question, on the one road of writes (RightRefusal::writeOrSay): the edit
    // right and the rows read as the book holds them then.
    static void silenced(const QString& notDone, const QList<ReadRow>& rows, const QString& procedure,
                         const std::function<CoreOutcome<>(ActionStore&)>& silence);
    // The program's actions; throws without a connection.
    static ActionStore actions();
    // Switches the reminder of each action's appointment off, in the order read; throws on a failed read and on the
    // first that fails.
    void silenceAppointments(const CoreOutcome<QList<ActionRecord>>& reminders) const;
    void showError(const QString& procedure, long number, const QString& description) const;

    std::unique_ptr<clsForm> oForm;
    QPlainTextEdit* txtOnderwerp = nullptr;
    QLabel* lblBegintijd = nullptr;
    ZirbFlexPager* ReminderZirbFlexPager = nullptr;
    ZirbText* Minuten = nullptr;
    ZirbButton* cmdPostpone = nullptr;
    ZirbButton* cmdOpenActie = nullptr;
    ZirbButton* cmdDelAll = nullptr;
    ZirbButton* cmdDeleteActie = nullptr;
    ZirbButton* cmdClose = nullptr;

    QString m_sNow;
    // The moment the list was loaded for, to the minute, as the window shows it (m_sNow).
    QDateTime m_now;
    bool m_bActivated = false;
    // The window that took the activation from this one: coming back from a message box lists nothing anew.
    QPointer<QWidget> m_deactivatedFor;
};
