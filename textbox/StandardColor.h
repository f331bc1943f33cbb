#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "textbox/StandardPage.h"
#endif

class QListWidget;

namespace ZirbTextbox {

// The host's colour page: a colour property of the controls gets a system colour or a colour of the palette.
class StandardColor : public StandardPage {
    Q_OBJECT

public:
    StandardColor(const QStringList& properties, QWidget* parent = nullptr);

    QListWidget* lstColors() const { return m_colors; }

protected:
    void showValue(const QVariant& value) override;

private:
    void colorChosen();

    QListWidget* m_colors;
};

} // namespace ZirbTextbox
