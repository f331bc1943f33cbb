#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QDateTime>
#include <QObject>
#endif

// Whether a window shown now would take the keyboard from the user: a dialog or another modal window of the
// program stands open, or a key went down in one of the program's windows in the last seconds (words being typed
// into a card or a box). The reminder poll then leaves its window for a later tick.
class KeyboardInUse : public QObject {
    Q_OBJECT
public:
    // A pause in the typing this long ends it.
    static constexpr int kTypingPauseSeconds = 10;

    // Watches the keys of every window of the program while it lives.
    explicit KeyboardInUse(QObject* parent);
    ~KeyboardInUse() override;

    bool now() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDateTime m_lastKey;
};
