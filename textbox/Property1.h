#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "textbox/LibraryInstance.h"
#include "textbox/PropertyPage.h"
#endif

class QComboBox;
class QLabel;

namespace ZirbTextbox {

// The settings page of the text box: the kind of input and, for amounts, the currency sign. It reads and
// writes the first selected control only, through its lValidation, ValutaSign, Text and UserControl_Resize.
class Property1 : public PropertyPage {
    Q_OBJECT

public:
    explicit Property1(QWidget* parent = nullptr);

    QLabel* LBL() const { return m_lbl; }
    QComboBox* cmbValidate() const { return m_cmbValidate; }
    QComboBox* ValutaSign() const { return m_valutaSign; }

    void SelectionChanged() override;
    void ApplyChanges() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void cmbValidate_Click();
    void ValutaSign_Click();
    // False when the key is refused.
    bool ValutaSign_KeyPress(int KeyAscii);

    QLabel* m_lbl;
    QComboBox* m_cmbValidate;
    QComboBox* m_valutaSign;
    LibraryInstance m_instance;
};

} // namespace ZirbTextbox
