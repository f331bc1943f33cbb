#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Plays keyboard input as if the user typed it: key events are posted, in order, to the widget that has the
// keyboard focus when they are played, so they arrive once the event loop runs.
//
// Key strings: a character plays its key (without its shift state); "+", "~" and "%" play Shift, Ctrl and
// Alt, around a group when "(" follows ("+(ab)" holds Shift for a and b), else at once on their own; "{~}" is
// Enter; "{NAME}" plays a named key or a character, "{NAME n}" n times. A failing string raises a VbError
// with source "ZirbControls.cSendKeys", after releasing every modifier it still held.
class cSendKeys {
public:
    cSendKeys();

    // The number of the grammar errors, which carry no number of their own.
    static constexpr long SyntaxErrorNumber = 5;
    static QString errorSource();

    void SendKeys(const QString& keys, bool wait = false);
    // A named key or a character, `count` times (nothing when count < 1).
    void KeyPress(const QString& name, int count = 1);
    void KeyDown(int vk);
    void KeyUp(int vk);
    // The key of the text's first character, without its shift state; 255 for a character without a key.
    int KeyCode(const QString& text) const;

    // The key-name table, in the order it is built.
    const QList<QPair<QString, int>>& keyNames() const { return m_keyNames; }

private:
    static QString NextChar(const QString& keys, int position, int length = 0);
    int namedKey(const QString& name) const;
    void post(int vk, bool down);

    QList<QPair<QString, int>> m_keyNames;
};
