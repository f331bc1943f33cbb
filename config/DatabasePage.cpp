#include "config/DatabasePage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbText.h"

using namespace ConfigControls;

DatabasePage::DatabasePage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblAdresboek", QStringLiteral("Adresboek"), 120, 120, 1800);
    txtAdresboek = text(frame, "txtAdresboek", 2040, 120, 8355, QStringLiteral("*Locked*"));
}
