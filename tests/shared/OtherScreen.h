#pragma once

#include "shared/TestChild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <optional>

// Tests run on the offscreen platform's one screen. A case that means a screen of another size, as an office's
// laptops and desktops have them, starts this test program again on an offscreen screen of that size (with window
// frames) and runs the case's test function there.
namespace OtherScreen {

constexpr const char* kVariable = "QUORVEL_TEST_SCREEN";

inline QString sizeText(const QSize& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

inline TestChild::Run run(const QSize& size, const QStringList& functions) {
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!dir.isValid() || !config.open(QIODevice::WriteOnly))
        return {false, QStringLiteral("the screen's configuration could not be written")};
    config.write(QStringLiteral(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
        "screens": [{"name": "Scherm", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96,
                     "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(size.width())
                     .arg(size.height())
                     .toUtf8());
    config.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
    environment.insert(QLatin1String(kVariable), sizeText(size));
    TestChild::Run child = TestChild::run(environment, functions);
    // What tells why a case failed: its failures and where they stood (the whole output is longer than a message).
    QString told;
    for (const QString& line : child.output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("FAIL!")) || line.contains(QLatin1String("Loc: [")))
            told += line.left(400) + QLatin1Char('\n');
    child.output = told.isEmpty() ? child.output.right(2000) : told;
    return child;
}

// For a case that means a screen of that size: nothing where this run stands on one, and the case goes on here;
// elsewhere the run of this test function in a child on such a screen, which the case reports.
inline std::optional<TestChild::Run> runOn(const QSize& size) {
    if (qEnvironmentVariable(kVariable) == sizeText(size))
        return std::nullopt;
    // The row of a table alone: its other rows mean other screens.
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromLatin1(tag);
    return run(size, {function});
}

// In such a child: false, with the reason, when the screen is not the size asked for.
inline bool asAsked(QString* why) {
    const QString asked = qEnvironmentVariable(kVariable);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QString actual = screen ? sizeText(screen->geometry().size()) : QStringLiteral("no screen");
    if (asked.isEmpty() || asked == actual)
        return true;
    *why = QStringLiteral("The offscreen screen is %1, not the %2 asked for").arg(actual, asked);
    return false;
}

// A picture of the screen as it stands: the desktop, and on it the windows in the order given, each at its place
// with a bar where its frame stands.
inline bool saveScreenPicture(const QList<QWidget*>& windows, const QString& path) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || path.isEmpty())
        return false;
    QPixmap picture(screen->geometry().size());
    picture.fill(QColor(58, 110, 165));
    QPainter painter(&picture);
    for (QWidget* window : windows) {
        if (!window || !window->isVisible())
            continue;
        painter.fillRect(window->frameGeometry(), QColor(40, 40, 40));
        painter.drawPixmap(window->geometry().topLeft(), window->grab());
    }
    painter.end();
    return picture.save(path);
}

} // namespace OtherScreen

// In a test function of a case that means a screen of that size: outside a child on such a screen, runs the case in
// one and returns with its outcome; inside it, fails when the screen is not of that size.
#define QUORVEL_CASE_ON_SCREEN(size)                                                                                   \
    do {                                                                                                               \
        if (const auto childRun = OtherScreen::runOn(size)) {                                                          \
            QVERIFY2(childRun->passed, qPrintable(childRun->output));                                                  \
            return;                                                                                                    \
        }                                                                                                              \
        QString otherScreen;                                                                                           \
        QVERIFY2(OtherScreen::asAsked(&otherScreen), qPrintable(otherScreen));                                         \
    } while (false)
