/*
 * Makes the controls the cards place by name: each function creates one child of the given parent,
 * sets its object name and its geometry, and the inputs also carry their tag as the dynamic "Tag"
 * property, where the navigator reads it. imageButton builds on button with an empty caption and
 * then changes it to show the picture only.
 */
#include "records/CardControls.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "framework/WindowControls.h"

#include <QPlainTextEdit>

namespace CardControls {
ZirbButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& place, const QString& tip) {
    ZirbButton* b = placeButton(QLatin1String(name), caption, place, parent);
    b->setBtnType(ZirbControls::TextOnly);
    // An empty tip leaves the button's tool tip as it was.
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

ZirbButton* imageButton(QWidget* parent, const char* name, CardIcons::Picture picture, const QRect& place,
                        const QString& tip) {
    // Built as a caption button first so that it gets the same name, place and tip; the ImageOnly
    // type set below overrides TextOnly.
    ZirbButton* b = button(parent, name, QString(), place, tip);
    b->setIcon(CardIcons::picture(picture));
    b->setBtnType(ZirbControls::ImageOnly);
    return b;
}

ZirbText* input(QWidget* parent, const char* name, const QString& tag, const QRect& place) {
    auto* box = new ZirbText(parent);
    box->setObjectName(QLatin1String(name));
    box->setProperty("Tag", tag);
    box->setGeometry(place);
    return box;
}

QPlainTextEdit* memo(QWidget* parent, const char* name, const QString& tag, const QRect& place) {
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(QLatin1String(name));
    text->setProperty("Tag", tag);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setGeometry(place);
    return text;
}
} // namespace CardControls
