#pragma once

#include "controls/ZirbControl.h"
#include "shared/ActiveWindow.h"

#include <QList>
#include <QWidget>
#include <memory>

// A record window's navigator as far as the controls call back into it: it records each announcement as the key
// -1 it stands for.
class NavRecorder : public ControlEditHost {
public:
    void controlEditing() override { keys.append(-1); }
    QList<int> keys;
};

// A host window with an edit host, as the program's record windows have once their navigator is bound.
class HostWindow : public QWidget {
public:
    explicit HostWindow(bool withNavigator = true) {
        if (withNavigator) {
            m_nav = std::make_unique<NavRecorder>();
            ControlEditHost::attach(this, m_nav.get());
        }
        resize(400, 200);
    }
    ~HostWindow() override { ControlEditHost::detach(this, m_nav.get()); }

    NavRecorder* recorder() const { return m_nav.get(); }

private:
    std::unique_ptr<NavRecorder> m_nav;
};
