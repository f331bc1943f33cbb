#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Cancels the next dialog that shows over `under` as a user does, from the dialog's own modal loop: by "Esc" (typed
// where the dialog has the focus), by the "close box" of its title bar, or by its "cancel button". Its class name is
// kept in shown() once it came.
class DialogCanceller : public QObject {
public:
    DialogCanceller(QWidget* under, const QString& road) : m_under(under), m_road(road) {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &DialogCanceller::look);
        m_timer.start();
    }

    QString shown() const { return m_shown; }

private:
    void look() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == m_under || !dialog->isVisible() || !dialog->windowHandle())
            return;
        m_timer.stop();
        m_shown = QString::fromLatin1(dialog->metaObject()->className());
        if (m_road == QLatin1String("Esc")) {
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        } else if (m_road == QLatin1String("close box")) {
            QCoreApplication::postEvent(dialog->windowHandle(), new QCloseEvent);
        } else if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* button : buttons->buttons())
                if (buttons->buttonRole(button) == QDialogButtonBox::RejectRole) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
        }
    }

    QPointer<QWidget> m_under;
    QString m_road;
    QString m_shown;
    QTimer m_timer;
};

// The three roads by which a user cancels a dialog.
inline const QStringList kCancelRoads = {QStringLiteral("Esc"), QStringLiteral("close box"),
                                         QStringLiteral("cancel button")};
