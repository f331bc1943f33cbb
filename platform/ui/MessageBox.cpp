/*
 * Routes every message box through one function that either shows a real QMessageBox or, for
 * tests, answers it from a script or by its default button. A function-local state object holds
 * the scripted answers, the record of every box shown and the log file. That state is read from
 * the environment on first use. MsgBox records each box and logs it whichever way it was answered.
 * The helpers turn the VB-style button flags into the list of possible answers and their Dutch
 * captions.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {
struct BoxSeamState {
    bool automatic = false;
    bool environmentRead = false;
    QString logFile;
    QList<int> scripted;
    QList<MessageBoxSeam::Shown> shown;
};

// The environment is read once, on the first call; a set log file switches automatic answering on,
// and a later setAutomatic(false) turns answering off but leaves the logging on.
BoxSeamState& boxSeam() {
    static BoxSeamState s;
    if (!s.environmentRead) {
        s.environmentRead = true;
        s.logFile = qEnvironmentVariable("QUORVEL_MESSAGE_LOG");
        if (!s.logFile.isEmpty())
            s.automatic = true;
    }
    return s;
}

QList<int> answersOf(int buttons) {
    // The low three bits choose the button set; any value the switch does not know gets a single
    // OK.
    switch (buttons & 7) {
    case Vb::OKCancel:
        return {Vb::OK, Vb::Cancel};
    case Vb::AbortRetryIgnore:
        return {Vb::Abort, Vb::Retry, Vb::Ignore};
    case Vb::YesNoCancel:
        return {Vb::Yes, Vb::No, Vb::Cancel};
    case Vb::YesNo:
        return {Vb::Yes, Vb::No};
    case Vb::RetryCancel:
        return {Vb::Retry, Vb::Cancel};
    default:
        return {Vb::OK};
    }
}

QString captionOf(int answer) {
    switch (answer) {
    case Vb::OK:
        return QStringLiteral("OK");
    case Vb::Cancel:
        return QStringLiteral("Annuleren");
    case Vb::Abort:
        return QStringLiteral("Afbreken");
    case Vb::Retry:
        return QStringLiteral("Opnieuw");
    case Vb::Ignore:
        return QStringLiteral("Negeren");
    case Vb::Yes:
        return QStringLiteral("Ja");
    case Vb::No:
        return QStringLiteral("Nee");
    }
    // An answer outside the known set gets an empty caption.
    return QString();
}

QString programTitle() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Quorvel2") : name;
}

// Once a box is answered the keyboard goes back to the window the user was in, at the control that had the focus:
// left to the window system, the activation may go to another window (the main window, the box's owner), where the
// next keys are lost.
void giveKeyboardBack(const QPointer<QWidget>& window, const QPointer<QWidget>& focus) {
    if (!window || !window->isVisible())
        return;
    window->activateWindow();
    if (focus && focus->window() == window && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

int showReal(const QString& prompt, int buttons, const QString& title) {
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(prompt);
    // These bits choose the icon; no match leaves the box without one.
    switch (buttons & 0x70) {
    case Vb::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Vb::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Vb::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Vb::Information:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    const QList<int> answers = answersOf(buttons);
    QList<QAbstractButton*> made;
    for (int answer : answers) {
        // Only one button rejects, so that Escape lands on it: Cancel when the set has one, else
        // No.
        const bool rejects = answer == Vb::Cancel || (answer == Vb::No && !answers.contains(Vb::Cancel));
        made.append(box.addButton(captionOf(answer), rejects ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
    }
    // Bits 8 and 9 give the default button's index, clamped to the last answer: index 2 on a YesNo
    // box gives 1, which is No.
    const int defaultIndex = qMin(int(answers.size()) - 1, (buttons >> 8) & 3);
    box.setDefaultButton(qobject_cast<QPushButton*>(made.at(defaultIndex)));
    // Both are taken before exec, because the box becomes the active window while it runs.
    const QPointer<QWidget> activeBefore = QApplication::activeWindow();
    const QPointer<QWidget> focusBefore = QApplication::focusWidget();
    box.exec();
    giveKeyboardBack(activeBefore, focusBefore);
    const int index = int(made.indexOf(box.clickedButton()));
    // When no button was clicked, the answer is Cancel, or else the last answer; a closed YesNo
    // box gives No.
    if (index < 0) // closed with Escape or the title bar: Cancel when there is one
        return answers.contains(Vb::Cancel) ? Vb::Cancel : answers.last();
    return answers.at(index);
}
} // namespace

namespace MessageBoxSeam {
void setAutomatic(bool on) {
    boxSeam().automatic = on;
}
bool isAutomatic() {
    return boxSeam().automatic;
}
void scriptAnswer(int answer) {
    boxSeam().scripted.append(answer);
}
QList<Shown> shown() {
    return boxSeam().shown;
}
void clear() {
    boxSeam().shown.clear();
    boxSeam().scripted.clear();
}
int defaultAnswer(int buttons) {
    const QList<int> answers = answersOf(buttons);
    // This uses the same clamp as showReal, so an automatic answer matches what Enter would choose
    // on a real box.
    return answers.at(qMin(int(answers.size()) - 1, (buttons >> 8) & 3));
}
} // namespace MessageBoxSeam

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    BoxSeamState& s = boxSeam();
    const QString shownTitle = title.isEmpty() ? programTitle() : title;
    int answer;
    // Scripted answers are used even when automatic is off, and they are taken in the order they
    // were scripted.
    if (s.automatic || !s.scripted.isEmpty()) {
        answer = s.scripted.isEmpty() ? MessageBoxSeam::defaultAnswer(buttons) : s.scripted.takeFirst();
    } else {
        answer = showReal(prompt, buttons, shownTitle);
    }
    // The record is kept for real boxes too, with the title that was actually shown.
    s.shown.append({prompt, buttons, shownTitle, answer});
    if (!s.logFile.isEmpty()) {
        QFile log(s.logFile);
        // When the log cannot be opened, the line is skipped and the answer is still returned.
        if (log.open(QIODevice::Append | QIODevice::Text)) {
            QString line = shownTitle + QLatin1Char('\t') + prompt + QLatin1Char('\t') + QString::number(buttons);
            // Line breaks in the title or text are written as the two characters \n and \r, so
            // that each box stays one line of the log.
            line.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
            log.write((line + QLatin1Char('\n')).toUtf8());
        }
    }
    return answer;
}

void ShowErrorBox(long number, const QString& description, const QString& source, const QString& procedure) {
    // A book held by another workstation is no error of the program: its message comes with the warning sign.
    MsgBox(ErrorBoxText(number, description, source, procedure), TellsBookBusy(description) ? Vb::Exclamation : 0);
}

void ShowLibraryErrorBox(long number, const QString& description) {
    MsgBox(QString::number(number) + QLatin1Char(' ') + description, Vb::OKOnly);
}
