/*
 * Implements the typed text box control: its published properties, their storage in a property
 * bag, and the dispatch table that pairs ids with its property, method and event names. Most
 * setters change the inner line edit TXT, the sign box Valuta, the held values or the scale, then
 * call propertyWritten with the published name. readProperties and writeProperties use the same
 * names and defaults. The kind and the sign are only stored here; laying the boxes out for them is
 * left to UserControl_Resize, which initProperties calls.
 */
#include "textbox/ZirbText.h"

#include "platform/ui/Twips.h"

#include <QLineEdit>

namespace ZirbTextbox {

// Taken from TypedTextRules, so the control and its input rules share one template.
const QString ZirbText::DateTemplate = TypedTextRules::dateTemplate();
const QString ZirbText::Euro = QStringLiteral("\u20AC");

namespace {
// The control's design size in twips; also the default ScaleWidth and ScaleHeight, so an unstored
// scale spans the control's design size.
constexpr double DesignWidth = 1455;
constexpr double DesignHeight = 330;
// BorderStyle value of a framed box; 0 is no frame.
constexpr int FixedSingle = 1;
constexpr int TwipsMode = 1;
} // namespace

// Built once on first use and shared by every instance through dispatchTable.
const DispatchTable& ZirbText::table() {
    static const DispatchTable t{
        {0x68030011, "BackColor", DispatchKind::Property},
        {0x68030010, "ForeColor", DispatchKind::Property},
        {DispidFont, "Font", DispatchKind::Property},
        {0x6803000F, "BorderStyle", DispatchKind::Property},
        {0x60030012, "Refresh", DispatchKind::Method},
        {0x60030013, "TXT_Click", DispatchKind::Method},
        {0x60030024, "UserControl_Resize", DispatchKind::Method},
        {0x6803000E, "lValidation", DispatchKind::Property},
        {0x6803000D, "Text", DispatchKind::Property},
        {0x6803000C, "MaxLength", DispatchKind::Property},
        {0x6803000B, "Alignment", DispatchKind::Property},
        {0x6803000A, "ValutaSign", DispatchKind::Property},
        {0x68030009, "Locked", DispatchKind::Property},
        {0x68030008, "SelText", DispatchKind::Property},
        {0x68030007, "SelStart", DispatchKind::Property},
        {0x68030006, "SelLength", DispatchKind::Property},
        {0x68030005, "BackStyle", DispatchKind::Property},
        {0x68030004, "ScaleLeft", DispatchKind::Property},
        {0x68030003, "ScaleTop", DispatchKind::Property},
        {0x68030002, "ScaleWidth", DispatchKind::Property},
        {0x68030001, "ScaleHeight", DispatchKind::Property},
        {0x68030000, "ScaleMode", DispatchKind::Property},
        {1, "DatePicked", DispatchKind::Event},
        {2, "Click", DispatchKind::Event},
        {3, "DblClick", DispatchKind::Event},
        {4, "KeyDown", DispatchKind::Event},
        {5, "KeyPress", DispatchKind::Event},
        {6, "KeyUp", DispatchKind::Event},
        {7, "MouseDown", DispatchKind::Event},
        {8, "MouseMove", DispatchKind::Event},
        {9, "MouseUp", DispatchKind::Event},
    };
    return t;
}

// The new line edit is handed to m_txt, which applies the typing rules to it; TXT returns that
// line edit.
ZirbText::ZirbText(QWidget* parent)
    : UserControl(parent), m_txt(new QLineEdit(this), TypedTextRules::NumberKeys::FiguresOnly),
      m_valuta(new QLineEdit(this)), m_scale(this) {
    QLineEdit* txt = TXT();
    txt->setObjectName(QStringLiteral("TXT"));
    txt->setGeometry(0, 0, twipsToPixelsX(1425), twipsToPixelsY(285));
    // In place of the window procedure that swallowed the context-menu message: a right-click shows no menu,
    // neither the box's nor its parent's.
    txt->setContextMenuPolicy(Qt::PreventContextMenu);
    txt->setMouseTracking(true);
    // With the control as filter on both boxes, its eventFilter sees their events before the boxes
    // do.
    txt->installEventFilter(this);

    m_valuta->setObjectName(QStringLiteral("Valuta"));
    m_valuta->setGeometry(0, twipsToPixelsY(40), twipsToPixelsX(200), twipsToPixelsY(285));
    m_valuta->setText(Euro);
    m_valuta->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    m_valuta->installEventFilter(this);

    // Focus given to the control goes on to TXT.
    setFocusProxy(txt);
    resize(twipsToPixelsX(DesignWidth), twipsToPixelsY(DesignHeight));
    // Runs last because it calls UserControl_Resize, which lays out the boxes created above.
    initProperties();
}

ZirbText::~ZirbText() = default;

void ZirbText::initProperties() {
    m_lValidation = Standard;
    // The setter also reports lValidation through propertyWritten.
    setLValidation(Standard);
    m_valutaSign = Euro;
    UserControl_Resize();
    m_backStyle = false;
}

void ZirbText::readProperties(const PropertyBag& bag) {
    // Each read uses the same default that writeProperties passes. Colours go to TXT's palette
    // only, while setBackColor also colours Valuta.
    m_backColor = bag.read("BackColor", VbSystemColor::WindowBackground).toUInt();
    setBoxColor(TXT(), QPalette::Base, m_backColor);
    m_foreColor = bag.read("ForeColor", VbSystemColor::WindowText).toUInt();
    setBoxColor(TXT(), QPalette::Text, m_foreColor);
    TXT()->setFont(bag.read("Font", ambientFont()).value<QFont>());
    // Any stored style but FixedSingle, such as 0 or 2, reads as no frame.
    TXT()->setFrame(bag.read("BorderStyle", FixedSingle).toInt() == FixedSingle);
    const QVariant kind = bag.read("lValidation", QVariant());
    // A missing lValidation gives Standard; a stored one is kept as it is, whatever its type, and
    // kind() decides later what it stands for.
    m_lValidation = kind.isValid() ? kind : QVariant(Standard);
    m_txt.setText(bag.read("Text", QString()).toString());
    m_txt.setMaxLength(bag.read("MaxLength", 0).toInt());
    // 1 reads as right, 2 as centred, anything else as left.
    setAlignment(bag.read("Alignment", 0).toInt());
    m_valutaSign = bag.read("ValutaSign", Euro).toString();
    TXT()->setReadOnly(bag.read("Locked", false).toBool());
    // The stored selection is part of the stored text: put it back by place first, so that the selected text
    // replaces only what differs rather than going in a second time at the start.
    const QString selected = bag.read("SelText", QString()).toString();
    m_txt.setSelStart(bag.read("SelStart", 0).toInt());
    m_txt.setSelLength(bag.read("SelLength", 0).toInt());
    // Traced: text "123456" with SelStart 2 and SelLength 2 already selects "34"; with SelText
    // "34" nothing is replaced.
    if (selected != m_txt.selText())
        m_txt.replaceSelection(selected);
    m_backStyle = bag.read("BackStyle", false).toBool();
    // Read as float because ScaleLeft and the other scale properties are published as float.
    m_scale.setLeft(bag.read("ScaleLeft", 0.0f).toFloat());
    m_scale.setTop(bag.read("ScaleTop", 0.0f).toFloat());
    m_scale.setWidth(bag.read("ScaleWidth", float(DesignWidth)).toFloat());
    m_scale.setHeight(bag.read("ScaleHeight", float(DesignHeight)).toFloat());
    m_scale.setMode(bag.read("ScaleMode", TwipsMode).toInt());
}

void ZirbText::writeProperties(PropertyBag& bag) const {
    // Each write passes the same default that readProperties uses; both lists must keep the same
    // names and defaults for a saved control to read back the same.
    bag.write("BackColor", m_backColor, VbSystemColor::WindowBackground);
    bag.write("ForeColor", m_foreColor, VbSystemColor::WindowText);
    bag.write("Font", textFont(), ambientFont());
    bag.write("BorderStyle", borderStyle(), FixedSingle);
    // Written as stored rather than as kind(), so a value outside the kinds survives a save.
    bag.write("lValidation", m_lValidation, Standard);
    bag.write("Text", text(), QString());
    bag.write("MaxLength", maxLength(), 0);
    bag.write("Alignment", alignment(), 0);
    bag.write("ValutaSign", m_valutaSign, Euro);
    bag.write("Locked", locked(), false);
    bag.write("SelText", selText(), QString());
    bag.write("SelStart", selStart(), 0);
    bag.write("SelLength", selLength(), 0);
    bag.write("BackStyle", m_backStyle, false);
    bag.write("ScaleLeft", scaleLeft(), 0.0f);
    bag.write("ScaleTop", scaleTop(), 0.0f);
    bag.write("ScaleWidth", scaleWidth(), float(DesignWidth));
    bag.write("ScaleHeight", scaleHeight(), float(DesignHeight));
    bag.write("ScaleMode", scaleMode(), TwipsMode);
}

// --- members ----------------------------------------------------------------------------------------------

void ZirbText::Refresh() {
    // repaint paints at once rather than scheduling an update.
    TXT()->repaint();
}

void ZirbText::TXT_Click() {
    emit Click();
}

Kind ZirbText::kind() const {
    bool number = false;
    const double value = m_lValidation.toDouble(&number);
    // Matched as a number against each kind but Standard: 3 and "3" give Currency, while 2.5 and
    // "x" give Standard.
    for (const Kind k : {Numbers, Date, Currency})
        if (number && value == double(k))
            return k;
    return Standard;
}

void ZirbText::setBoxColor(QLineEdit* box, QPalette::ColorRole role, OleColor color) {
    // The palette is copied, changed in one role and set back, so the box's other colours stay.
    QPalette p = box->palette();
    p.setColor(role, vbColorToQColor(color));
    box->setPalette(p);
}

void ZirbText::setBackColor(OleColor c) {
    m_backColor = c;
    setBoxColor(TXT(), QPalette::Base, c);
    // BackColor also colours the sign box; ForeColor does not.
    setBoxColor(m_valuta, QPalette::Base, c);
    propertyWritten("BackColor");
}

void ZirbText::setForeColor(OleColor c) {
    m_foreColor = c;
    setBoxColor(TXT(), QPalette::Text, c);
    propertyWritten("ForeColor");
}

QFont ZirbText::textFont() const {
    return TXT()->font();
}

void ZirbText::setTextFont(const QFont& font) {
    TXT()->setFont(font);
    propertyWritten("Font");
}

int ZirbText::borderStyle() const {
    // Reads the frame back as a BorderStyle number.
    return TXT()->hasFrame() ? FixedSingle : 0;
}

void ZirbText::setBorderStyle(int style) {
    // Only 0 and FixedSingle are accepted; any other value raises VB error 380 before anything
    // changes.
    if (style != 0 && style != FixedSingle)
        throw VbError(380, QStringLiteral("Invalid property value"));
    TXT()->setFrame(style == FixedSingle);
    propertyWritten("BorderStyle");
}

void ZirbText::setLValidation(const QVariant& kind) {
    // Stored as given, even when it is outside the kinds; the boxes are not laid out again here.
    m_lValidation = kind;
    propertyWritten("lValidation");
}

void ZirbText::setText(const QString& text) {
    m_txt.setText(text);
    propertyWritten("Text");
}

void ZirbText::setMaxLength(int n) {
    m_txt.setMaxLength(n);
    propertyWritten("MaxLength");
}

int ZirbText::alignment() const {
    // Only the horizontal bits count: right gives 1, centred 2, anything else 0, the same numbers
    // setAlignment takes.
    const Qt::Alignment a = TXT()->alignment() & Qt::AlignHorizontal_Mask;
    return a & Qt::AlignRight ? 1 : a & Qt::AlignHCenter ? 2 : 0;
}

void ZirbText::setAlignment(int a) {
    const Qt::Alignment horizontal = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    // Vertical centring is added in every case, so the text stays centred in the box's height.
    TXT()->setAlignment(horizontal | Qt::AlignVCenter);
    propertyWritten("Alignment");
}

void ZirbText::setValutaSign(const QString& sign) {
    // Only stored; Valuta's text is not changed here.
    m_valutaSign = sign;
    propertyWritten("ValutaSign");
}

bool ZirbText::locked() const {
    return TXT()->isReadOnly();
}

void ZirbText::setLocked(bool on) {
    TXT()->setReadOnly(on);
    propertyWritten("Locked");
}

void ZirbText::setSelText(const QString& t) {
    m_txt.replaceSelection(t);
    propertyWritten("SelText");
}

void ZirbText::setSelStart(int c) {
    m_txt.setSelStart(c);
    propertyWritten("SelStart");
}

void ZirbText::setSelLength(int n) {
    m_txt.setSelLength(n);
    propertyWritten("SelLength");
}

void ZirbText::setBackStyle(bool on) {
    // BackStyle is only stored; nothing is drawn differently here.
    m_backStyle = on;
    propertyWritten("BackStyle");
}

void ZirbText::setScaleLeft(float v) {
    // The scale setters change the scale only and do not lay out the boxes again.
    m_scale.setLeft(v);
    propertyWritten("ScaleLeft");
}

void ZirbText::setScaleTop(float v) {
    m_scale.setTop(v);
    propertyWritten("ScaleTop");
}

void ZirbText::setScaleWidth(float v) {
    m_scale.setWidth(v);
    propertyWritten("ScaleWidth");
}

void ZirbText::setScaleHeight(float v) {
    m_scale.setHeight(v);
    propertyWritten("ScaleHeight");
}

void ZirbText::setScaleMode(int mode) {
    m_scale.setMode(mode);
    propertyWritten("ScaleMode");
}

} // namespace ZirbTextbox

#include "moc_ZirbText.cpp"
