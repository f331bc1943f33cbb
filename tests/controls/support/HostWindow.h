#pragma once

#include "shared/ActiveWindow.h"

#include <QList>
#include <QObject>
#include <QWidget>

// A record window's navigator as far as the controls call back into it.
class NavRecorder : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void m_Form_KeyPress(int& KeyAscii) { keys.append(KeyAscii); }
    QList<int> keys;
};

// A host window with an `oNav` member, as the program's record windows have.
class HostWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* oNav READ nav)

public:
    explicit HostWindow(bool withNavigator = true) {
        if (withNavigator)
            m_nav = new NavRecorder;
        resize(400, 200);
    }
    ~HostWindow() override { delete m_nav; }

    QObject* nav() const { return m_nav; }
    NavRecorder* recorder() const { return m_nav; }

private:
    NavRecorder* m_nav = nullptr;
};
