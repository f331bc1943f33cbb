/*
 * Builds the colour page: a list of named colours, six system colours and then a fixed palette,
 * each shown with a small swatch and carrying its OLE colour value under Qt::UserRole. Showing a
 * property's value selects the row whose value matches it. Clicking a row hands that row's value
 * to StandardPage::edited, which records it for the property chosen in cmbProperty. The list of
 * properties comes from StandardPage.
 */
#include "textbox/StandardColor.h"

#include "platform/ui/VbColor.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace ZirbTextbox {

namespace {
// One row of the list: its shown name and the value that is stored as the colour.
struct NamedColor {
    const char* name;
    OleColor value;
};

// The order here is the row order of lstColors; a shown value that equals no entry leaves no row
// selected.
constexpr NamedColor Colors[] = {
    {"Venster", VbSystemColor::WindowBackground},
    {"Venstertekst", VbSystemColor::WindowText},
    {"Knopvlak", VbSystemColor::ButtonFace},
    {"Knoptekst", VbSystemColor::ButtonText},
    {"Markering", VbSystemColor::Highlight},
    {"Infoachtergrond", VbSystemColor::InfoBackground},
    {"Wit", vbRgb(255, 255, 255)},
    {"Zwart", vbRgb(0, 0, 0)},
    {"Grijs", vbRgb(128, 128, 128)},
    {"Lichtgrijs", vbRgb(192, 192, 192)},
    {"Rood", vbRgb(255, 0, 0)},
    {"Donkerrood", vbRgb(128, 0, 0)},
    {"Geel", vbRgb(255, 255, 0)},
    {"Lichtgeel", vbRgb(253, 254, 211)},
    {"Groen", vbRgb(0, 128, 0)},
    {"Lichtgroen", vbRgb(204, 255, 204)},
    {"Blauw", vbRgb(0, 0, 255)},
    {"Donkerblauw", vbRgb(0, 0, 128)},
    {"Lichtblauw", vbRgb(209, 227, 251)},
};

// A 16 by 12 pixel icon filled with the colour and framed in black. The rectangle is shrunk by one
// pixel on the right and bottom, because a one-pixel pen draws one pixel past the rectangle's
// size.
QIcon swatch(OleColor color) {
    QPixmap picture(16, 12);
    picture.fill(vbColorToQColor(color));
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return QIcon(picture);
}
} // namespace

StandardColor::StandardColor(const QStringList& properties, QWidget* parent)
    : StandardPage(QStringLiteral("Kleur"), properties, parent), m_colors(new QListWidget(this)) {
    setObjectName(QStringLiteral("StandardColor"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Eigenschap:"), this));
    layout->addWidget(cmbProperty());
    layout->addWidget(new QLabel(QStringLiteral("Kleur:"), this));
    m_colors->setObjectName(QStringLiteral("lstColors"));
    for (const NamedColor& c : Colors) {
        auto* item = new QListWidgetItem(swatch(c.value), QString::fromUtf8(c.name), m_colors);
        item->setData(Qt::UserRole, c.value);
    }
    layout->addWidget(m_colors);
    connect(m_colors, &QListWidget::itemClicked, this, &StandardColor::colorChosen);
}

void StandardColor::showValue(const QVariant& value) {
    // Clearing first means that a value with no matching row shows no selection; values are
    // compared as unsigned integers.
    m_colors->clearSelection();
    for (int i = 0; i < m_colors->count(); ++i)
        if (m_colors->item(i)->data(Qt::UserRole).toUInt() == value.toUInt())
            m_colors->setCurrentRow(i);
}

void StandardColor::colorChosen() {
    // itemClicked is emitted only for a click by the user, so setCurrentRow in showValue never
    // counts as an edit; the clicked item has become the current one.
    if (m_colors->currentItem())
        edited(m_colors->currentItem()->data(Qt::UserRole).toUInt());
}

} // namespace ZirbTextbox

#include "moc_StandardColor.cpp"
