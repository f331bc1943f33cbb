#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class ZirbUpdate;

// Acts as the user at the live-update window while the program waits for it: clicks the control named once the
// condition holds, and, when asked to, takes the window's pictures while it downloads and before the click.
class LiveUpdateUser : public QObject {
public:
    LiveUpdateUser(const char* control, std::function<bool(ZirbUpdate*)> ready, bool pictures = false);

    static bool atFinish(ZirbUpdate* control);

    bool clicked = false;

private:
    void look();

    QTimer m_timer;
    QString m_control;
    std::function<bool(ZirbUpdate*)> m_ready;
    bool m_pictures = false;
    bool m_downloadingPicture = false;
};
