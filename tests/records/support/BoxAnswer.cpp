#include "records/support/BoxAnswer.h"

#include "platform/ui/MessageBox.h"
#include "shared/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QTest>

BoxAnswer::BoxAnswer(const QStringList& buttons, std::function<bool()> ready)
    : m_buttons(buttons), m_ready(std::move(ready)), m_wasAutomatic(MessageBoxSeam::isAutomatic()) {
    MessageBoxSeam::setAutomatic(false);
    // Looks for the box from the event loop, the box's own too.
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &BoxAnswer::look);
    m_timer.start();
}

BoxAnswer::~BoxAnswer() {
    MessageBoxSeam::setAutomatic(m_wasAutomatic);
}

void BoxAnswer::look() {
    if (done() && !m_closeUnexpected) {
        m_timer.stop();
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    if (done()) {
        m_unexpected << box->text();
        qWarning() << "A box came up unasked for:" << box->text();
        box->reject();
        return;
    }
    // Ready on two looks in a row: what the program started meanwhile has had a round of the event loop to end
    // in, windows it closed are gone.
    const bool ready = !m_ready || m_ready();
    const bool settled = ready && m_wasReady;
    m_wasReady = ready;
    if (!settled && m_ready)
        return;
    // A key answers as the user's key does: Return takes the default button, Escape the box's escape button.
    const QString wanted = m_buttons.at(m_next);
    if (wanted == QLatin1String("<Return>") || wanted == QLatin1String("<Escape>")) {
        m_answered << box->text();
        ++m_next;
        m_wasReady = false;
        QTest::keyClick(box, wanted == QLatin1String("<Return>") ? Qt::Key_Return : Qt::Key_Escape);
        return;
    }
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() != wanted)
            continue;
        m_answered << box->text();
        ++m_next;
        m_wasReady = false;
        button->click();
        return;
    }
}

QString answerShownBox(const QString& button, const QString& picture, const std::function<void()>& act) {
    BoxAnswer answer({button}, [picture] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && !saveScreenshot(box, picture))
            qWarning() << "No picture of the box could be saved as" << picture;
        return box != nullptr;
    });
    act();
    return answer.answered().value(0);
}

#include "moc_BoxAnswer.cpp"
