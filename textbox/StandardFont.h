#pragma once

#include "textbox/PropertyPage.h"

#include <QFont>
#include <QMap>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QSpinBox;

namespace ZirbTextbox {

// The host's font page: one of the controls' font properties is chosen by name and given a family, a size
// and its styles. Applying gives every selected control the fonts chosen.
class StandardFont : public PropertyPage {
    Q_OBJECT

public:
    StandardFont(const QStringList& properties, QWidget* parent = nullptr);

    QComboBox* cmbProperty() const { return m_property; }
    QFontComboBox* cmbFont() const { return m_family; }
    QSpinBox* spnSize() const { return m_size; }
    QCheckBox* chkBold() const { return m_bold; }

    void SelectionChanged() override;
    void ApplyChanges() override;

private:
    void showFontOf(const QString& property);
    void fontEdited();

    QComboBox* m_property;
    QFontComboBox* m_family;
    QSpinBox* m_size;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QCheckBox* m_strikeOut;
    QLabel* m_sample;
    QMap<QString, QFont> m_values;
    QStringList m_edited;
    bool m_showing = false;
};

} // namespace ZirbTextbox
