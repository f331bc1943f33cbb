#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/ui/MessageBox.h"
#include "shared/Screenshots.h"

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
