/*
 * Polls every 20 ms for a visible frmOnlineUpdate. When the caller's condition holds for its
 * ZirbUpdate, it clicks the named child control once. With pictures on, it saves one screenshot
 * when the progress label first shows a megabyte count and another just before the click.
 */
#include "config/support/LiveUpdateUser.h"

#include "config/ZirbUpdate.h"
#include "config/frmOnlineUpdate.h"
#include "framework/Forms.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

LiveUpdateUser::LiveUpdateUser(const char* control, std::function<bool(ZirbUpdate*)> ready, bool pictures)
    : m_control(QLatin1String(control)), m_ready(std::move(ready)), m_pictures(pictures) {
    connect(&m_timer, &QTimer::timeout, this, &LiveUpdateUser::look);
    m_timer.start(20);
}

bool LiveUpdateUser::atFinish(ZirbUpdate* control) {
    // The cancel button's caption changing to "Finish" is taken as the end of the update.
    return CardParts::part<QPushButton>(control, "cmdCANCEL")->text() == QLatin1String("Finish");
}

void LiveUpdateUser::look() {
    auto* window = qobject_cast<frmOnlineUpdate*>(Forms::find(QStringLiteral("frmOnlineUpdate")));
    if (!window || !window->isVisible() || clicked)
        return;
    ZirbUpdate* control = CardParts::part<ZirbUpdate>(window, "ZirbUpdate1");
    if (m_pictures && !m_downloadingPicture &&
        CardParts::part<QLabel>(control, "lblPROGRESSUPDATE")->text().contains(QLatin1String(" MB of "))) {
        m_downloadingPicture = true;
        saveScreenshot(window, QStringLiteral("frmOnlineUpdate_downloading.png"));
    }
    if (!m_ready(control))
        return;
    if (m_pictures)
        saveScreenshot(window, QStringLiteral("frmOnlineUpdate_finish.png"));
    // Set before the click, because the click may process events in which the timer calls look
    // again. Once set, it ends every later look.
    clicked = true;
    QTest::mouseClick(control->findChild<QWidget*>(m_control), Qt::LeftButton);
}
