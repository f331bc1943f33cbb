/*
 * Builds the address-list pane's labels and buttons, each named and placed in pixels through
 * `named`, and moves or resizes existing controls by amounts given in twips. `place` sets the left
 * edge and width from twips and keeps the top and height. `shiftLeft` always measures from the
 * position the control had the first time it was shifted.
 */
#include "mainwindow/PaneControls.h"

#include "controls/ZirbButton.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QVariant>

namespace PaneControls {

QLabel* label(QWidget* pane, const char* name, const QString& caption, const QRect& place) {
    auto* l = named(new QLabel(caption, pane), name, place);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

ZirbButton* button(QWidget* pane, const char* name, const QString& caption, const QRect& place) {
    auto* b = named(new ZirbButton(pane), name, place);
    // The font is set on the caption before the caption text.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    b->setCaptionFont(font);
    b->setCaption(caption);
    b->setBtnType(ZirbControls::TextOnly);
    return b;
}

ZirbButton* imageButton(QWidget* pane, const char* name, MenuIcons::ListButton picture, const QString& tip,
                        const QRect& place) {
    auto* b = named(new ZirbButton(pane), name, place);
    b->setIcon(MenuIcons::listButton(picture));
    b->setBtnType(ZirbControls::ImageOnly);
    b->setToolTip(tip);
    return b;
}

void place(QWidget* widget, int left, int width) {
    // Only x and width come from twips; y and height keep their current pixel values.
    widget->setGeometry(twipsToPixelsX(left), widget->y(), twipsToPixelsX(width), widget->height());
}

void shiftLeft(QWidget* widget, int twips) {
    // The first call stores the control's current x as "designLeft". Later calls start from that
    // stored value, so shifts do not add up. For example, if 150 twips come to 10 pixels, a
    // control designed at x 100 lands at 90 on every call with 150, not at 80 on the second.
    QVariant design = widget->property("designLeft");
    if (!design.isValid()) {
        design = widget->x();
        widget->setProperty("designLeft", design);
    }
    widget->move(design.toInt() - twipsToPixelsX(twips), widget->y());
}

} // namespace PaneControls
