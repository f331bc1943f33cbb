#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "textbox/StandardPage.h"
#endif

class QCheckBox;
class QFontComboBox;
class QLabel;
class QSpinBox;

namespace ZirbTextbox {

// The host's font page: a font property of the controls gets a family, a size and its styles.
class StandardFont : public StandardPage {
    Q_OBJECT

public:
    StandardFont(const QStringList& properties, QWidget* parent = nullptr);

    QFontComboBox* cmbFont() const { return m_family; }
    QSpinBox* spnSize() const { return m_size; }
    QCheckBox* chkBold() const { return m_bold; }

protected:
    void showValue(const QVariant& value) override;

private:
    void fontEdited();

    QFontComboBox* m_family;
    QSpinBox* m_size;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QCheckBox* m_strikeOut;
    QLabel* m_sample;
    bool m_showing = false;
};

} // namespace ZirbTextbox
