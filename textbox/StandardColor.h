#pragma once

#include "platform/ui/VbColor.h"
#include "textbox/PropertyPage.h"

#include <QMap>

class QComboBox;
class QListWidget;

namespace ZirbTextbox {

// The host's colour page: one of the controls' colour properties is chosen by name and given a system colour
// or a colour of the palette. Applying gives every selected control the colours chosen.
class StandardColor : public PropertyPage {
    Q_OBJECT

public:
    StandardColor(const QStringList& properties, QWidget* parent = nullptr);

    QComboBox* cmbProperty() const { return m_property; }
    QListWidget* lstColors() const { return m_colors; }

    void SelectionChanged() override;
    void ApplyChanges() override;

private:
    void showColorOf(const QString& property);
    void colorChosen();

    QComboBox* m_property;
    QListWidget* m_colors;
    QMap<QString, OleColor> m_values;
    QStringList m_edited;
};

} // namespace ZirbTextbox
