#include "config/ExtraFieldsPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbDrop.h"

using namespace ConfigControls;

ExtraFieldsPage::ExtraFieldsPage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblVeldtype", QStringLiteral("Veldtype"), 120, 525, 1800);
    cmbVeldtype = drop(frame, "cmbVeldtype", 2040, 525, 2400, QStringLiteral("*Verplicht*"));
}

void ExtraFieldsPage::LoadExtraVelden() {}
