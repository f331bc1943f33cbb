#include "config/ExtraFieldsPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbDrop.h"
#include "platform/ui/Twips.h"

using namespace ConfigControls;

ExtraFieldsPage::ExtraFieldsPage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblVeldtype", QStringLiteral("Veldtype"), 120, 525, 1800);
    cmbVeldtype = new ZirbDrop(frame);
    cmbVeldtype->setObjectName(QStringLiteral("cmbVeldtype"));
    cmbVeldtype->setProperty("Tag", QStringLiteral("*Verplicht*"));
    cmbVeldtype->setGeometry(twipsRectToPixels(2040, 525, 2400, kRowHeight));
}

void ExtraFieldsPage::LoadExtraVelden() {}
