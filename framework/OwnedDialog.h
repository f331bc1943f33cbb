#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/UnsavedTyping.h"

#include <QDialog>
#include <QList>
#endif

// A window shown over the main window that keeps it from input while it is loaded: the main window is disabled
// when the window loads and enabled again however the window closes (its close box unloads it, as its own close
// button does). Whatever closes it (Esc, its close button, the close box) asks first about what was typed in the
// parts it names, as the program's quit, a log-off and a change of book do before anything closes. At its first
// showing it stands centred on the main window, or on the screen when it asks so. It is never the main window's Qt
// child: its callers show it with the main window as owner.
class OwnedDialog : public QDialog, public TypingWindow {
    Q_OBJECT

public:
    explicit OwnedDialog(QWidget* parent = nullptr);

    bool holdsAnyTyping() override;
    bool mayLeaveTyping() override;
    QStringList typedInWindow() override;

protected:
    // A fixed single border without minimise and maximise buttons, the size as designed in twips.
    void setFixedDesignSize(int widthTwips, int heightTwips);
    // Its first showing centres it on the screen instead.
    void centreOnScreen() { m_bCentreOnScreen = true; }
    // While a long job runs (g_bBezig) the window refuses to close and comes to the front instead.
    void keepOpenWhileBusy() { m_bKeepOpenWhileBusy = true; }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The parts of the window whose typing is asked about before it closes, in the order they are saved on "Ja".
    virtual QList<UnsavedTyping*> typingParts() { return {}; }
    // Brings the part where the user sees it before "Ja" saves it.
    virtual void showTypingPart(UnsavedTyping& part) { Q_UNUSED(part) }
    // Runs when the window has agreed to close, before the main window is enabled again.
    virtual void Form_Unload() {}
    // A window that hands the main window back itself, in its own order, clears this.
    bool m_bEnableMainOnUnload = true;

private:
    bool m_bCentred = false;
    bool m_bCentreOnScreen = false;
    bool m_bKeepOpenWhileBusy = false;
};
