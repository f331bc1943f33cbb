/*
 * Keeps, for a standard page, the values of its named properties as read from the first selected
 * control, and the names the author has edited. The property list decides which held value the
 * subclass shows. Edits go into the held values and are written, name by name, to every selected
 * control when the host applies. A new selection drops edits that were not yet applied.
 */
#include "textbox/StandardPage.h"

#include <QComboBox>

namespace ZirbTextbox {

StandardPage::StandardPage(const QString& caption, const QStringList& properties, QWidget* parent)
    : PropertyPage(caption, parent), m_property(new QComboBox(this)) {
    m_property->setObjectName(QStringLiteral("cmbProperty"));
    m_property->addItems(properties);
    // Switching the property only shows its held value; it records nothing.
    connect(m_property, &QComboBox::currentTextChanged, this, &StandardPage::showValueOf);
}

void StandardPage::SelectionChanged() {
    m_values.clear();
    m_edited.clear();
    const QList<QObject*> selected = SelectedControls();
    if (selected.isEmpty())
        return;
    for (int i = 0; i < m_property->count(); ++i) {
        const QString name = m_property->itemText(i);
        // Names reach QObject::property as Latin-1. A name the control lacks reads as an invalid
        // QVariant but still gets an entry.
        m_values.insert(name, selected.first()->property(name.toLatin1().constData()));
    }
    showValueOf(m_property->currentText());
}

void StandardPage::ApplyChanges() {
    for (QObject* control : SelectedControls())
        for (const QString& name : m_edited)
            control->setProperty(name.toLatin1().constData(), m_values.value(name));
    // Cleared so that a later apply writes only newer edits.
    m_edited.clear();
}

QVariant StandardPage::value() const {
    return m_values.value(m_property->currentText());
}

void StandardPage::edited(const QVariant& value) {
    const QString property = m_property->currentText();
    // Edits are ignored when no property is chosen, or before a selection has filled m_values.
    if (property.isEmpty() || !m_values.contains(property))
        return;
    m_values.insert(property, value);
    // Each name is listed once however often it is edited; the value stored under it is the
    // latest.
    if (!m_edited.contains(property))
        m_edited.append(property);
    setChanged(true);
}

void StandardPage::showValueOf(const QString& property) {
    if (m_values.contains(property))
        showValue(m_values.value(property));
}

} // namespace ZirbTextbox

#include "moc_StandardPage.cpp"
