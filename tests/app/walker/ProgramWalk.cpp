// Walks the running program as a user would, loaded into it by Qt as a generic input plug-in
// (QT_QPA_GENERIC_PLUGINS=quorvelwalk): it opens a new address on the card, types its name and saves it, types a
// phone number and undoes it, makes an action on the action card and opens it again, and shows the record card. It
// leaves closing the program to the test. It knows nothing of the program's code: it finds windows and controls by
// their names and captions, and clicks and types through Qt's test events. Each step reached, and what it found, goes
// as a line to QUORVEL_WALK_LOG; a step that does not come about in time ends the program with exit status 97.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace {
constexpr int kStepLimitMs = 120000;

void note(const QString& line) {
    QFile log(qEnvironmentVariable("QUORVEL_WALK_LOG"));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((line + QLatin1Char('\n')).toUtf8());
}

QWidget* window(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

QWidget* control(QWidget* in, const QString& name) {
    return in ? in->findChild<QWidget*>(name) : nullptr;
}

// The box a user types into: the control's own line edit, or the control itself.
QWidget* inputOf(QWidget* control) {
    if (!control)
        return nullptr;
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control))
        return control;
    return control->findChild<QLineEdit*>();
}

QString textOf(QWidget* control) {
    QWidget* input = inputOf(control);
    if (auto* line = qobject_cast<QLineEdit*>(input))
        return line->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(input))
        return memo->toPlainText();
    return QString();
}

bool type(QWidget* control, const QString& text) {
    QWidget* input = inputOf(control);
    if (!input || !input->isVisible() || !input->isEnabled())
        return false;
    input->window()->activateWindow();
    input->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(input, text);
    return true;
}

bool click(QWidget* button) {
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    button->window()->activateWindow();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return true;
}

bool chooseTab(QWidget* in, const QString& caption) {
    for (QTabBar* tabs : in ? in->findChildren<QTabBar*>() : QList<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == caption && tabs->isTabEnabled(i)) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return tabs->currentIndex() == i;
            }
    return false;
}

// The address list's grid of the main window.
QWidget* addressGrid(QWidget* main) {
    for (QWidget* w : main ? main->findChildren<QWidget*>() : QList<QWidget*>())
        if (w->inherits("FlexGrid") && w->parentWidget() && w->parentWidget()->objectName() == "AdresZirbFlexPager")
            return w;
    return nullptr;
}

// The action card is gone and the address card, locked while it was open, can be used again.
bool cardFreeAgain() {
    QWidget* card = window("frmAdres");
    return !window("frmActie") && card && card->isEnabled();
}

struct Step {
    const char* name;
    std::function<bool()> done; // true once the step has come about
};

class ProgramWalk : public QObject {
public:
    ProgramWalk() {
        m_steps = steps();
        connect(&m_timer, &QTimer::timeout, this, &ProgramWalk::tick);
        m_timer.start(200);
        m_clock.start();
    }

private:
    void tick() {
        if (m_next >= m_steps.size())
            return;
        const Step& step = m_steps[m_next];
        if (step.done()) {
            note(QStringLiteral("reached: ") + QLatin1String(step.name));
            ++m_next;
            m_clock.restart();
        } else if (m_clock.hasExpired(kStepLimitMs)) {
            note(QStringLiteral("stuck: ") + QLatin1String(step.name));
            m_timer.stop();
            QCoreApplication::exit(97);
        }
    }

    std::vector<Step> steps() {
        const QString name = QStringLiteral("Bakkerij De Wandelaar");
        return {
            {"main window",
             [] {
                 QWidget* grid = addressGrid(window("mdiMain"));
                 if (!grid || !grid->isVisible())
                     return false;
                 grid->window()->activateWindow();
                 grid->setFocus();
                 QTest::keyClick(grid, Qt::Key_Return);
                 return true;
             }},
            {"new address on the card", [name] { return type(control(window("frmAdres"), "Adresnaam"), name); }},
            {"card saved",
             [] {
                 QWidget* card = window("frmAdres");
                 if (!click(control(card, "cmdSave")))
                     return false;
                 note(QStringLiteral("change date: ") + textOf(control(card, "DatumWijziging")));
                 return true;
             }},
            {"phone typed", [] { return type(control(window("frmAdres"), "Telefoon1"), "0301234567"); }},
            {"phone undone",
             [] {
                 QWidget* card = window("frmAdres");
                 if (!click(control(card, "cmdUndo")))
                     return false;
                 note(QStringLiteral("phone after undo: '") + textOf(control(card, "Telefoon1")) + QLatin1Char('\''));
                 return true;
             }},
            {"actions tab", [] { return chooseTab(window("frmAdres"), "Acties"); }},
            {"new action", [] { return click(control(window("frmAdres"), "cmdNewActie")); }},
            {"action card",
             [] {
                 QWidget* card = window("frmActie");
                 return card && !textOf(control(card, "Datum")).isEmpty() &&
                        type(control(card, "Omschrijving"), "Brood bestellen");
             }},
            {"action saved",
             [] {
                 // What the card's required fields hold when the walk saves, for a save the card refuses.
                 QWidget* card = window("frmActie");
                 note(QStringLiteral("action before save: '%1' '%2' '%3'")
                          .arg(textOf(control(card, "Datum")), textOf(control(card, "Einddatum")),
                               textOf(control(card, "Omschrijving"))));
                 return click(control(card, "cmdSave"));
             }},
            {"action card closed", cardFreeAgain},
            {"action opened again", [] { return click(control(window("frmAdres"), "cmdOpenActie")); }},
            {"action card shown again",
             [] {
                 QWidget* card = window("frmActie");
                 if (!card || textOf(control(card, "Omschrijving")).isEmpty())
                     return false;
                 note(QStringLiteral("action shown: ") + textOf(control(card, "Omschrijving")));
                 return click(control(card, "cmdClose"));
             }},
            {"action card closed again", cardFreeAgain},
            {"record card asked", [] { return click(control(window("frmAdres"), "cmdStamkaart")); }},
            {"record card shown", [] { return window("rptAdres") != nullptr; }},
        };
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    QTimer m_timer;
    QElapsedTimer m_clock;
};
} // namespace

class ProgramWalkPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "walk.json")

public:
    QObject* create(const QString& key, const QString&) override {
        return key.compare(QLatin1String("quorvelwalk"), Qt::CaseInsensitive) == 0 ? new ProgramWalk : nullptr;
    }
};

#include "ProgramWalk.moc"
