#include "records/frmAdres.h"

#include "controls/ZirbText.h"
#include "framework/clsForm.h"
#include "framework/clsNavigation.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QLabel>

namespace {
QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

struct Input {
    int index;
    const char* caption;
    const char* field;
    int top;
};
constexpr Input kInputs[] = {
    {1, "Voornaam", "Voornaam", 240},  {5, "Achternaam", "Achternaam", 600}, {6, "Adres", "Postadres", 1080},
    {7, "Postcode", "Postcode", 1440}, {8, "Plaats", "Plaats", 1800},        {9, "Land", "Land", 2160},
    {2, "Email", "Email", 2640},
};
} // namespace

frmAdres::frmAdres(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Adres"));
    resize(twipsToPixelsX(6360), twipsToPixelsY(3360));
    for (const Input& input : kInputs) {
        auto* label = new QLabel(QString::fromUtf8(input.caption), this);
        label->setObjectName(QStringLiteral("LBL"));
        label->setGeometry(twipsRect(240, input.top + 30, 1440, 255));
        auto* box = new ZirbText(this);
        box->setObjectName(QStringLiteral("TextInput"));
        box->setProperty("Index", input.index);
        box->setProperty("Tag", QLatin1Char('|') + QLatin1String(input.field) + QLatin1Char('|'));
        box->setBorderStyle(1);
        box->setGeometry(twipsRect(1800, input.top, 4200, 300));
        if (TextInput.size() <= input.index)
            TextInput.resize(input.index + 1);
        TextInput[input.index] = box;
    }
    // The framework object first: the navigator hears the window's keys through it.
    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, false, false, true);
    oNav = std::make_unique<clsNavigation>();
}

frmAdres::~frmAdres() = default;

QObject* frmAdres::nav() const {
    return oNav.get();
}

void frmAdres::LoadAdres() {
    if (oNav)
        oNav->SetNavigation(this, QStringLiteral("SELECT * FROM tblAdres where adresId=") + QString::number(qint64(ID)),
                            QStringLiteral("AdresID"), false, true, false);
}

void frmAdres::cmdPrintLabel_Click() {
    // The DYMO label comes with the label printing.
}

void frmAdres::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        oNav.reset();
        oForm.reset();
    }
}
