// Sends a mailing from the running program as a user would, loaded into it by Qt as a generic input plug-in
// (QT_QPA_GENERIC_PLUGINS=quorvelmailwalk). QUORVEL_MAILWALK=first: it double-clicks the e-mail address of the main
// window's current address, pastes the Bcc list of the file QUORVEL_MAILWALK_BCC into the mail window, types a subject
// and a text and sends; what follows is the test's. QUORVEL_MAILWALK=resume: it sends from the mail window the
// program opened by itself, and notes when the send ended. It knows nothing of the program's code: it finds windows
// and controls by their names, and clicks and types through Qt's test events. Each step reached goes as a line to
// QUORVEL_WALK_LOG; a step that does not come about in time ends the program with exit status 97.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace {
constexpr int kMailStepLimitMs = 240000;

void noteStep(const QString& line) {
    QFile log(qEnvironmentVariable("QUORVEL_WALK_LOG"));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((line + QLatin1Char('\n')).toUtf8());
}

QWidget* shownWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

QWidget* part(QWidget* in, const char* name) {
    return in ? in->findChild<QWidget*>(QLatin1String(name)) : nullptr;
}

QLineEdit* lineOf(QWidget* control) {
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line;
    return control ? control->findChild<QLineEdit*>() : nullptr;
}

bool usable(QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}

// A step comes about once it is ready; what it does then runs from the event loop, where it may open a modal window
// whose own loop the next steps are looked for in.
struct MailStep {
    const char* name;
    std::function<bool()> ready;
    std::function<void()> act;
};

class MailWalk : public QObject {
public:
    MailWalk() {
        m_steps = qEnvironmentVariable("QUORVEL_MAILWALK") == QLatin1String("resume") ? resumeSteps() : firstSteps();
        connect(&m_timer, &QTimer::timeout, this, &MailWalk::tick);
        m_timer.start(100);
        m_clock.start();
    }

private:
    void tick() {
        if (m_next >= m_steps.size())
            return;
        const MailStep& step = m_steps[m_next];
        if (step.ready()) {
            noteStep(QStringLiteral("reached: ") + QLatin1String(step.name));
            ++m_next;
            m_clock.restart();
            if (step.act)
                QTimer::singleShot(0, this, step.act);
        } else if (m_clock.hasExpired(kMailStepLimitMs)) {
            noteStep(QStringLiteral("stuck: ") + QLatin1String(step.name));
            m_timer.stop();
            QCoreApplication::exit(97);
        }
    }

    static void click(QWidget* button) {
        button->window()->activateWindow();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    std::vector<MailStep> firstSteps() {
        return {
            {"main window with an address",
             [] {
                 QLineEdit* email = lineOf(part(shownWindow("mdiMain"), "txtEmail"));
                 return email && email->isVisible() && !email->text().isEmpty();
             },
             [] {
                 QWidget* email = part(shownWindow("mdiMain"), "txtEmail");
                 email->window()->activateWindow();
                 QTest::mouseDClick(email, Qt::LeftButton, {}, email->rect().center());
             }},
            {"mail window", [] { return usable(part(shownWindow("frmMail"), "cmdSend")); },
             [] {
                 QWidget* mail = shownWindow("frmMail");
                 QFile list(qEnvironmentVariable("QUORVEL_MAILWALK_BCC"));
                 if (!list.open(QIODevice::ReadOnly))
                     noteStep(QStringLiteral("no Bcc list"));
                 lineOf(part(mail, "txtBcc"))->setText(QString::fromUtf8(list.readAll()).trimmed());
                 lineOf(part(mail, "txtSubject"))->setText(QStringLiteral("Nieuwsbrief voorjaar"));
                 qobject_cast<QPlainTextEdit*>(part(mail, "txtMsg"))
                     ->setPlainText(QStringLiteral("Beste klant,\n\nOnze nieuwsbrief.\n"));
                 click(part(mail, "cmdSend"));
             }},
        };
    }

    std::vector<MailStep> resumeSteps() {
        return {
            {"mail window opened again",
             [] {
                 QWidget* mail = shownWindow("frmMail");
                 QLineEdit* bcc = lineOf(part(mail, "txtBcc"));
                 return usable(part(mail, "cmdSend")) && bcc && !bcc->text().isEmpty();
             },
             [this] {
                 click(part(shownWindow("frmMail"), "cmdSend"));
                 m_clicked = true;
             }},
            {"send ended", [this] { return m_clicked && usable(part(shownWindow("frmMail"), "cmdSend")); }, {}},
        };
    }

    std::vector<MailStep> m_steps;
    size_t m_next = 0;
    bool m_clicked = false;
    QTimer m_timer;
    QElapsedTimer m_clock;
};
} // namespace

class MailWalkPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "mailwalk.json")

public:
    QObject* create(const QString& key, const QString&) override {
        return key.compare(QLatin1String("quorvelmailwalk"), Qt::CaseInsensitive) == 0 ? new MailWalk : nullptr;
    }
};

#include "MailWalk.moc"
