/*
 * A single-line edit box built from a frameless QLineEdit plus a date-picker button, with every
 * key, paste, drop, click and focus change of the inner box routed through eventFilter so the
 * entry rules of m_rules decide what reaches the text. A visit runs from enterFocus to exitFocus:
 * entering saves the back colour, paints the focus colour, may select all and loads the date or
 * time template, and exiting restores the colour and clears or rewrites a date. Properties go
 * through readProperties and writeProperties with matching defaults, and setters report each
 * change through propertyWritten. The date button and double click open the shared frmDatePicker,
 * which holds a pointer back to this box until it is destroyed.
 */
#include "controls/ZirbText.h"

#include "controls/ZirbDateText.h"
#include "controls/cSendKeys.h"
#include "controls/frmDatePicker.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VirtualKey.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/ProgramText.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QToolButton>
#include <QWindow>
#include <memory>

namespace {
// Design size of a new box, converted to pixels in the constructor.
constexpr double TextDesignWidthTwips = 1995;
constexpr double TextDesignHeightTwips = 315;
constexpr double PickerButtonTwips = 315;
// Taken off the button's height when the box has a one-pixel border.
constexpr double PickerInsetTwips = 40;

// Shows typed text as the box's password character.
class PasswordCharStyle : public QProxyStyle {
public:
    // Only the first character of the PasswordChar property reaches here; setPasswordChar cuts it
    // to one.
    explicit PasswordCharStyle(QChar c) : m_char(c) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // The line edit asks for this hint when it masks the text, and gets the character's code
        // point; every other hint falls through to the base style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_char.unicode();
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    QChar m_char;
};

// FocusIn and FocusOut carry the reason, so a box left for another window and returned to keeps
// one visit and does not reselect its text or notify the host again.
bool isVisitFocusReason(Qt::FocusReason reason) {
    // Switching windows or opening a pop-up neither ends nor starts a visit.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Maps the box's Mask onto the kind of rules m_rules applies; zmNoMask, and any integer read from
// a bag that names no case here, falls through to Free.
TypedTextRules::Kind ruleKind(ZirbControls::ZirbMask mask) {
    switch (mask) {
    case ZirbControls::zmDateMask:
        return TypedTextRules::Kind::Date;
    case ZirbControls::zmNumeric:
        return TypedTextRules::Kind::Numeric;
    case ZirbControls::zmCurrency:
        return TypedTextRules::Kind::Currency;
    case ZirbControls::zmTime:
        return TypedTextRules::Kind::Time;
    case ZirbControls::zmNoMask:
        break;
    }
    return TypedTextRules::Kind::Free;
}
} // namespace

const DispatchTable& ZirbText::table() {
    // Built once on first call and shared by every box. DateChanged appears twice, once as a
    // method and once as an event, each under its own id.
    static const DispatchTable t{
        {0x40030001, "g_Textbox", DispatchKind::Variable},
        {0x6003000E, "DateChanged", DispatchKind::Method},
        {0x60030010, "DatePicked", DispatchKind::Method},
        {0x6803000E, "PasswordChar", DispatchKind::Property},
        {0x6803000D, "Alignment", DispatchKind::Property},
        {0x6803000C, "BackColor", DispatchKind::Property},
        {0x6803000B, "BorderStyle", DispatchKind::Property},
        {DispidFont, "Font", DispatchKind::Property},
        {0x6803000A, "ForeColor", DispatchKind::Property},
        {0x68030009, "Locked", DispatchKind::Property},
        {0x68030008, "MultiLine", DispatchKind::Property},
        {0x68030007, "SelLength", DispatchKind::Property},
        {0x68030006, "SelStart", DispatchKind::Property},
        {0x68030005, "SelText", DispatchKind::Property},
        {0x68030004, "Text", DispatchKind::Property},
        {0x68030003, "ColorGotFocus", DispatchKind::Property},
        {0x68030002, "MaxLength", DispatchKind::Property},
        {0x68030001, "hwnd", DispatchKind::Property},
        {0x60030022, "PositionForm", DispatchKind::Method},
        {0x68030000, "Mask", DispatchKind::Property},
        {0x60030024, "SetOwner", DispatchKind::Method},
        {1, "Change", DispatchKind::Event},
        {2, "Click", DispatchKind::Event},
        {3, "DblClick", DispatchKind::Event},
        {4, "KeyDown", DispatchKind::Event},
        {5, "KeyPress", DispatchKind::Event},
        {6, "KeyUp", DispatchKind::Event},
        {7, "Resize", DispatchKind::Event},
        {8, "DateChanged", DispatchKind::Event},
    };
    return t;
}

// The inner line edit and the button are children of this widget, so Qt deletes them with it;
// m_rules is handed the line edit it works on.
ZirbText::ZirbText(QWidget* parent)
    : ZirbControl(QStringLiteral("ZirbText"), parent), m_txtInput(new QLineEdit(this)),
      m_cmdDatePicker(new QToolButton(this)), m_rules(m_txtInput, TypedTextRules::NumberKeys::DecimalComma) {
    m_txtInput->setObjectName(QStringLiteral("txtInput"));
    m_txtInput->setFrame(false);
    // Routes the inner box's events through eventFilter before the line edit sees them.
    m_txtInput->installEventFilter(this);
    m_txtInput->setMouseTracking(true);
    // Focus given to the control passes on to the inner box, so its FocusIn is what starts a
    // visit.
    setFocusProxy(m_txtInput);
    setFocusPolicy(Qt::StrongFocus);
    connect(m_txtInput, &QLineEdit::textChanged, this, [this] { emit Change(); });

    m_cmdDatePicker->setObjectName(QStringLiteral("cmdDatePicker"));
    // Clicking the button leaves the focus, and with it the visit, in the text.
    m_cmdDatePicker->setFocusPolicy(Qt::NoFocus);
    m_cmdDatePicker->setAutoRaise(false);
    m_cmdDatePicker->setStyleSheet(QStringLiteral("QToolButton { background: rgb(209,227,251); border: none; }"));
    // Hidden until layOut finds the date mask.
    m_cmdDatePicker->hide();
    connect(m_cmdDatePicker, &QToolButton::clicked, this, [this] { cmdDatePicker_Click(); });

    resize(twipsToPixelsX(TextDesignWidthTwips), twipsToPixelsY(TextDesignHeightTwips));
    initProperties();
    // Read from an empty bag, so each property takes the default named in readProperties.
    readProperties(PropertyBag());
}

ZirbText::~ZirbText() {
    // Checked through isLoaded first so that destroying a box does not create the pop-up; the back
    // pointer is cleared so the pop-up never writes into a deleted box.
    if (frmDatePicker::isLoaded() && frmDatePicker::instance()->g_ZirbText == this)
        frmDatePicker::instance()->g_ZirbText = nullptr;
}

void ZirbText::initProperties() {
    m_colorGotFocus = DefaultColorGotFocus;
    m_mask = ZirbControls::zmNoMask;
}

void ZirbText::readProperties(const PropertyBag& bag) {
    m_txtInput->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    // The default Left alignment is set on the line before so that the vertical centring holds
    // whatever this reads.
    setAlignment(bag.read("Alignment", 0).toInt());
    m_backColor = bag.read("BackColor", VbSystemColor::WindowBackground).toUInt();
    m_borderStyle = bag.read("BorderStyle", 0).toInt();
    m_txtInput->setFont(bag.read("Font", ambientFont()).value<QFont>());
    m_foreColor = bag.read("ForeColor", VbSystemColor::WindowText).toUInt();
    applyColors();
    setLocked(bag.read("Locked", false).toBool());
    m_passwordChar.clear();
    setPasswordChar(bag.read("PasswordChar", QString()).toString());
    const int length = bag.read("SelLength", 0).toInt();
    const int start = bag.read("SelStart", 0).toInt();
    // The text goes in before the selection, since a start or length is measured against it; start
    // precedes length so the length counts from the new start.
    m_txtInput->setText(bag.read("Text", QString()).toString());
    m_rules.setSelStart(start);
    m_rules.setSelLength(length);
    const QString selected = bag.read("SelText", QString()).toString();
    if (!selected.isEmpty())
        m_rules.replaceSelection(selected);
    m_rules.setMaxLength(bag.read("MaxLength", 0).toInt());
    m_mask = ZirbControls::ZirbMask(bag.read("Mask", qint32(ZirbControls::zmNoMask)).toInt());
    m_colorGotFocus = bag.read("ColorGotFocus", DefaultColorGotFocus).toUInt();
    layOut();
}

// Each default passed here is the one readProperties reads with, so a value still at its default
// round-trips unchanged.
void ZirbText::writeProperties(PropertyBag& bag) const {
    bag.write("Alignment", alignment(), 0);
    bag.write("BackColor", m_backColor, VbSystemColor::WindowBackground);
    bag.write("BorderStyle", m_borderStyle, 0);
    bag.write("Font", textFont(), ambientFont());
    bag.write("ForeColor", m_foreColor, VbSystemColor::WindowText);
    bag.write("Locked", locked(), false);
    bag.write("SelLength", selLength(), 0);
    bag.write("SelStart", selStart(), 0);
    // A password is never kept with the window.
    const bool secret = !m_passwordChar.isEmpty();
    bag.write("SelText", secret ? QString() : selText(), QString());
    bag.write("Text", secret ? QString() : text(), QString());
    bag.write("MaxLength", maxLength(), 0);
    bag.write("Mask", qint32(m_mask), qint32(ZirbControls::zmNoMask));
    bag.write("ColorGotFocus", m_colorGotFocus, DefaultColorGotFocus);
    // The character itself is kept, so a box reopened from the bag is again a password box, only
    // with no text.
    bag.write("PasswordChar", m_passwordChar, QString());
}

// --- properties -------------------------------------------------------------------------------------------

void ZirbText::setPasswordChar(const QString& c) {
    // Only the first character counts: "*x" keeps "*", and an empty string turns masking off.
    const QString kept = c.left(1);
    if (kept != m_passwordChar) {
        // The previous style is owned by this widget and replaced whenever the character changes.
        delete m_passwordStyle;
        m_passwordStyle = nullptr;
        if (!kept.isEmpty()) {
            auto* style = new PasswordCharStyle(kept.at(0));
            // Parented to this box so Qt deletes it with the widget when no later change does.
            style->setParent(this);
            m_passwordStyle = style;
            m_txtInput->setStyle(style);
        }
        m_txtInput->setEchoMode(kept.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    }
    m_passwordChar = kept;
    propertyWritten("PasswordChar");
}

int ZirbText::alignment() const {
    const Qt::Alignment a = m_txtInput->alignment() & Qt::AlignHorizontal_Mask;
    // Right is tested before centre; the property speaks 0 for left, 1 for right and 2 for centre.
    return a & Qt::AlignRight ? 1 : a & Qt::AlignHCenter ? 2 : 0;
}

void ZirbText::setAlignment(int a) {
    // Any value other than 1 or 2 falls back to left.
    const Qt::Alignment horizontal = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    m_txtInput->setAlignment(horizontal | Qt::AlignVCenter);
    propertyWritten("Alignment");
}

void ZirbText::applyColors() {
    // The focus colour reaches the screen through this too: enterFocus and exitFocus swap
    // m_backColor and call it.
    QPalette p = m_txtInput->palette();
    p.setColor(QPalette::Base, vbColorToQColor(m_backColor));
    p.setColor(QPalette::Text, vbColorToQColor(m_foreColor));
    m_txtInput->setPalette(p);
    update();
}

void ZirbText::setBackColor(OleColor c) {
    m_backColor = c;
    applyColors();
    propertyWritten("BackColor");
}

void ZirbText::setBorderStyle(int style) {
    m_borderStyle = style;
    layOut();
    update();
    propertyWritten("BorderStyle");
}

QFont ZirbText::textFont() const {
    return m_txtInput->font();
}

void ZirbText::setTextFont(const QFont& font) {
    m_txtInput->setFont(font);
    propertyWritten("Font");
}

void ZirbText::setForeColor(OleColor c) {
    m_foreColor = c;
    applyColors();
    propertyWritten("ForeColor");
}

bool ZirbText::locked() const {
    return m_txtInput->isReadOnly();
}

void ZirbText::setLocked(bool on) {
    m_txtInput->setReadOnly(on);
    // The picker button follows Locked, so a locked box cannot open the calendar.
    m_cmdDatePicker->setEnabled(!on);
    propertyWritten("Locked");
}

void ZirbText::setSelLength(int n) {
    m_rules.setSelLength(n);
    propertyWritten("SelLength");
}

void ZirbText::setSelStart(int c) {
    m_rules.setSelStart(c);
    propertyWritten("SelStart");
}

void ZirbText::setSelText(const QString& t) {
    m_rules.replaceSelection(t);
    propertyWritten("SelText");
}

void ZirbText::setText(const QString& t) {
    m_rules.setText(t);
    propertyWritten("Text");
}

void ZirbText::setColorGotFocus(OleColor c) {
    m_colorGotFocus = c;
    propertyWritten("ColorGotFocus");
}

int ZirbText::maxLength() const {
    return m_rules.maxLength();
}

void ZirbText::setMaxLength(int n) {
    m_rules.setMaxLength(n);
    propertyWritten("MaxLength");
}

void ZirbText::setMask(ZirbControls::ZirbMask mask) {
    // layOut shows or hides the date button for the new mask.
    m_mask = mask;
    layOut();
    propertyWritten("Mask");
}

// --- layout and painting ----------------------------------------------------------------------------------

void ZirbText::layOut() {
    // Raised first, before the children move, on every layout, including the ones from setMask and
    // setBorderStyle.
    emit Resize();
    // Border style 1 leaves a one-pixel frame that paintEvent draws, so the children sit inside
    // it.
    const QRect client = m_borderStyle == 1 ? rect().adjusted(1, 1, -1, -1) : rect();
    const int buttonWidth = twipsToPixelsX(PickerButtonTwips);
    m_cmdDatePicker->setEnabled(!locked());
    int innerWidth = client.width();
    if (m_mask == ZirbControls::zmDateMask) {
        m_cmdDatePicker->show();
        // A box narrower than the button keeps its full text width and the button lies over it.
        if (client.width() - buttonWidth > 0)
            innerWidth = client.width() - buttonWidth;
    } else {
        m_cmdDatePicker->hide();
    }
    const int buttonHeight = m_borderStyle == 1 ? client.height() - twipsToPixelsY(PickerInsetTwips) : client.height();
    // Placed at the right edge of the client area even while hidden; the height never drops below
    // one pixel.
    m_cmdDatePicker->setGeometry(client.left() + client.width() - buttonWidth, client.top(), buttonWidth,
                                 qMax(buttonHeight, 1));
    m_txtInput->setGeometry(client.left(), client.top(), innerWidth, client.height());
}

void ZirbText::resizeEvent(QResizeEvent*) {
    layOut();
}

void ZirbText::showEvent(QShowEvent*) {
    // The g_Textbox property hands out the inner line edit once the box is shown.
    m_gTextbox = m_txtInput;
    if (m_mask == ZirbControls::zmDateMask)
        m_cmdDatePicker->setIcon(frmDatePicker::pickerIcon()); // loads the shared pop-up, hidden
}

void ZirbText::paintEvent(QPaintEvent*) {
    // The fill covers only the inner box's rectangle, so the border ring and the date button area
    // are not painted here.
    QPainter p(this);
    // A frameless line edit paints no background of its own, so the box paints its colour behind it.
    p.fillRect(m_txtInput->geometry(), vbColorToQColor(m_backColor));
    if (m_borderStyle == 1) {
        p.setPen(palette().color(QPalette::Shadow));
        // Shrunk by one pixel so a one-pixel pen draws the right and bottom edges inside the
        // widget rather than beyond it.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// --- keys -------------------------------------------------------------------------------------------------

bool ZirbText::eventFilter(QObject* watched, QEvent* e) {
    if (watched != m_txtInput)
        return false;
    switch (e->type()) {
    case QEvent::KeyPress:
        // keyDown's result decides whether the line edit still gets the key: true eats it.
        return keyDown(static_cast<QKeyEvent*>(e));
    case QEvent::KeyRelease:
        keyUp(static_cast<QKeyEvent*>(e));
        return false;
    case QEvent::FocusIn:
        // A visit starts on a real focus change, or on any focus arrival while no visit is open.
        if (isVisitFocusReason(static_cast<QFocusEvent*>(e)->reason()) || !m_inVisit) {
            // The inner box settles its own selection first, so that the entry rules have the last word.
            static_cast<QObject*>(m_txtInput)->event(e);
            enterFocus();
            return true;
        }
        return false;
    case QEvent::FocusOut:
        if (isVisitFocusReason(static_cast<QFocusEvent*>(e)->reason()))
            exitFocus();
        return false;
    case QEvent::MouseButtonPress:
        // A click into an empty date stands before its first figure, wherever it lands on the blank template.
        if (m_mask == ZirbControls::zmDateMask && text() == TypedTextRules::dateTemplate()) {
            static_cast<QObject*>(m_txtInput)->event(e);
            m_rules.setSelStart(0);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        // Raised for every button release, before the middle-button check.
        emit Click();
        // The middle button pastes the desktop's selection: by the same rules as the keys.
        if (static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        return false;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(e);
        // A drop without text gets the line edit's default handling.
        if (!drop->mimeData()->hasText())
            return false;
        drop->acceptProposedAction();
        // Focused first so the paste lands in a visit begun for it, with its host notification and
        // colour.
        m_txtInput->setFocus(Qt::OtherFocusReason);
        pasteText(drop->mimeData()->text());
        return true;
    }
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        // On a date box a double click opens the calendar as the button does, unless locked.
        if (m_cmdDatePicker->isVisible() && !locked()) {
            cmdDatePicker_Click();
            return true;
        }
        return false;
    case QEvent::MouseMove:
        // Copies the control's tool tip on each move, so one set on the control after creation
        // still shows over the inner box.
        m_txtInput->setToolTip(toolTip());
        return false;
    case QEvent::ContextMenu:
        return contextMenu(static_cast<QContextMenuEvent*>(e));
    default:
        return false;
    }
}

// The box's own menu, whose Paste takes the text as the keys do.
bool ZirbText::contextMenu(QContextMenuEvent* e) {
    // Owned here and deleted after exec returns.
    std::unique_ptr<QMenu> menu(m_txtInput->createStandardContextMenu());
    // The line edit names its Paste as below, with its keys behind a tab.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* paste : menu->actions()) {
        if (paste->text().section(QLatin1Char('\t'), 0, 0) != pasteText)
            continue;
        // Only the line edit's own paste slot is cut off; the action is rewired to pasteText with
        // the clipboard's text.
        disconnect(paste, nullptr, m_txtInput, nullptr);
        connect(paste, &QAction::triggered, this, [this] { this->pasteText(QGuiApplication::clipboard()->text()); });
    }
    menu->exec(e->globalPos());
    return true;
}

// Every road of a paste (the keys, the menu, the middle button, a drop) keeps to the rules of typed keys: the text
// is taken whole, or refused with the reason, where the line edit would cut it to the box's length or a mask would
// drop it unseen.
void ZirbText::pasteText(const QString& pasted) {
    // A locked box takes no paste, not even a notification of the host.
    if (locked())
        return;
    notifyHostEdit();
    // Stays Pass unless the rules' call assigns it, and is then reported by tellRefused for the
    // box's mask.
    TypedTextRules::Outcome outcome = TypedTextRules::Outcome::Pass;
    guarded("txtInput_Paste", [&] { outcome = m_rules.paste(ruleKind(m_mask), pasted); });
    m_rules.tellRefused(outcome, ruleKind(m_mask));
}

bool ZirbText::keyDown(QKeyEvent* e) {
    // A key Qt does not name falls back to the platform's native code, so a handler still receives
    // a code.
    int keyCode = VirtualKey::fromQtKey(e->key());
    if (e->nativeVirtualKey() != 0 && e->key() == Qt::Key_unknown)
        keyCode = int(e->nativeVirtualKey());
    int shift = VirtualKey::shiftState(e->modifiers());
    // Handlers may change keyCode through the reference; one that sets it to 0 skips the paste and
    // select-all handling below and has the key eaten unless it yields a character.
    emit KeyDown(keyCode, shift);
    // Paste keys go through pasteText instead of the line edit, so they obey the same entry rules
    // as typing.
    if (keyCode != 0 && e->matches(QKeySequence::Paste)) {
        pasteText(QGuiApplication::clipboard()->text());
        return true;
    }
    // Selecting all is no typed character: a mask that eats the key's control character would switch it off, where
    // every box of the desktop takes it (the box's own menu offers it too).
    if (keyCode != 0 && e->matches(QKeySequence::SelectAll)) {
        m_rules.selectAll();
        return true;
    }
    if (keyCode == VirtualKey::Delete) {
        notifyHostEdit();
        // A locked box stays as it is: only the host hears of the Delete.
        if (!locked()) {
            // dateDelete returning true means the date rules handled it; keyCode 0 then makes the
            // final return eat the key.
            if (m_mask == ZirbControls::zmDateMask && m_rules.dateDelete())
                keyCode = 0;
            else if (m_mask == ZirbControls::zmTime) {
                timeDelete();
                keyCode = 0;
            }
        }
    }
    // A key that yields a character is decided by characterKey alone, whatever keyCode says.
    if (const int keyAscii = VirtualKey::keyAscii(e))
        return characterKey(keyAscii);
    // With no character, the key is eaten only when its code was cleared: by a handler, a handled
    // Delete, or no mapping.
    return keyCode == 0;
}

bool ZirbText::characterKey(int keyAscii) {
    // Kept to tell whether the KeyPress handlers or the rules changed the character.
    const int typed = keyAscii;
    TypedTextRules::Outcome outcome = TypedTextRules::Outcome::Pass;
    guarded("txtInput_KeyPress", [&] { outcome = keyPressRules(keyAscii); });
    if (TypedTextRules::isRefusal(outcome)) {
        // The box keeps the text typed so far, to be corrected.
        m_rules.tellRefused(outcome, ruleKind(m_mask));
        return true;
    }
    // Eat, or a handler that set the character to 0, swallows the key.
    if (outcome == TypedTextRules::Outcome::Eat || keyAscii == 0)
        return true;
    if (keyAscii == typed)
        return false; // the inner box handles the key as usual
    // A changed character is applied here: 8 as Backspace, anything from 32 as text, so typed 'a'
    // turned into 'A' inserts "A"; other control codes are swallowed.
    if (keyAscii == 8)
        m_txtInput->backspace();
    else if (keyAscii >= 32)
        m_txtInput->insert(QString(QChar(keyAscii)));
    return true;
}

TypedTextRules::Outcome ZirbText::keyPressRules(int& keyAscii) {
    // Handlers see and may change keyAscii before any rule or the locked check.
    emit KeyPress(keyAscii);
    if (locked())
        return TypedTextRules::Outcome::Eat;
    // The host hears once per visit, at the first character; enterFocus resets the flag.
    if (!m_bKeyNotified) {
        notifyHostEdit();
        m_bKeyNotified = true;
    }
    const TypedTextRules::Outcome outcome = m_rules.characterKey(ruleKind(m_mask), keyAscii);
    // RaiseAgain runs the whole round again, including the KeyPress event, with whatever character
    // the rules left in keyAscii.
    if (outcome == TypedTextRules::Outcome::RaiseAgain)
        return keyPressRules(keyAscii);
    return outcome;
}

// The Delete of a time box: the caret steps right and a Backspace is played, which the time rules then handle
// when it arrives.
void ZirbText::timeDelete() {
    // Stepping right first makes the played Backspace remove the character after the caret, as
    // Delete would.
    m_rules.setSelStart(m_rules.selStart() + 1);
    try {
        cSendKeys keys;
        keys.KeyDown(VirtualKey::Backspace);
        keys.KeyUp(VirtualKey::Backspace);
    } catch (...) {
        // A key that cannot be played is no reason to stop editing.
    }
}

void ZirbText::keyUp(QKeyEvent* e) {
    // No native fallback here, unlike keyDown, so an unmapped key reaches KeyUp with its mapped
    // code.
    int keyCode = VirtualKey::fromQtKey(e->key());
    int shift = VirtualKey::shiftState(e->modifiers());
    emit KeyUp(keyCode, shift);
}

// --- focus ------------------------------------------------------------------------------------------------

void ZirbText::enterFocus() {
    m_inVisit = true;
    // A selection made before focus arrived, by the click or code, is kept; otherwise the whole
    // text is selected.
    if (m_rules.selLength() == 0 && !locked())
        m_rules.selectAll();
    m_bKeyNotified = false;
    // Saved even when locked, though only an unlocked box takes the focus colour.
    m_lOldBackColor = m_backColor;
    if (!locked()) {
        m_backColor = m_colorGotFocus;
        applyColors();
    }
    if (m_mask == ZirbControls::zmDateMask && text().isEmpty()) {
        // Ten characters fit the date template; an empty date box shows it with the caret before
        // its first figure.
        m_rules.setMaxLength(10);
        m_rules.setText(TypedTextRules::dateTemplate());
        m_rules.setSelStart(0);
    }
    if (m_mask == ZirbControls::zmTime) {
        // These lengths replace whatever MaxLength held, and exitFocus does not put it back.
        m_rules.setMaxLength(5);
        if (text().isEmpty()) {
            m_rules.setText(TypedTextRules::timeTemplate());
            m_rules.selectAll();
        }
    }
    if (m_mask == ZirbControls::zmNumeric)
        m_rules.setMaxLength(9);
    if (m_mask == ZirbControls::zmCurrency)
        m_rules.setMaxLength(11);
}

void ZirbText::exitFocus() {
    m_inVisit = false;
    if (!locked()) {
        // Mirrors enterFocus: only an unlocked box changed its colour, so only one is restored.
        m_backColor = m_lOldBackColor;
        applyColors();
    }
    // A date is written in the box's own form; a date or time that reads as none stays as typed, to be corrected,
    // since emptying it would store no value over the one the field held. Only what is left of the template goes.
    guarded("UserControl_ExitFocus", [&] {
        const bool masked = m_mask == ZirbControls::zmDateMask || m_mask == ZirbControls::zmTime;
        // A date or time box left as an untouched template empties.
        if (masked && TypedTextRules::nothingTyped(text())) {
            m_rules.setText(QString());
        } else if (m_mask == ZirbControls::zmDateMask && ZirbDateText::readsAsDate(text())) {
            // Rewritten only when the conversion succeeds; otherwise the text stays as typed.
            const QString converted = ConvertDateZirbtext(text());
            if (!converted.isNull())
                m_rules.setText(ZirbDateText::formatDate(ZirbDateText::readDate(converted)));
        }
    });
}

// Turns a day-month-year text into year-month-day, or returns a null string. "31/12/2024" becomes
// "31-12-2024", splits with the added dash into "31", "12", "2024" and an empty part, and gives
// "2024-12-31"; any other count of parts, or a result that does not read as a date, leaves it
// null.
QString ZirbText::ConvertDateZirbtext(const QString& typed) {
    QString result;
    guarded("ConvertDateZirbtext", [&] {
        QString t = typed;
        t.replace(QLatin1Char('/'), QLatin1Char('-'));
        if (!ZirbDateText::readsAsDate(t))
            return;
        const QStringList parts = (t + QLatin1Char('-')).split(QLatin1Char('-'));
        if (parts.size() != 4)
            return;
        // Only the first four characters of the year part are taken.
        const QString yearFirst = parts.at(2).left(4) + QLatin1Char('-') + parts.at(1) + QLatin1Char('-') + parts.at(0);
        if (ZirbDateText::readsAsDate(yearFirst))
            result = yearFirst;
    });
    return result;
}

QString ZirbText::formatPickedDate(const QDate& date) const {
    return ZirbDateText::formatDate(date);
}

// --- date pop-up ------------------------------------------------------------------------------------------

void ZirbText::cmdDatePicker_Click() {
    guarded("cmdDatePicker_Click", [&] {
        frmDatePicker* picker = frmDatePicker::instance();
        // A second click while the pop-up shows closes it.
        if (picker->isVisible()) {
            picker->close();
            return;
        }
        // The pop-up writes its date back through this pointer; the destructor clears it.
        picker->g_ZirbText = this;
        // Today's date is offered unless the box holds a date that reads and converts.
        QDate date = QDate::currentDate();
        if (ZirbDateText::readsAsDate(text())) {
            const QString converted = ConvertDateZirbtext(text());
            if (!converted.isNull())
                date = ZirbDateText::readDate(converted);
        }
        // Its names of days and months in the program's language, which start-up may have set after it was made.
        picker->DatePK1()->setLocale(ProgramText::language());
        picker->DatePK1()->setSelectedDate(date);
        PositionForm();
        picker->show();
        picker->activateWindow();
        // Makes this box's window the owner of the pop-up, so it stays with that window.
        SetOwner(qint64(picker->winId()), qint64(window()->winId()));
    });
}

void ZirbText::DatePicked() {
    // Focus comes back before the host is told, so the coming date change lands in a visit.
    m_txtInput->setFocus();
    notifyHostEdit();
}

void ZirbText::PositionForm() {
    frmDatePicker* picker = frmDatePicker::instance();
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    // Measured as it will show, also at its first opening, before it was ever laid out.
    picker->adjustSize();
    const QRect area = screen->availableGeometry();
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    int left = corner.x();
    // QRect::right is one short of the edge, hence the +1. With the box at x 1800 and 200 wide, a
    // picker 300 wide on a screen ending at 1920 overruns (2100), so it starts at 1700 and ends at
    // the box's right edge 2000.
    if (corner.x() + picker->width() > area.right() + 1)
        left = corner.x() - picker->width() + width();
    int top = corner.y() + height();
    // Likewise upward: the pop-up goes above the box when below would pass the bottom.
    if (corner.y() + height() + picker->height() > area.bottom() + 1)
        top = corner.y() - picker->height();
    // Wholly on the screen, also where neither side of the box has room for it.
    picker->move(WindowPlacement::inside(QRect(QPoint(left, top), picker->size()), area).topLeft());
}

qint32 ZirbText::SetOwner(const QVariant& HwndtoUse, const QVariant& HwndofOwner) {
    // Both handles are looked up among this application's widgets; an unknown owner clears the
    // owner.
    QWidget* window = QWidget::find(WId(HwndtoUse.toLongLong()));
    QWidget* owner = QWidget::find(WId(HwndofOwner.toLongLong()));
    // A window not found, or not yet given a native window, is left as it is and 0 is returned.
    if (!window || !window->windowHandle())
        return 0;
    QWindow* previous = window->windowHandle()->transientParent();
    window->windowHandle()->setTransientParent(owner ? owner->window()->windowHandle() : nullptr);
    // 0 when there was no previous owner.
    return previous ? qint32(previous->winId()) : 0;
}

bool ZirbText::isOverPickerButton(const QPoint& globalPos) const {
    // False while the button is hidden, as on any box without the date mask.
    return m_cmdDatePicker->isVisible() && m_cmdDatePicker->rect().contains(m_cmdDatePicker->mapFromGlobal(globalPos));
}

#include "moc_ZirbText.cpp"
