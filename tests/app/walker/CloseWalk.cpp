// Opens a window over the main window of the running program as a user would, loaded into it by Qt as a generic
// input plug-in (QT_QPA_GENERIC_PLUGINS=quorvelclosewalk), and tells the test the X windows to look at.
// QUORVEL_CLOSEWALK=Instellingen clicks the button bar's "Instellingen"; =Mail double-clicks the e-mail address of the
// main window's current address; anything else opens nothing. To QUORVEL_WALK_LOG it writes "main <window>" once the
// main window's first activation has opened the address card, and "modal <name> <window> <text>" each time another
// window holds the program modal ("modal none" when none does any more), the name being the window's own or, for a
// message box, "box". It knows nothing of the program's code: it finds windows and controls by their names, and clicks
// through Qt's test events.
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {
void tellWalk(const QString& line) {
    QFile log(qEnvironmentVariable("QUORVEL_WALK_LOG"));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((line + QLatin1Char('\n')).toUtf8());
}

QWidget* windowShown(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

QWidget* buttonCaptioned(QWidget* in, const QString& caption) {
    for (QWidget* w : in ? in->findChildren<QWidget*>(QStringLiteral("cmdToolbar")) : QList<QWidget*>())
        if (w->property("Caption").toString() == caption && w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

QString described(QWidget* modal) {
    if (!modal)
        return QStringLiteral("modal none");
    const QString id = QString::number(modal->winId());
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        return QStringLiteral("modal box ") + id + QLatin1Char(' ') + box->text();
    return QStringLiteral("modal ") + modal->objectName() + QLatin1Char(' ') + id;
}

class CloseWalk : public QObject {
public:
    CloseWalk() : m_opening(qEnvironmentVariable("QUORVEL_CLOSEWALK")) {
        connect(&m_timer, &QTimer::timeout, this, &CloseWalk::tick);
        m_timer.start(100);
    }

private:
    void tick() {
        QWidget* main = windowShown(QStringLiteral("mdiMain"));
        if (!m_mainNoted) {
            // The first activation opens the address card after the map: from then on the windows stay as they are.
            if (!main || !windowShown(QStringLiteral("frmAdres")) || !windowShown(QStringLiteral("frmSitemap")))
                return;
            m_mainNoted = true;
            tellWalk(QStringLiteral("main ") + QString::number(main->winId()));
            // What opens a modal window runs from the event loop, so that its own loop goes on ticking here.
            QTimer::singleShot(0, this, [this] { open(); });
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->isVisible()) {
            const QString now = described(modal);
            if (now != m_noted && (modal || !m_noted.isEmpty())) {
                m_noted = now;
                tellWalk(now);
            }
        }
    }

    void open() {
        QWidget* main = windowShown(QStringLiteral("mdiMain"));
        if (m_opening == QLatin1String("Instellingen")) {
            QWidget* button = buttonCaptioned(main, QStringLiteral("Instellingen"));
            if (!button)
                return tellWalk(QStringLiteral("no button Instellingen"));
            main->activateWindow();
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        } else if (m_opening == QLatin1String("Mail")) {
            QWidget* email = main ? main->findChild<QWidget*>(QStringLiteral("txtEmail")) : nullptr;
            if (!email || !email->isVisible())
                return tellWalk(QStringLiteral("no e-mail address shown"));
            main->activateWindow();
            QTest::mouseDClick(email, Qt::LeftButton, {}, email->rect().center());
        }
    }

    const QString m_opening;
    bool m_mainNoted = false;
    QString m_noted;
    QTimer m_timer;
};
} // namespace

class CloseWalkPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "closewalk.json")

public:
    QObject* create(const QString& key, const QString&) override {
        return key.compare(QLatin1String("quorvelclosewalk"), Qt::CaseInsensitive) == 0 ? new CloseWalk : nullptr;
    }
};

#include "CloseWalk.moc"
