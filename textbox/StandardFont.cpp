/*
 * Builds the font page: a family list, a size of 1 to 72 points, four style boxes and a sample
 * label. showValue copies a font into these editors with m_showing set. Every editor's change
 * signal leads to fontEdited, which ignores them while that flag is set. An edit by the author
 * starts from the property's held font and takes over from the editors what differs. It then hands
 * the result to StandardPage::edited, which records it for the chosen property.
 */
#include "textbox/StandardFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace ZirbTextbox {

StandardFont::StandardFont(const QStringList& properties, QWidget* parent)
    : StandardPage(QStringLiteral("Lettertype"), properties, parent), m_family(new QFontComboBox(this)),
      m_size(new QSpinBox(this)), m_bold(new QCheckBox(QStringLiteral("Vet"), this)),
      m_italic(new QCheckBox(QStringLiteral("Cursief"), this)),
      m_underline(new QCheckBox(QStringLiteral("Onderstreept"), this)),
      m_strikeOut(new QCheckBox(QStringLiteral("Doorgehaald"), this)),
      m_sample(new QLabel(QStringLiteral("AaBbYyZz"), this)) {
    setObjectName(QStringLiteral("StandardFont"));
    m_family->setObjectName(QStringLiteral("cmbFont"));
    m_size->setObjectName(QStringLiteral("spnSize"));
    // The spin box keeps its value within this range, so a font of 100 points shows as 72.
    m_size->setRange(1, 72);
    m_bold->setObjectName(QStringLiteral("chkBold"));
    m_sample->setMinimumHeight(40);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Eigenschap:"), cmbProperty());
    layout->addRow(QStringLiteral("Lettertype:"), m_family);
    layout->addRow(QStringLiteral("Grootte:"), m_size);
    layout->addRow(QString(), m_bold);
    layout->addRow(QString(), m_italic);
    layout->addRow(QString(), m_underline);
    layout->addRow(QString(), m_strikeOut);
    layout->addRow(QStringLiteral("Voorbeeld:"), m_sample);
    connect(m_family, &QFontComboBox::currentFontChanged, this, &StandardFont::fontEdited);
    connect(m_size, &QSpinBox::valueChanged, this, &StandardFont::fontEdited);
    for (QCheckBox* style : {m_bold, m_italic, m_underline, m_strikeOut})
        connect(style, &QCheckBox::toggled, this, &StandardFont::fontEdited);
}

void StandardFont::showValue(const QVariant& value) {
    const QFont font = value.value<QFont>();
    // Without this flag each setter below would reach fontEdited through its change signal and
    // record the shown font as an edit.
    m_showing = true;
    m_family->setCurrentFont(font);
    // The spin box holds whole points, so 8.25 shows as 8.
    m_size->setValue(qRound(font.pointSizeF()));
    m_bold->setChecked(font.bold());
    m_italic->setChecked(font.italic());
    m_underline->setChecked(font.underline());
    m_strikeOut->setChecked(font.strikeOut());
    m_sample->setFont(font);
    m_showing = false;
}

void StandardFont::fontEdited() {
    if (m_showing)
        return;
    // Starting from the held font keeps every attribute that has no editor on this page.
    QFont font = value().value<QFont>();
    // Only what the author touched changes: a size of 8.25 points stays unless the size was edited.
    if (m_family->currentFont().family() != font.family())
        font.setFamily(m_family->currentFont().family());
    if (m_size->value() != qRound(font.pointSizeF()))
        font.setPointSize(m_size->value());
    // The four styles are copied whatever their state, as each check box holds exactly one flag of
    // the font.
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeOut->isChecked());
    // The sample shows the new font before edited records it.
    m_sample->setFont(font);
    edited(font);
}

} // namespace ZirbTextbox

#include "moc_StandardFont.cpp"
