/*
 * Implements the flat button. Its properties live in members, are read from and written to a
 * property bag with fixed defaults, and each setter announces its change through propertyWritten.
 * The look is kept in the m_face image, which fillFace paints flat and drawGradientFill paints as
 * a gradient, and paintEvent draws the icon, caption and borders over it. layOut places icon and
 * caption in twips, converts them to pixels and repaints the face for the state. Mouse and Space
 * go through press and release; release raises Click and runs ClickEvent, which highlights this
 * member of its control array, while a timer polls the cursor to end the hover look.
 */
#include "controls/ZirbButton.h"

#include "controls/AccessKeys.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VirtualKey.h"

#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLinearGradient>
#include <QPainter>
#include <QShortcutEvent>

namespace {
constexpr OleColor White = 16777215;
constexpr OleColor Black = 0;
constexpr int HoverInterval = 100;
constexpr double IconTwips = 300; // the icon's size when it holds no picture
constexpr double IconMarginTwips = 45;
constexpr double CaptionGapTwips = 75;
// The size a button made in code starts with, converted to pixels in the constructor.
constexpr double ButtonDesignWidthTwips = 1650;
constexpr double ButtonDesignHeightTwips = 390;
} // namespace

// Maps each dispatch id to the member name and kind it stands for; the table is built on the first
// call and shared by all buttons.
const DispatchTable& ZirbButton::table() {
    static const DispatchTable t{
        {0x40030000, "g_bSelected", DispatchKind::Variable},
        {0x40030004, "GRADIENT_COLOR1", DispatchKind::Variable},
        {0x40030005, "GRADIENT_COLOR2", DispatchKind::Variable},
        {0x6803000F, "DrawGradient", DispatchKind::Property},
        {0x6803000E, "bgColor", DispatchKind::Property},
        {0x6803000D, "OverColor", DispatchKind::Property},
        {0x6803000C, "DownColor", DispatchKind::Property},
        {0x6803000B, "DownBorderColor", DispatchKind::Property},
        {0x6003001A, "ClickEvent", DispatchKind::Method},
        {0x6803000A, "BorderColor", DispatchKind::Property},
        {0x68030009, "CaptionForeColor", DispatchKind::Property},
        {0x68030008, "Caption", DispatchKind::Property},
        {0x68030007, "Disabled", DispatchKind::Property},
        {0x6003002C, "DisableState", DispatchKind::Method},
        {0x68030006, "Icon", DispatchKind::Property},
        {0x68030005, "btnType", DispatchKind::Property},
        {0x68030004, "Enabled", DispatchKind::Property},
        {DispidFont, "Font", DispatchKind::Property},
        {0x68030003, "BackColorLocked", DispatchKind::Property},
        {0x68030002, "BorderVisible", DispatchKind::Property},
        {0x68030001, "Tag", DispatchKind::Property},
        {0x68030000, "hwnd", DispatchKind::Property},
        {1, "Click", DispatchKind::Event},
        {2, "MouseEnter", DispatchKind::Event},
        {3, "MouseLeave", DispatchKind::Event},
        {4, "MouseDown", DispatchKind::Event},
        {5, "MouseMove", DispatchKind::Event},
        {6, "MouseUp", DispatchKind::Event},
    };
    return t;
}

QString ZirbButton::defaultCaption() {
    // Seven characters that the original design font showed as Arabic letters.
    return QStringLiteral("\u00C7\u00E1\u00E3\u00CF\u00D1\u00D3\u00C9");
}

ZirbButton::ZirbButton(QWidget* parent) : ZirbControl(QStringLiteral("ZirbButton"), parent) {
    // Mouse tracking delivers moves without a mouse button held, which is what starts the hover
    // look.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(twipsToPixelsX(ButtonDesignWidthTwips), twipsToPixelsY(ButtonDesignHeightTwips));
    m_hoverTimer.setInterval(HoverInterval);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] { onHoverTimer(); });
    m_caption = defaultCaption();
    m_font = ambientFont();
    // An empty bag gives every property its default, so a button made in code ends up laid out and
    // painted like one loaded with nothing saved.
    readProperties(PropertyBag());
    AccessKeys::keepAltFromTyping();
}

// Resets the properties to their defaults without a layout; unlike readProperties it leaves both
// gradient colours and the gradient switch at zero.
void ZirbButton::initProperties() {
    m_borderColor = m_captionForeColor = DefaultCaptionColor;
    m_bgColor = m_overColor = m_downColor = DefaultBack;
    m_disabled = false;
    fillFace(DefaultBack);
    DisableState();
    m_btnType = ZirbControls::TextImage;
    m_enabled = true;
    m_backColorLocked = DisabledTop;
    m_borderVisible = true;
    m_tag.clear();
    m_downBorderColor = m_gradient1 = m_gradient2 = 0;
    m_drawGradient = false;
}

void ZirbButton::readProperties(const PropertyBag& bag) {
    // The gradient colours are not in the bag; every read restarts them at DefaultBack over White.
    m_gradient1 = DefaultBack;
    m_gradient2 = White;
    m_bgColor = bag.read("bgColor", DefaultBack).toUInt();
    m_overColor = bag.read("OverColor", DefaultBack).toUInt();
    m_downColor = bag.read("DownColor", DefaultBack).toUInt();
    m_downBorderColor = bag.read("DownBorderColor", DefaultBack).toUInt();
    m_borderColor = bag.read("BorderColor", DefaultCaptionColor).toUInt();
    m_captionForeColor = bag.read("CaptionForeColor", DefaultCaptionColor).toUInt();
    m_caption = bag.read("Caption", defaultCaption()).toString();
    m_disabled = bag.read("Disabled", false).toBool();
    // The state look is applied here with the previous gradient switch, before Icon, btnType and
    // Font are read; layOut at the end repaints with the final values.
    fillFace(m_bgColor);
    DisableState();
    m_icon = bag.read("Icon", QVariant()).value<QPixmap>();
    m_btnType = ZirbControls::enmbtnType(bag.read("btnType", qint32(ZirbControls::TextImage)).toInt());
    applyBtnType();
    m_enabled = bag.read("Enabled", true).toBool();
    m_font = bag.read("Font", ambientFont()).value<QFont>();
    m_backColorLocked = bag.read("BackColorLocked", DisabledTop).toUInt();
    m_borderVisible = bag.read("BorderVisible", true).toBool();
    m_tag = bag.read("Tag", QString()).toString();
    // The gradient follows whether the system is Windows NT (its OS variable); on this platform it always is.
    m_drawGradient = true;
    m_bPressed = false;
    registerAccessKey();
    layOut();
}

void ZirbButton::writeProperties(PropertyBag& bag) const {
    bag.write("bgColor", m_bgColor, DefaultBack);
    bag.write("OverColor", m_overColor, DefaultBack);
    bag.write("DownColor", m_downColor, DefaultBack);
    bag.write("DownBorderColor", m_downBorderColor, DefaultBack);
    bag.write("BorderColor", m_borderColor, DefaultCaptionColor);
    bag.write("CaptionForeColor", m_captionForeColor, DefaultCaptionColor);
    bag.write("Caption", m_caption, defaultCaption());
    bag.write("Disabled", m_disabled, false);
    bag.write("Icon", m_icon.isNull() ? QVariant() : QVariant(m_icon), QVariant());
    bag.write("btnType", qint32(m_btnType), qint32(ZirbControls::TextImage));
    bag.write("Enabled", m_enabled, true);
    bag.write("Font", m_font, ambientFont());
    bag.write("BackColorLocked", m_backColorLocked, DisabledTop);
    bag.write("BorderVisible", m_borderVisible, true);
    bag.write("Tag", m_tag, QString());
    bag.write("DrawGradient", m_drawGradient, true);
}

// --- properties -------------------------------------------------------------------------------------------

void ZirbButton::setDrawGradient(bool on) {
    m_drawGradient = on;
    propertyWritten("DrawGradient");
}

void ZirbButton::setBgColor(OleColor c) {
    m_bgColor = c;
    // Only a flat fill in the new colour; the gradient returns at the next layOut or state change.
    fillFace(c);
    propertyWritten("bgColor");
}

void ZirbButton::setOverColor(OleColor c) {
    m_overColor = c;
    propertyWritten("OverColor");
}

void ZirbButton::setDownColor(OleColor c) {
    m_downColor = c;
    propertyWritten("DownColor");
}

void ZirbButton::setDownBorderColor(OleColor c) {
    m_downBorderColor = c;
    propertyWritten("DownBorderColor");
}

void ZirbButton::setBorderColor(OleColor c) {
    m_borderColor = c;
    // The border colour shows at once; the over, down and caption colours only take effect the
    // next time their state is painted.
    m_shapeColor = c;
    update();
    propertyWritten("BorderColor");
}

void ZirbButton::setCaptionForeColor(OleColor c) {
    m_captionForeColor = c;
    propertyWritten("CaptionForeColor");
}

void ZirbButton::setCaption(const QString& caption) {
    m_caption = caption;
    // A new caption can name a different Alt access key and has a different size, so both are
    // redone.
    registerAccessKey();
    layOut();
    propertyWritten("Caption");
}

void ZirbButton::setDisabled(bool on) {
    m_disabled = on;
    DisableState();
    propertyWritten("Disabled");
}

void ZirbButton::setIcon(const QPixmap& icon) {
    m_icon = icon;
    layOut();
    propertyWritten("Icon");
}

void ZirbButton::setBtnType(ZirbControls::enmbtnType type) {
    m_btnType = type;
    applyBtnType();
    propertyWritten("btnType");
}

bool ZirbButton::readEnabled() {
    QWidget::setEnabled(m_enabled);
    m_disabled = !m_enabled;
    DisableState();
    return m_enabled;
}

void ZirbButton::writeEnabled(bool on) {
    m_enabled = on;
    // m_enabled is set first, so the EnabledChange this raises finds it already matching and
    // changeEvent adds nothing.
    QWidget::setEnabled(on);
    m_disabled = !on;
    DisableState();
    propertyWritten("Enabled");
}

void ZirbButton::setCaptionFont(const QFont& font) {
    m_font = font;
    layOut();
    propertyWritten("Font");
}

void ZirbButton::setBackColorLocked(OleColor c) {
    m_backColorLocked = c;
    propertyWritten("BackColorLocked");
}

void ZirbButton::setBorderVisible(bool on) {
    m_borderVisible = on;
    layOut();
    propertyWritten("BorderVisible");
}

void ZirbButton::setTag(const QString& tag) {
    m_tag = tag;
    propertyWritten("Tag");
}

// --- looks ------------------------------------------------------------------------------------------------

void ZirbButton::fillFace(OleColor color) {
    // The image is recreated only when the widget's size has changed; a zero-sized widget gets a
    // 1×1 image.
    if (m_face.size() != size())
        m_face = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_face.fill(vbColorToQColor(color));
    update();
}

void ZirbButton::drawGradientFill(OleColor top, OleColor bottom) {
    // Without the gradient the face is plain white with a black border, whatever colours were
    // asked for.
    if (!m_drawGradient) {
        fillFace(White);
        m_shapeColor = Black;
        m_shapeVisible = m_borderVisible;
        return;
    }
    if (m_face.size() != size())
        m_face = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&m_face);
    QLinearGradient gradient(0, 0, 0, m_face.height());
    gradient.setColorAt(0, vbColorToQColor(top));
    gradient.setColorAt(1, vbColorToQColor(bottom));
    p.fillRect(m_face.rect(), gradient);
    update();
}

void ZirbButton::paintNormal() {
    drawGradientFill(m_gradient1, m_gradient2);
    m_captionColor = m_captionForeColor;
    if (m_drawGradient)
        m_shapeColor = m_borderColor;
    m_ownBorder = false;
}

void ZirbButton::paintDisabled() {
    drawGradientFill(DisabledTop, DisabledBottom);
    m_captionColor = DisabledText;
    m_shapeColor = DisabledText;
    m_ownBorder = false;
}

void ZirbButton::DisableState() {
    // A selected array member keeps its highlighted face and colours; other buttons get the
    // disabled or normal look.
    if (!m_selected) {
        if (m_disabled)
            paintDisabled();
        else
            paintNormal();
    }
    m_font.setUnderline(false);
    update();
}

void ZirbButton::hoverEnter() {
    // A selected member already shows the hover gradient, so it is left as it is.
    if (!m_selected)
        drawGradientFill(HoverTop, HoverBottom);
    emit MouseEnter();
}

void ZirbButton::hoverLeave() {
    if (!m_selected && !m_disabled)
        drawGradientFill(m_gradient1, m_gradient2);
    emit MouseLeave();
}

void ZirbButton::onHoverTimer() {
    // Leaving is detected by polling: each tick compares the button's screen rectangle with the
    // cursor, and at the first tick the cursor is outside, the hover look ends and the timer
    // stops.
    const QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
    if (onScreen.contains(QCursor::pos()))
        return;
    hoverLeave();
    m_hoverTimer.stop();
}

void ZirbButton::applyBtnType() {
    switch (m_btnType) {
    case ZirbControls::TextImage:
    case ZirbControls::ImageOnly:
    case ZirbControls::TextOnly:
        // layOut below sets m_iconVisible again, hiding the icon for TextOnly.
        m_iconVisible = true;
        m_captionVisible = m_btnType != ZirbControls::ImageOnly;
        break;
    }
    layOut();
}

void ZirbButton::layOut() {
    // Placement is worked in twips and converted to pixels. With TextImage and no picture the icon
    // starts at 45 twips and is 300 wide, so the caption starts at 45 + 300 + 75 = 420. Other
    // types centre each part: a 1650-twip button with a 600-twip caption puts it at round(1050) /
    // 2 = 525.
    const double width = pixelsToTwipsX(this->width());
    const double height = pixelsToTwipsY(this->height());
    const QSize iconPixels = m_icon.isNull() ? QSize(twipsToPixelsX(IconTwips), twipsToPixelsY(IconTwips))
                                             : m_icon.deviceIndependentSize().toSize();
    const double iconWidth = pixelsToTwipsX(iconPixels.width());
    const double iconHeight = pixelsToTwipsY(iconPixels.height());
    const QSize captionPixels =
        QFontMetrics(m_font).size(Qt::TextShowMnemonic | Qt::TextSingleLine, m_caption).expandedTo(QSize(0, 0));
    const double captionWidth = pixelsToTwipsX(captionPixels.width());
    const double captionHeight = pixelsToTwipsY(captionPixels.height());

    const bool textImage = m_btnType == ZirbControls::TextImage;
    const double iconLeft = textImage ? IconMarginTwips : std::round(width - iconWidth) / 2;
    m_iconVisible = m_btnType != ZirbControls::TextOnly;
    const double captionLeft =
        textImage ? iconLeft + iconWidth + CaptionGapTwips : std::round(width - captionWidth) / 2;
    // Rounding comes before the halving, so a top or left can end in a half twip: height 391 and
    // icon 300 give round(91) / 2 = 45.5.
    const double iconTop = std::round(height - iconHeight) / 2;
    const double captionTop = std::round(height - captionHeight) / 2;
    m_iconRect = QRect(twipsToPixelsX(iconLeft), twipsToPixelsY(iconTop), iconPixels.width(), iconPixels.height());
    m_captionRect =
        QRect(twipsToPixelsX(captionLeft), twipsToPixelsY(captionTop), captionPixels.width(), captionPixels.height());
    // The face is repainted for the state: disabled or gradient-less through DisableState, a
    // selected member with the hover gradient, otherwise the normal gradient.
    if (m_drawGradient)
        m_shapeColor = m_borderColor;
    m_shapeVisible = m_borderVisible;
    if (m_disabled || !m_drawGradient)
        DisableState();
    else if (m_selected)
        drawGradientFill(HoverTop, HoverBottom);
    else
        drawGradientFill(m_gradient1, m_gradient2);
}

int ZirbButton::widthNeeded() const {
    const int caption = m_btnType == ZirbControls::ImageOnly
                            ? 0
                            : QFontMetrics(m_font).size(Qt::TextShowMnemonic | Qt::TextSingleLine, m_caption).width();
    const int icon = m_icon.isNull() ? twipsToPixelsX(IconTwips) : m_icon.deviceIndependentSize().toSize().width();
    const int margin = twipsToPixelsX(IconMarginTwips);
    switch (m_btnType) {
    case ZirbControls::TextImage:
        // Taking 15 twips per pixel: margin 3, default icon 20, gap 5 and a caption of 80 give 3 +
        // 20 + 5 + 80 + 3 = 111 pixels.
        return margin + icon + twipsToPixelsX(CaptionGapTwips) + caption + margin;
    case ZirbControls::ImageOnly:
        return icon;
    case ZirbControls::TextOnly:
        break;
    }
    // TextOnly: the caption with a gap on each side, 80 + 2 × 5 = 90 at the same scale.
    return caption + 2 * twipsToPixelsX(CaptionGapTwips);
}

void ZirbButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Drawing order is face, icon, caption, shape border, then the pressed border over it.
    p.drawImage(0, 0, m_face);
    if (m_iconVisible && !m_icon.isNull())
        p.drawPixmap(m_iconRect.topLeft(), m_icon);
    if (m_captionVisible) {
        p.setFont(m_font);
        p.setPen(vbColorToQColor(m_captionColor));
        p.drawText(m_captionRect, Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop, m_caption);
    }
    if (m_shapeVisible) {
        p.setPen(vbColorToQColor(m_shapeColor));
        p.setBrush(Qt::NoBrush);
        // The rectangle is shrunk by one so the right and bottom lines fall inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (m_ownBorder) {
        p.setPen(palette().color(QPalette::Shadow));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// --- behaviour --------------------------------------------------------------------------------------------

void ZirbButton::press(int vk) {
    // Only Space presses (mouse presses arrive as Space too), and a disabled button ignores it;
    // the face turns the flat down colour with the pressed border.
    if (m_disabled || vk != VirtualKey::Space)
        return;
    fillFace(m_downColor);
    m_ownBorder = true;
    m_bPressed = true;
}

void ZirbButton::release(int vk, bool mouseOverButton) {
    if (m_disabled)
        return;
    // Any key's release ends the pressed state; only Space goes on to click.
    m_bPressed = false;
    m_ownBorder = false;
    update();
    if (m_caption.isEmpty())
        m_caption = QStringLiteral("  ");
    if (vk != VirtualKey::Space)
        return; // a click by access key arrives as a shortcut (see event())
    // The flat face shows the over colour while the cursor is still on the button, else the
    // background, until layOut and DisableState below repaint it for the state; a selected member
    // ends on the hover gradient.
    fillFace(mouseOverButton ? m_overColor : m_bgColor);
    m_hoverTimer.stop();
    emit Click();
    ClickEvent();
    layOut();
    DisableState();
}

void ZirbButton::ClickEvent() {
    // A button without an Index is in no array and changes nothing.
    if (m_index < 0)
        return;
    QWidget* form = window();
    int upper = -1;
    // The array is every button of this window with the same object name and an Index of 0 or
    // more.
    const QList<ZirbButton*> all = form->findChildren<ZirbButton*>();
    QList<ZirbButton*> members;
    for (ZirbButton* b : all) {
        if (b->objectName() == objectName() && b->m_index >= 0) {
            members.append(b);
            upper = qMax(upper, b->m_index);
        }
    }
    // Indices 0 to the highest are visited in order; this member is selected and highlighted and
    // every other one is unselected and repainted. With members 0, 1 and 2, a click on 1 leaves
    // only 1 selected.
    for (int i = 0; i <= upper; ++i) {
        for (ZirbButton* b : std::as_const(members)) {
            if (b->m_index != i)
                continue;
            if (b == this) {
                m_selected = true;
                drawGradientFill(HoverTop, HoverBottom);
            } else {
                b->m_selected = false;
                b->DisableState();
            }
        }
    }
}

void ZirbButton::registerAccessKey() {
    // The previous Alt shortcut is released before the caption's key is grabbed; a caption without
    // an access key leaves id 0 and no shortcut.
    if (m_accessKeyId)
        releaseShortcut(m_accessKeyId);
    m_accessKeyId = 0;
    if (const Qt::Key key = AccessKeys::of(m_caption); key != Qt::Key_unknown)
        m_accessKeyId = grabShortcut(QKeySequence(Qt::ALT | key));
}

bool ZirbButton::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut) {
        // Alt and the access key: the focus comes to the button and it clicks as with Space. Where buttons of the
        // window share the key, each press only moves the focus on to the next of them, and Space clicks it.
        if (!m_disabled) {
            setFocus(Qt::ShortcutFocusReason);
            if (!static_cast<QShortcutEvent*>(e)->isAmbiguous())
                release(VirtualKey::Space, rect().contains(mapFromGlobal(QCursor::pos())));
        }
        // The shortcut is consumed even on a disabled button, so the base class never sees it.
        return true;
    }
    return ZirbControl::event(e);
}

void ZirbButton::resizeEvent(QResizeEvent*) {
    layOut();
}

void ZirbButton::showEvent(QShowEvent*) {
    DisableState();
}

void ZirbButton::mouseMoveEvent(QMouseEvent*) {
    // While pressed the pressed face is kept; otherwise the hover look starts, or a disabled
    // button's look is restored without starting the timer.
    if (!m_bPressed) {
        if (m_disabled) {
            DisableState();
            return;
        }
        hoverEnter();
    }
    // Every move restarts the timer, so the leave check first runs one interval after the last
    // move.
    m_hoverTimer.start();
}

void ZirbButton::mousePressEvent(QMouseEvent*) {
    press(VirtualKey::Space);
}

void ZirbButton::mouseReleaseEvent(QMouseEvent* e) {
    release(VirtualKey::Space, rect().contains(e->position().toPoint()));
}

void ZirbButton::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space)
        press(VirtualKey::Space);
    else
        ZirbControl::keyPressEvent(e);
}

void ZirbButton::keyReleaseEvent(QKeyEvent* e) {
    // Auto-repeat releases are skipped, so holding Space clicks once, on the real release.
    if (e->isAutoRepeat())
        return;
    // The Qt key becomes a virtual key so that only Space clicks.
    release(VirtualKey::fromQtKey(e->key()), rect().contains(mapFromGlobal(QCursor::pos())));
}

void ZirbButton::focusInEvent(QFocusEvent*) {
    if (m_disabled)
        return;
    m_captionColor = m_captionForeColor;
    hoverEnter();
    update();
}

void ZirbButton::focusOutEvent(QFocusEvent*) {
    DisableState();
}

void ZirbButton::changeEvent(QEvent* e) {
    // A button switched as any widget is (setEnabled) is switched as through Enabled: the look follows, and a
    // later read of Enabled does not switch it back.
    if (e->type() == QEvent::EnabledChange) {
        // WA_ForceDisabled marks a widget disabled through its own setEnabled(false), so a
        // disabled parent does not switch Enabled.
        const bool own = !testAttribute(Qt::WA_ForceDisabled);
        if (own != m_enabled) {
            m_enabled = own;
            m_disabled = !own;
            DisableState();
        }
    }
    ZirbControl::changeEvent(e);
}

#include "moc_ZirbButton.cpp"
