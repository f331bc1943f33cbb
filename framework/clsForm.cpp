/*
 * Sets up one window and then serves it. SetForm registers the window with KeyPreview and installs
 * this object as its event filter, hooks the mouse once, and applies formatting and translation.
 * It then either builds the proportional resizer or restores the saved placement. From then on the
 * window's Resize, Show, Activate and Paint events drive its shape, the layout of its controls and
 * the gradient. KeyPreview routes each key through previewKey and, once the control has had it,
 * keyHandled, which turns Enter into Tab. The destructor writes the placement back and removes the
 * registrations.
 */
#include "framework/clsForm.h"

#include "controls/ZirbDrop.h"
#include "controls/cSendKeys.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "core/mdlText.h"
#include "framework/ControlFormatting.h"
#include "framework/FormKeyHandler.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/KeyPreview.h"
#include "framework/MainListWindow.h"
#include "framework/NotOpenedText.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "framework/clsGradientWindow.h"
#include "framework/clsSubclasser.h"
#include "framework/mdlMouse.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlKind.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VirtualKey.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

namespace {
const QString kClsFormSource = QStringLiteral("clsForm");
constexpr int F1 = 112;

void reportTo(const QString& procedure, long number, const QString& description) {
    ShowErrorBox(number, description, kClsFormSource, procedure);
}

// A number of the stored placement: the plain text of a single-precision number in the user's locale.
QString singleText(double value) {
    // The text uses the default locale with no group separators, rounded to a float's 7
    // significant digits. 1234.5 is written 1234.5, or 1234,5 under a comma-decimal locale, but
    // never 1,234.5.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(double(float(value)), 'g', 7);
}

bool isInNormalState(const QWidget* window) {
    return !(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The window's background is still that fill (nothing set another since).
bool showsFill(const QWidget* window, const QImage& fill) {
    // QImage copies share a cache key until one is changed, so an equal key means the palette's
    // brush still holds that very image.
    const QBrush shown = window->palette().brush(window->backgroundRole());
    return shown.style() == Qt::TexturePattern && shown.textureImage().cacheKey() == fill.cacheKey();
}

// A Locked property that is absent counts as unlocked.
bool isEditableMultiLineText(QWidget* control) {
    const ControlKind kind = controlKind(control);
    return (kind == ControlKind::TextBox || kind == ControlKind::RichTextBox) && isMultiLine(control) &&
           !ControlProperty::locked(control).value_or(false);
}
} // namespace

clsForm::clsForm(QObject* parent) : QObject(parent), m_sendKeys(std::make_unique<cSendKeys>()) {}

// The placement is written here, while the window's geometry still exists.
clsForm::~clsForm() {
    m_SubclassFRM.reset();
    if (m_Form) {
        if (m_bSaveWindowState)
            SetSaveWindowState(true);
        KeyPreview::instance().remove(m_Form);
        m_Form->removeEventFilter(this);
    }
    if (m_bResize)
        m_resize.reset();
    if (mdlMouse::HookAllowed() && m_Form)
        mdlMouse::UnHook(m_Form);
}

QString clsForm::helpDocument() {
    return g_sAppPad + QStringLiteral("QuorvelHelp.pdf");
}

void clsForm::OpenHelpDocument() {
    const QString help = helpDocument();
    // The user gets a message naming the path when the file is missing, and the not-opened text
    // when no program opens it.
    if (!FileExists(help))
        MsgBox(g_sMsgHelpNietGevonden + QLatin1Char(' ') + help, Vb::Information, g_sMelding);
    else if (!OpenWithDesktopProgram(help))
        MsgBox(NotOpenedText(NotOpened::NoProgram, help), Vb::Exclamation, g_sMelding);
}

void clsForm::SetForm(QWidget* form, bool bRounded, bool bResize, bool bGradient, bool r_bSaveWindowState) {
    // Any error raised during setup is shown in a box naming SetForm and goes no further.
    catchVbError(
        [&] { setUp(form, bRounded, bResize, bGradient, r_bSaveWindowState); },
        [](long number, const QString& description) { reportTo(QStringLiteral("SetForm"), number, description); });
}

void clsForm::setUp(QWidget* form, bool bRounded, bool bResize, bool bGradient, bool r_bSaveWindowState) {
    if (!form)
        return;
    // When switching to another window, the old one's key preview and filter come off, so it stops
    // routing events here.
    if (m_Form && m_Form != form) {
        KeyPreview::instance().remove(m_Form);
        m_Form->removeEventFilter(this);
    }
    m_Form = form;
    m_bGradient = bGradient;
    // m_bHooked limits the mouse hook and the subclasser to one per object, however often SetForm
    // runs.
    if (mdlMouse::HookAllowed() && !m_bHooked) {
        m_bHooked = true;
        mdlMouse::Hook(form);
        m_SubclassFRM = std::make_unique<clsSubclasser>();
        connect(m_SubclassFRM.get(), &clsSubclasser::EventReceived, this, &clsForm::m_SubclassFRM_EventReceived,
                Qt::DirectConnection);
        m_SubclassFRM->Subclass(form);
    }
    // The window sees every key before its controls; its showing, resizing and activation come here.
    if (!KeyPreview::instance().has(form)) {
        KeyPreview::instance().add(form, this);
        form->installEventFilter(this);
    }
    if (QWidget* main = MainListWindow::loadedWindow(); main && main != form)
        form->setWindowIcon(main->windowIcon());
    m_bRounded = bRounded;
    m_bResize = bResize;
    FormatForm();
    m_bSaveWindowState = r_bSaveWindowState;
    m_resize = std::make_unique<clsResize>();
    if (m_bResize) {
        // With proportional resizing the window moves to the corner and no saved placement is
        // restored. Without it, a saved state has its sizes measured first, and then the stored
        // placement is read back and applied.
        form->move(0, 0);
        m_resize->SaveSizes(form);
        EnableMainTimer(MainListWindow::Timer::Mouse);
    } else if (m_bSaveWindowState) {
        m_resize->SaveSizes(form);
        SetSaveWindowState(false);
    }
    TranslateForm(form);
    // A missing or zero HelpContextID reads as 0 and becomes 10.
    if (form->property("HelpContextID").toInt() == 0)
        form->setProperty("HelpContextID", 10);
    // Set up again while shown: the colours just applied replaced the gradient.
    if (form->isVisible() && m_bResize)
        paintGradient();
}

void clsForm::FormatForm() {
    ControlFormatting::formatForm(m_Form, ControlFormatting::currentTheme());
}

void clsForm::RoundForm(QWidget* form) {
    catchVbError(
        [&] {
            if (!form)
                return;
            QPainterPath path;
            // The radius is 25 on both axes. The path becomes a polygon and then a region, because
            // setMask takes a region.
            path.addRoundedRect(QRectF(0, 0, form->width(), form->height()), 25, 25);
            form->setMask(QRegion(path.toFillPolygon().toPolygon()));
        },
        [](long number, const QString& description) { reportTo(QStringLiteral("RoundForm"), number, description); });
}

void clsForm::m_Form_Resize() {
    if (!m_Form)
        return;
    // The mask is redone for each new size; the layout and the gradient only while the window is
    // visible.
    if (m_bRounded)
        RoundForm(m_Form);
    if (m_bResize && m_Form->isVisible()) {
        if (m_resize)
            m_resize->ResizeControls(m_Form);
        paintGradient();
    }
    emit Resized();
}

void clsForm::paintGradient() {
    if (!m_bGradient || !m_bResize || !g_clsConfig || !g_clsConfig->g_bNtBased)
        return;
    const auto color1 = OleColor(g_clsConfig->lBackColor);
    const auto color2 = OleColor(g_clsConfig->lBackColor2);
    const QSize inner = m_Form->contentsRect().size();
    // A new render is needed only for new colours or a new inner size; render takes that size in
    // twips. With the same colours, going from 400 by 300 to 500 by 300 pixels renders again but
    // keeps the palette.
    const bool newColors = m_gradient.isNull() || color1 != m_gradientColor1 || color2 != m_gradientColor2;
    if (newColors || inner != m_gradientSize) {
        m_gradient = clsGradientWindow::render(inner.width() * twipsPerPixelX(), inner.height() * twipsPerPixelY(),
                                               color1, color2, false);
        m_gradientSize = inner;
        m_gradientColor1 = color1;
        m_gradientColor2 = color2;
    }
    // A new palette only for new colours, or when the background was set to something else since.
    if (newColors || !showsFill(m_Form, m_paletteFill)) {
        // Until the colours change, later renders live only in m_gradient, and drawGradient paints
        // them.
        m_paletteFill = m_gradient;
        QPalette palette = m_Form->palette();
        palette.setBrush(m_Form->backgroundRole(), QBrush(m_paletteFill));
        m_Form->setPalette(palette);
        m_Form->setAutoFillBackground(true);
    }
    m_Form->update();
}

void clsForm::drawGradient(QEvent* paint) {
    // There is nothing to draw when the palette already holds the present image, or when the
    // background is no longer that fill or no longer auto-filled.
    if (m_gradient.isNull() || m_gradient.cacheKey() == m_paletteFill.cacheKey() || !m_Form->autoFillBackground() ||
        !showsFill(m_Form, m_paletteFill))
        return;
    // Tiled from the window's corner, as the palette's fill is.
    QPainter painter(m_Form);
    painter.setClipRegion(static_cast<QPaintEvent*>(paint)->region());
    // The filter paints before the window's own paintEvent, so whatever that draws lands over the
    // gradient.
    painter.fillRect(m_Form->rect(), QBrush(m_gradient));
}

void clsForm::SetSaveWindowState(bool bWrite) {
    catchVbError(
        [&] {
            if (!m_Form)
                return;
            const SettingKey key = SettingKeys::WindowState(m_Form->objectName());
            if (!bWrite) {
                restorePlacement();
                return;
            }
            const QRect frame = normalTwips();
            // The frame is stored as Left|Top|Height|Width in twips: a frame at 1200, 900, 6400
            // wide and 4800 high, is written 1200|900|4800|6400.
            ShowOutcome(WriteSetting(key, QStringList{singleText(frame.x()), singleText(frame.y()),
                                                      singleText(frame.height()), singleText(frame.width())}
                                              .join(QLatin1Char('|'))));
        },
        [](long number, const QString& description) {
            reportTo(QStringLiteral("SetSaveWindowState"), number, description);
        });
}

// The placement of the window when neither minimised nor maximised: a minimised window may stand out of reach
// and a maximised one covers the screen, and the window must not come back so.
QRect clsForm::normalTwips() const {
    if (isInNormalState(m_Form))
        return WindowPlacement::frameTwips(m_Form);
    // m_normalTwips is the last normal frame that eventFilter recorded; the placement helper's own
    // value is used when none was recorded.
    if (m_normalTwips.isValid())
        return m_normalTwips;
    return WindowPlacement::normalTwips(m_Form);
}

// Left|Top|Height|Width in twips, used only when it has exactly four parts; a part that is no number counts 0.
void clsForm::restorePlacement() {
    const QString stored = ShowOutcome(ReadSetting(SettingKeys::WindowState(m_Form->objectName())));
    if (!stored.contains(QLatin1Char('|')))
        return;
    const QStringList parts = stored.split(QLatin1Char('|'));
    if (parts.size() != 4)
        return;
    double twips[4];
    for (int i = 0; i < 4; ++i)
        twips[i] = NzNum(Variant(parts.at(i)), Variant(0)).toDouble();
    // A value no window can take leaves the window where it is; a placement from another arrangement of screens
    // is brought back within reach.
    if (!placementInPixels(twips[0], twips[1], twips[3], twips[2]))
        return;
    // QRect takes the width before the height, hence twips[3] before twips[2].
    WindowPlacement::apply(m_Form, QRect(qRound(twips[0]), qRound(twips[1]), qRound(twips[3]), qRound(twips[2])));
    if (m_resize)
        m_resize->ResizeControls(m_Form);
    emit Resized();
}

void clsForm::AddKeyHandler(QObject* handler) {
    // Only FormKeyHandler objects are taken, each once. The list holds QPointers, so a handler
    // destroyed later drops out of previewKey by itself.
    if (handler && dynamic_cast<FormKeyHandler*>(handler) && !m_keyHandlers.contains(handler))
        m_keyHandlers.append(handler);
}

void clsForm::RemoveKeyHandler(QObject* handler) {
    m_keyHandlers.removeAll(handler);
}

QWidget* clsForm::form() const {
    return m_Form;
}

bool clsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_Form)
        return false;
    // The frame is recorded on each move, resize or show while the window is visible and in the
    // normal state, so normalTwips still has it after the window is minimised.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show) &&
        m_Form->isVisible() && isInNormalState(m_Form))
        m_normalTwips = WindowPlacement::frameTwips(m_Form);
    switch (event->type()) {
    case QEvent::Resize:
        // A hidden window's resize reaches it only when it is shown, and its showing counts as one.
        if (m_Form->isVisible())
            m_Form_Resize();
        break;
    case QEvent::Show:
        // A spontaneous show comes from the window system; only the program's own show counts as a
        // resize.
        if (!event->spontaneous())
            m_Form_Resize();
        break;
    case QEvent::WindowActivate:
        m_Form_Activate();
        break;
    case QEvent::Paint:
        drawGradient(event);
        break;
    default:
        break;
    }
    // Every event still reaches the window.
    return false;
}

bool clsForm::previewKey(QKeyEvent* event) {
    // self turns null if a handler deletes this object, which Esc does by unloading the window.
    QPointer<clsForm> self(this);
    auto* windowKeys = dynamic_cast<FormKeyHandler*>(m_Form.data());
    // The handlers are copied first, so a handler that adds or removes others does not change this
    // key's round.
    QList<FormKeyHandler*> later;
    for (const QPointer<QObject>& handler : std::as_const(m_keyHandlers))
        if (auto* keys = dynamic_cast<FormKeyHandler*>(handler.data()))
            later.append(keys);
    const int shift = VirtualKey::shiftState(event->modifiers());
    const int original = VirtualKey::fromQtKey(event->key());
    int code = original;
    // The window's handlers, this object's own (when given), then the later ones; false when one of them
    // released this object (the window was unloaded).
    const auto run = [&](auto&& call, auto&& own) {
        if (windowKeys)
            call(windowKeys);
        if (!self)
            return false;
        own();
        if (!self)
            return false;
        for (FormKeyHandler* keys : std::as_const(later)) {
            call(keys);
            if (!self)
                return false;
        }
        return true;
    };
    if (event->type() == QEvent::KeyPress) {
        if (!run([&](FormKeyHandler* keys) { keys->Form_KeyDown(code, shift); }, [&] { m_Form_KeyDown(code, shift); }))
            return false;
        // A handler that set the code to 0 swallows the key, so no KeyPress handler runs for it.
        if (original != 0 && code == 0)
            return false;
        int ascii = VirtualKey::keyAscii(event);
        // A key with no character, such as an arrow, goes on without any KeyPress handler.
        if (ascii == 0)
            return true;
        if (!run([&](FormKeyHandler* keys) { keys->Form_KeyPress(ascii); }, [] {}))
            return false;
        return ascii != 0;
    }
    if (event->isAutoRepeat())
        return true; // the key is let go once, at the end
    if (!run([&](FormKeyHandler* keys) { keys->Form_KeyUp(code, shift); }, [&] { m_Form_KeyUp(code, shift); }))
        return false;
    return !(original != 0 && code == 0);
}

void clsForm::m_Form_KeyDown(int& KeyCode, int Shift) {
    Q_UNUSED(Shift)
    if (KeyCode != VirtualKey::Escape || !m_Form)
        return;
    // While a grid cell is edited in place, Esc ends that edit and leaves the window open.
    if (auto* cells = dynamic_cast<CellEditingWindow*>(m_Form.data()); cells && cells->bEdit)
        return;
    // An open list closes first; the window stays, with what was chosen and typed in it.
    for (ZirbDrop* drop : m_Form->findChildren<ZirbDrop*>()) {
        if (drop->isListOpen()) {
            drop->closeList();
            KeyCode = 0;
            return;
        }
    }
    // Esc unloads any window except frmAdres. For frmAdres the user is asked first, and on Yes the
    // main timer's Quit does the closing.
    if (m_Form->objectName() != WindowName::frmAdres) {
        Forms::unload(m_Form); // this object may be gone afterwards
        return;
    }
    if (MsgBox(g_sMsgAfsluiten, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) == Vb::Yes) {
        KeyCode = 0;
        EnableMainTimer(MainListWindow::Timer::Quit);
    }
}

void clsForm::m_Form_KeyUp(int& KeyCode, int Shift) {
    Q_UNUSED(Shift)
    catchVbError(
        [&] {
            // Enter has moved on as it went down; let go, it does nothing.
            if (KeyCode == VirtualKey::Escape || KeyCode == VirtualKey::Enter)
                KeyCode = 0;
            else if (KeyCode == F1)
                OpenHelpDocument();
        },
        [](long number, const QString& description) { reportTo(QStringLiteral("m_Form_KeyUp"), number, description); });
}

void clsForm::keepEnterIn(QWidget* control) {
    m_enterKept = control;
}

void clsForm::keyHandled(const QKeyEvent* event, QWidget* focusBefore, bool boxBetween) {
    // Enter moves on once per press. It does not move on when a box came up, the window is gone,
    // no control had the focus, or the focus was in the control that keeps its Enter.
    if (event->isAutoRepeat() || VirtualKey::fromQtKey(event->key()) != VirtualKey::Enter || boxBetween || !m_Form ||
        !focusBefore || (m_enterKept && controlOf(focusBefore) == controlOf(m_enterKept)))
        return;
    QWidget* focus = QApplication::focusWidget();
    // The focus must still be in the same control of this window, compared by controlOf rather
    // than by widget.
    if (!focus || focus->window() != m_Form || controlOf(focus) != controlOf(focusBefore))
        return;
    catchVbError(
        [&] {
            if (QWidget* active = activeControl(m_Form); active && isEditableMultiLineText(active))
                return; // the Enter stays in the text
            // Tab is sent as a press and a release, so the focus moves as it does for a typed Tab.
            m_sendKeys->KeyDown(VirtualKey::Tab);
            m_sendKeys->KeyUp(VirtualKey::Tab);
        },
        [](long number, const QString& description) {
            reportTo(QStringLiteral("m_Form_KeyDown"), number, description);
        });
}

void clsForm::m_Form_Activate() {
    // On each activation, the selection is cleared from the line edit of each combo box that
    // controlsInOrder lists.
    for (QWidget* control : controlsInOrder(m_Form))
        if (controlKind(control) == ControlKind::ComboBox)
            if (QLineEdit* edit = static_cast<QComboBox*>(control)->lineEdit())
                edit->deselect();
}

// Every message passes on unchanged.
void clsForm::m_SubclassFRM_EventReceived(QEvent* event, bool& process_event) {
    Q_UNUSED(event)
    Q_UNUSED(process_event)
}

#include "moc_clsForm.cpp"
