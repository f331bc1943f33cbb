/*
 * Shows the actions whose reminders are due at one moment in a paging grid, with the current row's
 * start time and subject above it, and lets the user open, dismiss or postpone them. The first
 * activation, or the first showing if that comes first, runs Form_Activate. It fixes the moment in
 * m_now and loads the due actions, and each load or row change of the grid then fills the label
 * and subject through LoadReminder. Dismissing checks the edit right, asks, and removes mirrored
 * calendar reminders first if there are any. It then silences the actions in a transaction through
 * RightRefusal::writeOrSay and reloads the grid. Postponing and closing restart the main window's
 * poll and unload the window. Every VbError thrown inside a handler reaches showError through
 * catchVbError.
 */
#include "records/frmReminder.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/ActionStore.h"
#include "core/CalendarLink.h"
#include "core/CheckedWrite.h"
#include "core/ChildLists.h"
#include "core/DeletedRows.h"
#include "core/QueryRows.h"
#include "core/SqlHelpers.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "core/mdlText.h"
#include "framework/DeleteQuestion.h"
#include "framework/FieldText.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/GridHelpers.h"
#include "framework/MainListWindow.h"
#include "framework/RightRefusal.h"
#include "framework/WindowControls.h"
#include "framework/WindowNames.h"
#include "framework/clsForm.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Clock.h"
#include "platform/vb/ProgramText.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "platform/vb/VbText.h"
#include "records/ActionAppointment.h"
#include "records/ActionOpener.h"
#include "records/RecordRows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>

namespace {
// This name serves both as the window's object name and as the source shown in error boxes.
const QString kFrmReminderSource = WindowName::frmReminder;
} // namespace

frmReminder::frmReminder(QWidget* parent) : QDialog(parent) {
    // Closing deletes the window, so a new one must be built for each showing.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, false, true, false);
    // The subject reads as part of the window, not as an input.
    QPalette palette = txtOnderwerp->palette();
    // The subject box takes the window's background colour and loses its own fill.
    palette.setColor(QPalette::Base, this->palette().color(QPalette::Window));
    txtOnderwerp->setPalette(palette);
    txtOnderwerp->viewport()->setAutoFillBackground(false);
    QFont bold = txtOnderwerp->font();
    bold.setBold(true);
    txtOnderwerp->setFont(bold);

    // Grid widths are restored after every load, because loading data can reset the columns.
    connect(ReminderZirbFlexPager, &ZirbFlexPager::DataLoaded, this, &frmReminder::restoreWidths);
    // The start line and subject follow the row the grid stands on after each load, also when that row's number
    // stays the same and no row change comes: above the list nothing stays blank or from before.
    connect(ReminderZirbFlexPager, &ZirbFlexPager::DataLoaded, this, &frmReminder::LoadReminder);
    connect(ReminderZirbFlexPager, &ZirbFlexPager::RowColChange, this, &frmReminder::LoadReminder);
    connect(ReminderZirbFlexPager, &ZirbFlexPager::DblClick, this, &frmReminder::cmdOpenActie_Click);
    connect(cmdOpenActie, &ZirbButton::Click, this, &frmReminder::cmdOpenActie_Click);
    connect(cmdPostpone, &ZirbButton::Click, this, &frmReminder::cmdPostpone_Click);
    connect(cmdDeleteActie, &ZirbButton::Click, this, &frmReminder::cmdDeleteActie_Click);
    connect(cmdDelAll, &ZirbButton::Click, this, &frmReminder::cmdDelAll_Click);
    connect(cmdClose, &ZirbButton::Click, this, &frmReminder::cmdClose_Click);
}

frmReminder::~frmReminder() = default;

void frmReminder::buildControls() {
    setObjectName(kFrmReminderSource);
    setWindowTitle(QStringLiteral("Herinneringen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixelsX(6915), twipsToPixelsY(4290));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    // The window is centred on the primary screen's available area, and keeps its position when
    // there is no primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    lblBegintijd = placeLabel(QStringLiteral("lblBegintijd"), QString(), twipsRectToPixels(120, 120, 6555, 255), this);
    txtOnderwerp = new QPlainTextEdit(this);
    txtOnderwerp->setObjectName(QStringLiteral("txtOnderwerp"));
    txtOnderwerp->setFrameShape(QFrame::NoFrame);
    txtOnderwerp->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtOnderwerp->setReadOnly(true);
    // Two lines of subject, scrolled when longer, right over the list.
    txtOnderwerp->setGeometry(twipsRectToPixels(120, 405, 6555, 435));

    ReminderZirbFlexPager = new ZirbFlexPager(this);
    ReminderZirbFlexPager->setObjectName(QStringLiteral("ReminderZirbFlexPager"));
    ReminderZirbFlexPager->setFirstColumnIndex(true);
    ReminderZirbFlexPager->setAllowColumnSort(false);
    // Column 0 of this grid holds the action's key and column 1 its subject; LoadReminder and the
    // buttons read both by these positions.
    ReminderZirbFlexPager->setGeometry(twipsRectToPixels(120, 900, 6555, 2115));

    placeLabel(QStringLiteral("LBL"), QStringLiteral("Herinneringen uitstellen voor:"),
               twipsRectToPixels(120, 3150, 2460, 255), this)
        ->setProperty("Index", 25);
    Minuten = new ZirbText(this);
    Minuten->setObjectName(QStringLiteral("Minuten"));
    // The numeric mask, default "5" and maximum length of 2 keep the box to at most two
    // characters.
    Minuten->setMask(ZirbControls::zmNumeric);
    Minuten->setAlignment(2);
    Minuten->setGeometry(twipsRectToPixels(2640, 3105, 405, 300));
    Minuten->setText(QStringLiteral("5"));
    Minuten->setMaxLength(2);
    placeLabel(QStringLiteral("LBL"), QStringLiteral("minuten."), twipsRectToPixels(3120, 3150, 900, 255), this)
        ->setProperty("Index", 0);
    cmdPostpone = placeButton(QStringLiteral("cmdPostpone"), QStringLiteral("Uitstellen"),
                              twipsRectToPixels(4080, 3090, 1335, 345), this);

    cmdOpenActie = placeButton(QStringLiteral("cmdOpenActie"), QStringLiteral("Open"),
                               twipsRectToPixels(120, 3570, 1215, 345), this);
    cmdOpenActie->setToolTip(QStringLiteral("Actie bewerken"));
    cmdDeleteActie = placeButton(QStringLiteral("cmdDeleteActie"), QStringLiteral("Verwijderen"),
                                 twipsRectToPixels(1395, 3570, 1335, 345), this);
    cmdDeleteActie->setToolTip(QStringLiteral("Herinnering verwijderen"));
    cmdDeleteActie->setTag(QStringLiteral("Herinnering verwijderen?"));
    cmdDelAll = placeButton(QStringLiteral("cmdDelAll"), QStringLiteral("Alle verwijderen"),
                            twipsRectToPixels(2790, 3570, 1635, 345), this);
    cmdDelAll->setToolTip(QStringLiteral("Alle herinneringen verwijderen"));
    // The Tags of the delete buttons hold the questions that ask() puts to the user.
    cmdDelAll->setTag(QStringLiteral("Alle herinneringen verwijderen?"));
    cmdClose = placeButton(QStringLiteral("cmdClose"), QStringLiteral("Sluiten"),
                           twipsRectToPixels(5460, 3570, 1215, 345), this);
}

void frmReminder::showError(const QString& procedure, long number, const QString& description) const {
    ShowErrorBox(number, description, kFrmReminderSource, procedure);
}

void frmReminder::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // On losing activation, the window remembers which window took it.
    // QApplication::activeWindow() is null when another program took it, and then nothing is
    // reloaded on return.
    if (!isActiveWindow()) {
        m_deactivatedFor = QApplication::activeWindow();
        return;
    }
    // The first showing, or a return from another window of the program; a question asked here, or a visit to
    // another program, changes nothing in the list, so that a dismiss stays bounded by the moment listed.
    const bool fromOwnWindow = m_deactivatedFor && !qobject_cast<QMessageBox*>(m_deactivatedFor.data());
    // Reloading runs only on the first activation or on return from a window of this program that
    // is not a message box. The close guard below keeps the question asked by a dismiss from
    // moving m_now.
    if (!m_bActivated || fromOwnWindow)
        Form_Activate();
    m_bActivated = true;
}

// The first showing lists the reminders, also where the window system does not make a window that comes up by
// itself the active one.
void frmReminder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system and is left to changeEvent. The flag is set
    // before Form_Activate so that a later activation does not load a second time.
    if (m_bActivated || event->spontaneous())
        return;
    m_bActivated = true;
    Form_Activate();
}

void frmReminder::Form_Activate() {
    LoadReminders();
    restoreWidths();
}

void frmReminder::restoreWidths() {
    // An empty grid has no columns to size, so no layout is applied to it.
    if (ReminderZirbFlexPager->recordCount() > 0)
        LoadGridLayout(*ReminderZirbFlexPager->grid());
}

void frmReminder::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // The layout is saved only when the close goes through. A refused close leaves the stored
    // widths as they were.
    if (event->isAccepted())
        SaveGridLayout(*ReminderZirbFlexPager->grid());
}

void frmReminder::keyPressEvent(QKeyEvent* event) {
    // Esc closes as the close box does, so that the window unloads rather than stays hidden.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmReminder::LoadReminders() {
    catchVbError(
        [&] {
            txtOnderwerp->clear();
            m_now = Clock::now();
            // The seconds are always written as 00. For example, a clock at 09:05:41 gives a time
            // part of "09:05:00".
            m_sNow = Vb::Format(m_now, QStringLiteral("yyyy-mm-dd hh:mm:00"));
            ReminderZirbFlexPager->setCnn(RecordRows::database());
            // The list is bound to m_now. cmdDelAll later silences by this same moment, not by the
            // clock at the moment of the click.
            ReminderZirbFlexPager->LoadData(ChildLists::dueActions(m_now));
        },
        [&](long number, const QString& description) {
            showError(QStringLiteral("LoadReminders"), number, description);
        });
}

std::optional<qint64> frmReminder::currentKey() const {
    return ActionOpener::currentKey(ReminderZirbFlexPager);
}

void frmReminder::LoadReminder() {
    catchVbError(
        [&] {
            const FlexGrid* grid = ReminderZirbFlexPager->grid();
            // The key is taken from column 0 of the current row and is empty when the grid has no
            // rows. NzNum turns it into a number with 0 as its fallback.
            const QString keyText = grid->rows() > 0 ? grid->textMatrix(grid->row(), 0) : QString();
            const std::optional<ActionRecord> action =
                actions().read(ActionKey{NzNum(Variant(Vb::Trim(keyText)), 0).toLong()}).valueOrThrow();
            // The label is cleared before the check, so a key without a stored action leaves it
            // blank. The subject box keeps its text in that case.
            lblBegintijd->setText(QString());
            if (!action)
                return;
            lblBegintijd->setText(TranslateWord(QStringLiteral("Begintijd")) + QStringLiteral(": ") +
                                  Vb::Format(action->datumAgendapunt(), QStringLiteral("Long Date")) +
                                  QStringLiteral(" ") + Vb::Format(action->starttijd(), QStringLiteral("hh:mm")));
            // The subject as listed.
            txtOnderwerp->setPlainText(grid->textMatrix(grid->row(), 1));
        },
        [&](long number, const QString& description) {
            showError(QStringLiteral("LoadReminder"), number, description);
        });
}

void frmReminder::cmdOpenActie_Click() {
    catchVbError(
        [&] {
            const FlexGrid* grid = ReminderZirbFlexPager->grid();
            const QString keyText = grid->rows() > 0 ? Vb::Trim(grid->textMatrix(grid->row(), 0)) : QString();
            const qint64 key = NzNum(Variant(keyText), 0).toLong();
            // The callback may run after this window is already gone, so it unloads the window
            // only while the QPointer still holds it.
            const QPointer<frmReminder> self(this);
            // Unloaded before the action card shows: the modal wait for this window ends, the card takes over.
            ActionOpener::open(ActionKey{key}, [self] {
                if (self)
                    Forms::unload(self);
            });
        },
        [&](long number, const QString& description) {
            showError(QStringLiteral("cmdOpenActie_Click"), number, description);
        });
}

void frmReminder::restartPoll(const QString& minutes, bool postpone) {
    // Without a loaded main window there is no poll to restart and nothing happens. Only a
    // postpone passes the minutes text on.
    if (MainListWindow* main = MainListWindow::loaded())
        main->restartReminderPoll(postpone ? std::optional<QString>(minutes) : std::nullopt);
}

void frmReminder::cmdPostpone_Click() {
    // Read as the program writes numbers, "1,5" included, whatever the computer's locale; the main window's poll
    // reads the timer's Tag the same way.
    const QString minutes = Minuten->text();
    const std::optional<double> number = ProgramText::toNumber(minutes);
    // No number of minutes to wait: the reminder stays, and the user is told the rule; an empty box or a text that is
    // no number is told that first.
    if (!number || *number <= 0) {
        // Empty or blank text gets g_sMsgVakLeeg before the rule, and text that is not a number
        // gets g_sMsgGeenGetal. A number of 0 or below, such as "0" or "-3", gets the rule alone.
        const QString wrong = minutes.trimmed().isEmpty() ? g_sMsgVakLeeg : !number ? g_sMsgGeenGetal : QString();
        FieldText::refuse(Minuten,
                          wrong.isEmpty() ? g_sMsgUitstelMinuten : wrong + QLatin1Char(' ') + g_sMsgUitstelMinuten);
        return;
    }
    // The poll gets the text as typed, for example "5", not the parsed number.
    restartPoll(minutes, true);
    Forms::unload(this);
}

void frmReminder::cmdClose_Click() {
    restartPoll(QString(), false);
    Forms::unload(this);
}

bool frmReminder::ask(const ZirbButton* button, const QStringList& named) const {
    // DefaultButton2 makes No the default, so pressing Enter does not dismiss anything.
    return MsgBox(DeleteQuestion(button->tag(), named), Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) ==
           Vb::Yes;
}

// A reminder belongs to its action, which every workstation shares: dismissing it edits the action.
bool frmReminder::mayDismiss(const QString& notDone) {
    return RightRefusal::mayOrSay({&clsUser::bEdit}, TranslateWord(notDone));
}

void frmReminder::silenced(const QString& notDone, const QList<ReadRow>& rows, const QString& procedure,
                           const std::function<CoreOutcome<>(ActionStore&)>& silence) {
    // As the book stands when the question is answered; a refused write leaves the reminder listed.
    RightRefusal::writeOrSay(*RecordRows::database(), {&clsUser::bEdit}, rows,
                             {kFrmReminderSource, procedure, TranslateWord(notDone)}, [&](Connection& connection) {
                                 ActionStore inTransaction(connection);
                                 return CheckedWrite::ofStore(silence(inTransaction));
                             });
}

ActionStore frmReminder::actions() {
    Connection* connection = RecordRows::database();
    if (!connection)
        throw VbError(AdoError::kClosedConnection, QStringLiteral("The connection is closed"));
    return ActionStore(*connection);
}

void frmReminder::silenceAppointments(const CoreOutcome<QList<ActionRecord>>& reminders) const {
    // A failed read throws before any appointment is touched.
    for (const ActionRecord& action : reminders.valueOrThrow()) {
        const CalendarLink::Removal removal =
            ActionAppointment::removal(Variant(action.entryID()), action.datumAgendapunt(), action.starttijd(),
                                       action.einddatum(), action.eindtijd(), true, false);
        // An action whose removal has no valid start or end stops the loop. Appointments handled
        // before it stay removed.
        if (!removal.start.isValid() || !removal.end.isValid())
            throw VbError(VbErrTypeMismatch, QStringLiteral("Type mismatch"));
        CalendarLink::deleteAppointment(removal);
    }
}

void frmReminder::cmdDeleteActie_Click() {
    catchVbError(
        [&] {
            const QString notDone = QStringLiteral("De herinnering is niet verwijderd.");
            const std::optional<qint64> key = currentKey();
            // On an empty list nothing is asked. A missing right has mayDismiss tell the user and
            // stops the dismissal.
            if (!key || !mayDismiss(notDone))
                return;
            ActionStore actions = this->actions();
            // The row is read before the question, so the write compares against the action as it
            // stood when the user was asked.
            const ReadRow asked = ActionStore::readRow(ActionKey{*key}, DeletedRows::mark(*RecordRows::database()));
            const FlexGrid* grid = ReminderZirbFlexPager->grid();
            if (!ask(cmdDeleteActie, {grid->textMatrix(grid->row(), 1),
                                      TranslateWord(QStringLiteral("De actie zelf blijft bewaard."))}))
                return;
            // The appointment stays in the calendar; only its reminder goes, as here: not for a right taken away
            // while the question was open.
            if (ActionAppointment::mirrored()) {
                // The right is checked again after the question, since it can be taken away while
                // the question is open.
                if (!mayDismiss(notDone))
                    return;
                // The calendar reminder is switched off before the action itself is silenced in
                // the database.
                silenceAppointments(actions.mirroredReminder(ActionKey{*key}));
            }
            silenced(notDone, {asked}, QStringLiteral("cmdDeleteActie_Click"),
                     [&](ActionStore& inTransaction) { return inTransaction.silence(ActionKey{*key}); });
            txtOnderwerp->clear();
            // Reloading fires DataLoaded, which fills the label and subject from the row the grid
            // then stands on.
            ReminderZirbFlexPager->ReloadData();
        },
        [&](long number, const QString& description) {
            showError(QStringLiteral("cmdDeleteActie_Click"), number, description);
        });
}

void frmReminder::cmdDelAll_Click() {
    catchVbError(
        [&] {
            const int listed = ReminderZirbFlexPager->recordCount();
            // For example, 1 gives "1 herinnering" and 3 gives "3 herinneringen", each translated.
            const QString count =
                QString::number(listed) + QLatin1Char(' ') +
                TranslateWord(listed == 1 ? QStringLiteral("herinnering") : QStringLiteral("herinneringen"));
            const QString notDone = QStringLiteral("De herinneringen zijn niet verwijderd.");
            // currentKey() is used only to find out whether the list holds any row.
            if (!currentKey() || !mayDismiss(notDone) ||
                !ask(cmdDelAll, {count, TranslateWord(QStringLiteral("De acties zelf blijven bewaard."))}))
                return;
            // Bounded by the moment the list was loaded for: a reminder that fell due since stays due.
            ActionStore actions = this->actions();
            if (ActionAppointment::mirrored()) {
                if (!mayDismiss(notDone))
                    return;
                // The calendar appointments are fetched by the same m_now as the database silence
                // below, so both cover the same reminders.
                silenceAppointments(actions.mirroredDue(m_now));
            }
            silenced(notDone, {}, QStringLiteral("cmdDelAll_Click"),
                     [&](ActionStore& inTransaction) { return inTransaction.silenceDue(m_now); });
            txtOnderwerp->clear();
            ReminderZirbFlexPager->ReloadData();
        },
        [&](long number, const QString& description) {
            showError(QStringLiteral("cmdDelAll_Click"), number, description);
        });
}

#include "moc_frmReminder.cpp"
