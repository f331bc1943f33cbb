#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "textbox/PropertyPage.h"

#include <QVariantMap>
#endif

class QComboBox;

namespace ZirbTextbox {

// A standard page of the host: the author picks one of the named properties of the controls and gives it a
// value. The page shows the first selected control's values; applying gives every selected control the
// values the author edited.
class StandardPage : public PropertyPage {
    Q_OBJECT

public:
    QComboBox* cmbProperty() const { return m_property; }

    void SelectionChanged() override;
    void ApplyChanges() override;

protected:
    StandardPage(const QString& caption, const QStringList& properties, QWidget* parent);

    // The page's editors show this value of the chosen property.
    virtual void showValue(const QVariant& value) = 0;
    QVariant value() const;
    // The author gave the chosen property a value.
    void edited(const QVariant& value);

private:
    void showValueOf(const QString& property);

    QComboBox* m_property;
    QVariantMap m_values;
    QStringList m_edited;
};

} // namespace ZirbTextbox
