#pragma once

#include "controls/ZirbControl.h"
#include "controls/ZirbEnums.h"
#include "platform/ui/VbColor.h"

#include <QFont>
#include <QPixmap>
#include <QTimer>

// The flat push button: a face painted as a vertical two-colour gradient, a caption, an optional icon and a
// one-pixel border shape. It shows a hover look while the mouse is over it or it has the focus, a pressed
// look while Space or a mouse button holds it down, and a disabled look. Buttons that share an object name
// and carry an `Index` (0, 1, ...) form a control array and behave as radio buttons: the member last clicked
// stays highlighted.
class ZirbButton : public ZirbControl {
    Q_OBJECT
    Q_PROPERTY(bool g_bSelected READ selected WRITE setSelected)
    Q_PROPERTY(OleColor GRADIENT_COLOR1 READ gradientColor1 WRITE setGradientColor1)
    Q_PROPERTY(OleColor GRADIENT_COLOR2 READ gradientColor2 WRITE setGradientColor2)
    Q_PROPERTY(bool DrawGradient READ drawGradient WRITE setDrawGradient)
    Q_PROPERTY(OleColor bgColor READ bgColor WRITE setBgColor)
    Q_PROPERTY(OleColor OverColor READ overColor WRITE setOverColor)
    Q_PROPERTY(OleColor DownColor READ downColor WRITE setDownColor)
    Q_PROPERTY(OleColor DownBorderColor READ downBorderColor WRITE setDownBorderColor)
    Q_PROPERTY(OleColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(OleColor CaptionForeColor READ captionForeColor WRITE setCaptionForeColor)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Disabled READ disabled WRITE setDisabled)
    Q_PROPERTY(QPixmap Icon READ icon WRITE setIcon)
    Q_PROPERTY(ZirbControls::enmbtnType btnType READ btnType WRITE setBtnType)
    Q_PROPERTY(bool Enabled READ readEnabled WRITE writeEnabled)
    Q_PROPERTY(QFont Font READ captionFont WRITE setCaptionFont)
    Q_PROPERTY(OleColor BackColorLocked READ backColorLocked WRITE setBackColorLocked)
    Q_PROPERTY(bool BorderVisible READ borderVisible WRITE setBorderVisible)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    // The member's place in its control array; -1 when the button is in none.
    Q_PROPERTY(int Index READ index WRITE setIndex)

public:
    explicit ZirbButton(QWidget* parent = nullptr);

    static const DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }
    void initProperties() override;
    void readProperties(const PropertyBag& bag) override;
    void writeProperties(PropertyBag& bag) const override;

    Q_INVOKABLE void ClickEvent();
    Q_INVOKABLE void DisableState();

    bool selected() const { return m_selected; }
    void setSelected(bool on) { m_selected = on; }
    OleColor gradientColor1() const { return m_gradient1; }
    void setGradientColor1(OleColor c) { m_gradient1 = c; }
    OleColor gradientColor2() const { return m_gradient2; }
    void setGradientColor2(OleColor c) { m_gradient2 = c; }
    bool drawGradient() const { return m_drawGradient; }
    void setDrawGradient(bool on);
    OleColor bgColor() const { return m_bgColor; }
    void setBgColor(OleColor c);
    OleColor overColor() const { return m_overColor; }
    void setOverColor(OleColor c);
    OleColor downColor() const { return m_downColor; }
    void setDownColor(OleColor c);
    OleColor downBorderColor() const { return m_downBorderColor; }
    void setDownBorderColor(OleColor c);
    OleColor borderColor() const { return m_borderColor; }
    void setBorderColor(OleColor c);
    OleColor captionForeColor() const { return m_captionForeColor; }
    void setCaptionForeColor(OleColor c);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool disabled() const { return m_disabled; }
    void setDisabled(bool on);
    QPixmap icon() const { return m_icon; }
    void setIcon(const QPixmap& icon);
    ZirbControls::enmbtnType btnType() const { return m_btnType; }
    void setBtnType(ZirbControls::enmbtnType type);
    // Every read of Enabled applies the stored value again and repaints, as the program has always seen.
    bool readEnabled();
    void writeEnabled(bool on);
    QFont captionFont() const { return m_font; }
    void setCaptionFont(const QFont& font);
    OleColor backColorLocked() const { return m_backColorLocked; }
    void setBackColorLocked(OleColor c);
    bool borderVisible() const { return m_borderVisible; }
    void setBorderVisible(bool on);
    QString tag() const { return m_tag; }
    void setTag(const QString& tag);
    qint32 hwnd() const { return windowHandle32(); }
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // What is drawn where, in pixels, after the last layout.
    QRect iconRect() const { return m_iconRect; }
    QRect captionRect() const { return m_captionRect; }
    bool isPressed() const { return m_bPressed; }
    // The width in pixels at which its caption and picture show whole, with the margins they are laid out with.
    int widthNeeded() const;

    // The fixed looks.
    static constexpr OleColor HoverTop = vbRgb(253, 254, 211);
    static constexpr OleColor HoverBottom = vbRgb(253, 221, 152);
    static constexpr OleColor DisabledTop = 12632256;
    static constexpr OleColor DisabledBottom = 14412787;
    static constexpr OleColor DisabledText = VbSystemColor::ApplicationWorkspace;
    static constexpr OleColor DefaultBack = 16507857;
    static constexpr OleColor DefaultCaptionColor = 7814937;
    static QString defaultCaption();

signals:
    void Click();
    void MouseEnter();
    void MouseLeave();
    void MouseDown();
    void MouseMove(); // published, never raised
    void MouseUp();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void press(int vk);
    void release(int vk, bool mouseOverButton);
    void hoverEnter();
    void hoverLeave();
    void onHoverTimer();
    void applyBtnType();
    void layOut();
    void paintNormal();
    void paintDisabled();
    void drawGradientFill(OleColor top, OleColor bottom);
    void fillFace(OleColor color);
    void registerAccessKey();

    bool m_selected = false;
    OleColor m_gradient1 = 0;
    OleColor m_gradient2 = 0;
    bool m_drawGradient = false;
    OleColor m_bgColor = DefaultBack;
    OleColor m_overColor = DefaultBack;
    OleColor m_downColor = DefaultBack;
    OleColor m_downBorderColor = 0;
    OleColor m_borderColor = DefaultCaptionColor;
    OleColor m_captionForeColor = DefaultCaptionColor;
    QString m_caption;
    bool m_disabled = false;
    QPixmap m_icon;
    ZirbControls::enmbtnType m_btnType = ZirbControls::TextImage;
    bool m_enabled = true;
    QFont m_font;
    OleColor m_backColorLocked = DisabledTop;
    bool m_borderVisible = true;
    QString m_tag;
    int m_index = -1;

    bool m_bPressed = false;
    QTimer m_hoverTimer;
    QImage m_face; // what is painted on the face stays until painted over
    OleColor m_captionColor = DefaultCaptionColor;
    OleColor m_shapeColor = DefaultCaptionColor;
    bool m_shapeVisible = true;
    bool m_ownBorder = false; // the single line around the button while it is pressed
    bool m_iconVisible = true;
    bool m_captionVisible = true;
    QRect m_iconRect;
    QRect m_captionRect;
    int m_accessKeyId = 0;
};
