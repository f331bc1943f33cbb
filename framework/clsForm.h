#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/clsResize.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <memory>
#endif

class QEvent;
class QKeyEvent;
class QWidget;
class cSendKeys;
class clsSubclasser;

// The framework object of an ordinary window: its colour scheme and fonts (FormatForm), its translation, the
// keys (Esc closes, Enter moves on as Tab does, F1 opens the help document), optionally proportional resizing
// with a gradient background, a saved placement and a rounded shape, the main window's icon and the mouse-wheel
// hook.
//
// A window creates one as its member oForm when it loads, calls SetForm once with itself and four options, and
// releases it when it unloads, while its geometry is still there (the placement is written then). The object
// follows the window's own events (showing, resizing, activation, keys), so the window forwards nothing.
//
// Keys: every key bound for the window first goes to the window's own handlers (when the window implements
// FormKeyHandler), then to this object, then to the handlers added with AddKeyHandler, in that order. Enter moves
// the focus on once the control has had the key, on its way down: the release of an Enter that answered a message
// box reaches the window after the box, and must not move the focus from the box the message was about.
class clsForm : public QObject {
    Q_OBJECT

public:
    explicit clsForm(QObject* parent = nullptr);
    ~clsForm() override;

    // Sets the window up. A second call re-applies colours, fonts and translation and installs nothing twice.
    void SetForm(QWidget* form, bool bRounded, bool bResize, bool bGradient, bool r_bSaveWindowState);
    // Gives the window a rounded-rectangle shape with corners of 50 by 50 pixels.
    void RoundForm(QWidget* form);
    // The window's resize: rounded shape, proportional layout and gradient as set up, then Resized.
    void m_Form_Resize();
    void FormatForm();

    // A key handler that joins after this object (it implements FormKeyHandler), gone with the object.
    void AddKeyHandler(QObject* handler);
    void RemoveKeyHandler(QObject* handler);

    QWidget* form() const;
    // The window's proportional layout, made by SetForm. Null before.
    clsResize* resizer() const { return m_resize.get(); }

    // The help document F1 opens, in the program folder.
    static QString helpDocument();
    // Opens it in the desktop's viewer. Without the document, or without a viewer, the user is told.
    static void OpenHelpDocument();
    // Enter in this control is the window's own (it logs in, say): it does not move on as Tab does.
    void keepEnterIn(QWidget* control);

signals:
    // After every resize of the window (also its first showing) and after a restored placement.
    void Resized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class KeyPreview;
    // Runs the handlers for one key; false when the key must go no further.
    bool previewKey(QKeyEvent* event);
    // After a key went down in the window and its control had it: Enter moves on as Tab does, unless a box came up
    // meanwhile or the focus went to another control (a refusal puts it on the box refused).
    void keyHandled(const QKeyEvent* event, QWidget* focusBefore, bool boxBetween);

    void setUp(QWidget* form, bool bRounded, bool bResize, bool bGradient, bool r_bSaveWindowState);
    void SetSaveWindowState(bool bWrite);
    void restorePlacement();
    // The frame in twips when neither minimised nor maximised.
    QRect normalTwips() const;
    void paintGradient();
    // Draws the fill of the window's present size over the background the palette painted.
    void drawGradient(QEvent* paint);
    void m_Form_Activate();
    void m_Form_KeyDown(int& KeyCode, int Shift);
    void m_Form_KeyUp(int& KeyCode, int Shift);
    void m_SubclassFRM_EventReceived(QEvent* event, bool& process_event);

    QPointer<QWidget> m_Form;
    QPointer<QWidget> m_enterKept;
    bool m_bResize = false; // proportional resizing is on
    std::unique_ptr<clsResize> m_resize;
    std::unique_ptr<clsSubclasser> m_SubclassFRM;
    std::unique_ptr<cSendKeys> m_sendKeys;
    bool m_bRounded = false;
    bool m_bGradient = false;
    bool m_bSaveWindowState = false;
    bool m_bHooked = false;
    QList<QPointer<QObject>> m_keyHandlers;
    QRect m_normalTwips; // the frame when last seen in the normal state
    // The gradient of the window's present size. The palette keeps the first fill of the present colours: a new
    // palette reaches every control of the window, which made each resize slow; the window draws this one over it.
    QImage m_gradient;
    QImage m_paletteFill;
    QSize m_gradientSize;
    quint32 m_gradientColor1 = 0;
    quint32 m_gradientColor2 = 0;
};
