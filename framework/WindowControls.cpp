#include "framework/WindowControls.h"

#include "controls/ZirbButton.h"

#include <QLabel>

QLabel* placeLabel(const QString& name, const QString& caption, const QRect& place, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    return l;
}

ZirbButton* placeButton(const QString& name, const QString& caption, const QRect& place, QWidget* parent) {
    auto* b = new ZirbButton(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setGeometry(place);
    return b;
}
