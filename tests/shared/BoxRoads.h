#pragma once

#include "platform/ui/MessageBox.h"
#include "shared/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Answers the message boxes that really show, each from its own modal loop, as a user does, by one of four roads:
// a "click" on the box's default button; "Space" pressed and let go in the box; "Return" or "Esc" pressed in the box
// and let go where the keyboard is once the box has closed, as the window system delivers the release of a key
// whose press closed a box. The boxes' texts are kept in the order they came; given a picture's name, the first box
// is pictured under it before it is answered.
class BoxRoad : public QObject {
public:
    explicit BoxRoad(const QString& road, const QString& picture = QString())
        : m_road(road), m_picture(picture), m_wasAutomatic(MessageBoxSeam::isAutomatic()) {
        MessageBoxSeam::setAutomatic(false);
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start();
    }
    ~BoxRoad() override { MessageBoxSeam::setAutomatic(m_wasAutomatic); }

    QStringList answered() const { return m_answered; }
    // No box open and no key of an answer still held down.
    bool settled() const { return m_held == Qt::Key_unknown && !QApplication::activeModalWidget(); }

    // The four roads.
    static QStringList roads() {
        return {QStringLiteral("click"), QStringLiteral("Return"), QStringLiteral("Space"), QStringLiteral("Esc")};
    }
    // A test's table of the four roads, in its column "road".
    static void addRows() {
        QTest::addColumn<QString>("road");
        for (const QString& road : roads())
            QTest::newRow(qPrintable(road)) << road;
    }

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // The box is gone: the key that closed it is let go where the keyboard is now.
            if (m_held != Qt::Key_unknown) {
                if (QWindow* window = QGuiApplication::focusWindow())
                    QTest::keyRelease(window, m_held);
                m_held = Qt::Key_unknown;
            }
            return;
        }
        if (!box->isVisible() || !box->windowHandle() || m_held != Qt::Key_unknown)
            return;
        if (m_answered.isEmpty() && !m_picture.isEmpty() && !saveScreenshot(box, m_picture))
            qWarning("No picture of the box could be saved");
        m_answered << box->text();
        if (m_road == QLatin1String("click")) {
            QAbstractButton* button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (m_road == QLatin1String("Space")) {
            QAbstractButton* button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
            button->setFocus();
            QTest::keyClick(box->windowHandle(), Qt::Key_Space);
        } else {
            m_held = m_road == QLatin1String("Esc") ? Qt::Key_Escape : Qt::Key_Return;
            QTest::keyPress(box->windowHandle(), m_held);
        }
    }

    QString m_road;
    QString m_picture;
    bool m_wasAutomatic;
    Qt::Key m_held = Qt::Key_unknown;
    QStringList m_answered;
    QTimer m_timer;
};

// Answers the program's next message boxes as a user does, each really shown in its own modal loop: "Return" and
// "Space" typed where the box has the keyboard (the default button, the focused one), "Esc", or a mouse click on
// the button of a caption ("Ja", "Nee", "OK"). One road per box, in the order the boxes come; a box more than the
// roads is answered with Esc, so that the test goes on and finds it among the texts kept. A picture of the first
// box is saved under `picture` when one is given: the box alone, or standing over the window it is about.
class BoxRoads : public QObject {
public:
    explicit BoxRoads(const QStringList& roads, const QString& picture = QString(), QWidget* under = nullptr)
        : m_roads(roads), m_picture(picture), m_under(under), m_wasAutomatic(MessageBoxSeam::isAutomatic()) {
        MessageBoxSeam::setAutomatic(false);
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &BoxRoads::look);
        m_timer.start();
    }
    ~BoxRoads() override { MessageBoxSeam::setAutomatic(m_wasAutomatic); }

    // The texts of the boxes answered, in order.
    QStringList answered() const { return m_answered; }
    bool done() const { return m_answered.size() >= m_roads.size(); }
    // Whether the picture was saved.
    bool pictured() const { return m_pictured; }

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        // A box still up well after its answer did not get it (a loaded machine moved the keyboard meanwhile): the
        // same road is taken again, and the box counted once.
        const bool again = box == m_last;
        if (again && m_sinceAnswer.elapsed() < kAnswerAgainMs)
            return;
        // The box has the keyboard once it is the active window: keys typed before then go elsewhere.
        if (QApplication::activeWindow() != box) {
            box->activateWindow();
            return;
        }
        if (!again) {
            if (!m_picture.isEmpty() && m_answered.isEmpty())
                m_pictured = m_under ? savePictureOver(m_under, box) : saveScreenshot(box, m_picture);
            m_last = box;
            m_road = m_roads.value(m_answered.size(), QStringLiteral("Esc"));
            m_answered << box->text();
        }
        m_sinceAnswer.start();
        answer(box, m_road);
    }

    // The window with the box drawn over it where it stands.
    bool savePictureOver(QWidget* under, QMessageBox* box) const {
        QPixmap picture = under->window()->grab();
        QPainter painter(&picture);
        painter.drawPixmap(box->frameGeometry().topLeft() - under->window()->frameGeometry().topLeft(), box->grab());
        painter.end();
        const QString path = screenshotPath(m_picture);
        return !path.isEmpty() && picture.save(path);
    }

    static void answer(QMessageBox* box, const QString& road) {
        if (road == QLatin1String("Return")) {
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        } else if (road == QLatin1String("Space")) {
            // The default button has the keyboard, also on a loaded machine where the box is shown before its
            // focus is set.
            if (QAbstractButton* button = box->defaultButton())
                button->setFocus();
            QTest::keyClick(box->windowHandle(), Qt::Key_Space);
        } else if (road == QLatin1String("Esc")) {
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        } else {
            for (QAbstractButton* button : box->buttons())
                if (button->text() == road)
                    QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    static constexpr qint64 kAnswerAgainMs = 3000;
    QStringList m_roads;
    QString m_picture;
    QPointer<QWidget> m_under;
    QStringList m_answered;
    QPointer<QMessageBox> m_last;
    QString m_road;
    QElapsedTimer m_sinceAnswer;
    bool m_pictured = false;
    bool m_wasAutomatic;
    QTimer m_timer;
};

// The caption of the button each road answers a question with "Ja" and "Nee", "Nee" the default.
inline QString answerOf(const QString& road) {
    return road == QLatin1String("Ja") ? road : QStringLiteral("Nee");
}

// A test's table of the roads that answer a box with its one button "OK" ("Return", "Esc", a click on "OK"), in its
// column "answer".
inline void addOkRoads() {
    QTest::addColumn<QString>("answer");
    for (const char* road : {"Return", "Esc", "OK"})
        QTest::newRow(road) << QString::fromLatin1(road);
}
