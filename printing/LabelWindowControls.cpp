#include "printing/LabelWindowControls.h"

#include "controls/ZirbButton.h"

#include <QLabel>

namespace LabelWindowControls {

QFont designFont(bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

QLabel* whiteLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(designFont(true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setGeometry(place);
    return label;
}

ZirbButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* b = new ZirbButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setCaption(caption);
    b->setCaptionFont(designFont(true));
    b->setGeometry(place);
    return b;
}

} // namespace LabelWindowControls
