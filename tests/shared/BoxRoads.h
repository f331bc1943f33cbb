#pragma once

#include "platform/ui/MessageBox.h"
#include "shared/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Answers the program's next message boxes as a user does, each really shown in its own modal loop: "Return" and
// "Space" typed where the box has the keyboard (the default button, the focused one), "Esc", or a mouse click on
// the button of a caption ("Ja", "Nee", "OK"). One road per box, in the order the boxes come; a box more than the
// roads is answered with Esc, so that the test goes on and finds it among the texts kept. A picture of the first
// box is saved under `picture` when one is given.
class BoxRoads : public QObject {
public:
    explicit BoxRoads(const QStringList& roads, const QString& picture = QString())
        : m_roads(roads), m_picture(picture), m_wasAutomatic(MessageBoxSeam::isAutomatic()) {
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
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed() || box == m_last)
            return;
        // The box has the keyboard once it is the active window: keys typed before then go elsewhere.
        if (QApplication::activeWindow() != box) {
            box->activateWindow();
            return;
        }
        if (!m_picture.isEmpty() && m_answered.isEmpty())
            m_pictured = saveScreenshot(box, m_picture);
        m_last = box;
        const QString road = m_roads.value(m_answered.size(), QStringLiteral("Esc"));
        m_answered << box->text();
        if (road == QLatin1String("Return"))
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        else if (road == QLatin1String("Space"))
            QTest::keyClick(box->windowHandle(), Qt::Key_Space);
        else if (road == QLatin1String("Esc"))
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        else
            for (QAbstractButton* button : box->buttons())
                if (button->text() == road)
                    QTest::mouseClick(button, Qt::LeftButton);
    }

    QStringList m_roads;
    QString m_picture;
    QStringList m_answered;
    QPointer<QMessageBox> m_last;
    bool m_pictured = false;
    bool m_wasAutomatic;
    QTimer m_timer;
};

// The caption of the button each road answers a question with "Ja" and "Nee", "Nee" the default.
inline QString answerOf(const QString& road) {
    return road == QLatin1String("Ja") ? road : QStringLiteral("Nee");
}
