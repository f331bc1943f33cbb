#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QObject>
#include <QTimer>
#endif

// The user's rights as the address book holds them, followed while the program runs, so that every button, menu and
// page that the rights enable follows a change at once: a log-in, the rights read again at a write, and every few
// seconds the rights read again from the book, where an administrator on another workstation may have changed them.
// Windows that enable what the rights allow connect to changed() and enable it anew; a window that builds itself by
// the rights compares first, so that the watch tells it of every change from what it built.
class RightsWatch : public QObject {
    Q_OBJECT

public:
    // How often the rights are read again from the book.
    static constexpr int kReadAgainMs = 2000;

    // The one watch; made on first use, with the application as its parent.
    static RightsWatch& instance();

    // Tells the windows when the user, or a right of the user, differs from what they were last told of.
    void compare();

signals:
    void changed();

private:
    RightsWatch();
    void readAgain();

    struct Told {
        QString user;
        bool admin = false;
        bool edit = false;
        bool add = false;
        bool addWithoutEdit = false;
        bool remove = false;
        bool operator==(const Told&) const = default;
    };
    static Told now();

    Told m_told;
    QTimer m_readAgain;
};
