/*
 * Applies the configured colours and font to a window and its controls. currentTheme gathers them
 * from g_clsConfig, g_lBackColor2 and the main connection into a Theme. formatForm colours the
 * window first and then passes each control from controlsInOrder to formatControl. formatControl
 * sets what the control's ControlKind needs, then the tag colours, then ClipControls and the font.
 * Because the tag colours come after the kind's own colours, they override them.
 */
#include "framework/ControlFormatting.h"

#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "platform/db/Connection.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlKind.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/ControlTag.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QFont>
#include <QFrame>
#include <QLineEdit>

namespace ControlFormatting {
namespace {
using ControlProperty::setDeclared;

QVariant color(OleColor c) {
    // Colours are passed to the property setters as a QVariant holding the OleColor.
    return QVariant::fromValue(c);
}

// The grid's fixed cells take the theme's font name.
void fixedFontName(QObject* grid, const Theme& t) {
    // Only the font family changes; the size and weight of the fixed cells are kept.
    if (t.font.isEmpty() || !ControlProperty::declares(grid, "FontFixed"))
        return;
    QFont font = grid->property("FontFixed").value<QFont>();
    font.setFamily(t.font);
    setDeclared(grid, "FontFixed", font);
}

void formatPager(QWidget* pager, const Theme& t) {
    // The pager exposes its grid through the property g_MSHFlexGrid. A pager without one gets only
    // its stripe colour.
    if (auto* grid = pager->property("g_MSHFlexGrid").value<QObject*>()) {
        setDeclared(grid, "BackColorBkg", color(White));
        fixedFontName(grid, t);
        setDeclared(grid, "BackColor", color(t.backColor2));
        setDeclared(grid, "GridLines", 0);
        setDeclared(grid, "BorderStyle", 0);
        setDeclared(grid, "BackColorFixed", color(t.backColor1));
        // Stripes use backColor1 and the grid's cells use backColor2.
        setDeclared(pager, "StripeColor", color(t.backColor1));
        // The column-width settings name their section after this tag.
        grid->setProperty("Tag", pager->objectName());
    } else {
        setDeclared(pager, "StripeColor", color(t.backColor1));
    }
    // The pager gets the connection only when the main connection gave one.
    if (t.connection)
        setDeclared(pager, "CNN", QVariant::fromValue(t.connection));
}

void formatButton(QWidget* button, const Theme& t) {
    // The gradient runs from backColor1 to white; hover and pressed states are light grey, and the
    // caption is blue.
    setDeclared(button, "BorderVisible", false);
    setDeclared(button, "GRADIENT_COLOR1", color(t.backColor1));
    setDeclared(button, "GRADIENT_COLOR2", color(White));
    setDeclared(button, "bgColor", color(t.backColor2));
    setDeclared(button, "BorderColor", color(t.backColor1));
    setDeclared(button, "DownColor", color(LightGrey));
    setDeclared(button, "DownBorderColor", color(LightGrey));
    setDeclared(button, "OverColor", color(LightGrey));
    setDeclared(button, "CaptionForeColor", color(ButtonCaptionBlue));
}

void formatDrop(QWidget* drop, const ControlTag& tag, const Theme& t) {
    setDeclared(drop, "HugeAmountOfRecords", false);
    setDeclared(drop, "AutoSort", true);
    setDeclared(drop, "Dropdownlist", true);
    ControlProperty::setBackColor(drop, White);
    setDeclared(drop, "Seperator", QStringLiteral(";"));
    const bool connected = !t.connectionString.isEmpty();
    // A list query from the tag replaces g_sSQL_Search. The connection string is set only when
    // there is one.
    if (const std::optional<QString> query = tag.listQuery()) {
        setDeclared(drop, "g_sSQL_Search", *query);
        if (connected)
            setDeclared(drop, "g_sConnection", t.connectionString);
    }
    // Also a query from design time or from earlier code.
    if (connected && !drop->property("g_sSQL_Search").toString().isEmpty())
        setDeclared(drop, "g_sConnection", t.connectionString);
}

// No border: a text box shows flat on its background.
void flat(QWidget* box) {
    // Tried in this order: a declared BorderStyle set to 0, a QLineEdit's frame turned off, a
    // QFrame's shape set to NoFrame. Any other control keeps its border.
    if (ControlProperty::declares(box, "BorderStyle"))
        setDeclared(box, "BorderStyle", 0);
    else if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->setFrame(false);
    else if (auto* frame = qobject_cast<QFrame*>(box))
        frame->setFrameShape(QFrame::NoFrame);
}

// Labels are bold exactly when the configured font is not. Without a font name nothing of the font is set.
void formatFont(QWidget* control, ControlKind kind, const Theme& t) {
    if (t.font.isEmpty())
        return;
    // The size is set only when it is above 0. Bold is inverted for labels: with fontBold true,
    // labels are normal weight and all other controls are bold.
    const auto themed = [&](QFont font) {
        font.setFamily(t.font);
        if (t.fontSize > 0)
            font.setPointSizeF(t.fontSize);
        font.setBold(kind == ControlKind::Label ? !t.fontBold : t.fontBold);
        font.setItalic(t.fontItalic);
        return font;
    };
    // A control that declares its own Font property gets the font there, instead of through
    // QWidget::setFont.
    if (ControlProperty::declares(control, "Font")) {
        setDeclared(control, "Font", themed(control->property("Font").value<QFont>()));
        return;
    }
    // Library controls without a font of their own, lines and shapes have none to set.
    if (isLibraryControl(control) || kind == ControlKind::Line || kind == ControlKind::Shape)
        return;
    control->setFont(themed(control->font()));
}

void formatControl(QWidget* form, QWidget* control, const Theme& t) {
    const ControlKind kind = controlKind(control);
    const ControlTag tag = ControlTag::of(control);
    switch (kind) {
    case ControlKind::Label:
        // Labels are drawn without filling their background.
        ControlProperty::setForeColor(control, t.text);
        control->setAutoFillBackground(false); // transparent: the window's background shows
        break;
    case ControlKind::VScrollBar:
        control->setFocusPolicy(Qt::NoFocus);
        break;
    case ControlKind::MSHFlexGrid:
        setDeclared(control, "BackColorBkg", color(White));
        fixedFontName(control, t);
        break;
    case ControlKind::ZirbFlexPager:
        formatPager(control, t);
        break;
    case ControlKind::Frame:
    case ControlKind::PictureBox:
        // A Frame or PictureBox takes its parent's background colour; one without a parent keeps
        // its own.
        if (QWidget* container = control->parentWidget())
            ControlProperty::setBackColor(control, ControlProperty::backColor(container));
        break;
    case ControlKind::Line:
    case ControlKind::Shape:
        setDeclared(control, "BorderColor", color(t.text));
        break;
    case ControlKind::ZirbButton:
        formatButton(control, t);
        break;
    case ControlKind::ListView:
        // A ListView with checkboxes takes backColor1; any other ListView is white.
        ControlProperty::setBackColor(control, control->property("Checkboxes").toBool() ? t.backColor1 : White);
        break;
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        // The window's colour, also inside a frame; the box alone, as a label beside it carries the text.
        ControlProperty::setBackColor(control, ControlProperty::backColor(form));
        if (auto* box = qobject_cast<QAbstractButton*>(control))
            box->setText(QString());
        // 200 twips, yet never narrower than the style draws the box or circle: a narrower one is cut at the right.
        control->resize(qMax(twipsToPixelsX(200), control->sizeHint().width()), control->height());
        break;
    case ControlKind::TextBox:
    case ControlKind::ZirbText:
    case ControlKind::RichTextBox:
        flat(control);
        break;
    case ControlKind::ZirbDrop:
        formatDrop(control, tag, t);
        break;
    default:
        break;
    }
    // Locked is applied after Verplicht, so a locked required field shows the read-only colour
    // rather than yellow.
    if (tag.has(ControlTag::Verplicht))
        ControlProperty::setBackColor(control, RequiredYellow);
    if (tag.has(ControlTag::Locked)) {
        ControlProperty::setLocked(control, true);
        ControlProperty::setBackColor(control, t.readOnly);
    }
    setDeclared(control, "ClipControls", false);
    // The font comes last, after every colour and size step.
    formatFont(control, kind, t);
}
} // namespace

Theme currentTheme() {
    Theme t;
    // Without a config object the Theme's defaults stay in place. The read-only colour is still
    // taken from g_lBackColor2.
    if (g_clsConfig) {
        t.backColor1 = OleColor(g_clsConfig->lBackColor);
        t.backColor2 = OleColor(g_clsConfig->lBackColor2);
        t.text = OleColor(g_clsConfig->lForeColor);
        t.font = g_clsConfig->sFont;
        t.fontSize = g_clsConfig->dblFontSize;
        t.fontBold = g_clsConfig->bFontBold;
        t.fontItalic = g_clsConfig->bFontItalic;
    }
    t.readOnly = OleColor(g_lBackColor2);
    if (g_clsConnection) {
        // The connection pointer may be null even when the object exists; formatPager then passes
        // none on.
        t.connection = g_clsConnection->Connection();
        t.connectionString = g_clsConnection->ConnectionString;
    }
    return t;
}

void formatForm(QWidget* form, const Theme& theme) {
    // A null window is left as it is.
    if (!form)
        return;
    // The window is coloured before its controls, so checkboxes and frames placed directly on it
    // read the new colour.
    ControlProperty::setBackColor(form, theme.backColor1);
    for (QWidget* control : controlsInOrder(form))
        formatControl(form, control, theme);
}

} // namespace ControlFormatting
