#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#endif

// Lets the program's message boxes really show, each in its own modal loop as in use, and answers them as a user
// would: the next box up is answered by clicking the button with the first caption given, the box after it with
// the second, and so on; "<Return>" and "<Escape>" answer by that key. Given `ready`, a box is answered only once it
// has held on two looks in a row, so that a test can let the program finish whatever runs while a box is open. The
// boxes answered are kept by their texts.
class BoxAnswer : public QObject {
    Q_OBJECT

public:
    explicit BoxAnswer(const QStringList& buttons, std::function<bool()> ready = {});
    ~BoxAnswer() override;

    QStringList answered() const { return m_answered; }
    // From now on a box coming up after the last answer is closed and kept in unexpected(), so that the test fails
    // on it instead of waiting for a user.
    void closeUnexpected() { m_closeUnexpected = true; }
    QStringList unexpected() const { return m_unexpected; }
    // Every answer given.
    bool done() const { return m_next >= m_buttons.size(); }

private:
    void look();

    QStringList m_buttons;
    std::function<bool()> m_ready;
    QStringList m_answered;
    QStringList m_unexpected;
    bool m_closeUnexpected = false;
    int m_next = 0;
    bool m_wasReady = false;
    bool m_wasAutomatic = false;
    QTimer m_timer;
};

// Runs act, which raises one message box, with the box really shown and answered by the button of that caption as a
// user does; the box's picture is left under that file name. The question the box asked; empty when none came.
QString answerShownBox(const QString& button, const QString& picture, const std::function<void()>& act);
