/*
 * Both helpers place their control through the framework's placement calls and then give it the
 * designer's bold font. whiteLabel also turns the label's text white.
 */
#include "printing/LabelWindowControls.h"

#include "controls/ZirbButton.h"
#include "framework/WindowControls.h"

#include <QLabel>

namespace LabelWindowControls {

QLabel* whiteLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    QLabel* label = placeLabel(QLatin1String(name), caption, place, parent);
    label->setFont(designFont(true));
    // The palette is copied, changed and set back, so that only WindowText changes and every other
    // role keeps its value.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

ZirbButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    ZirbButton* b = placeButton(QLatin1String(name), caption, place, parent);
    b->setCaptionFont(designFont(true));
    return b;
}

} // namespace LabelWindowControls
