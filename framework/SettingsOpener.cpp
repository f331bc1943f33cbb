/*
 * Asks a loaded address card about its typing first, since the dialog closes it as it loads; a
 * kept answer, or a dialog that fails to load, opens nothing.
 */
#include "framework/SettingsOpener.h"

#include "framework/Forms.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowNames.h"

#include <QWidget>

void openSettings(QWidget* owner, const QString& page) {
    if (auto* card = Forms::loadedAs<AddressCardWindow>(); card && !card->mayLeaveTyping())
        return;
    QWidget* config = Forms::load(WindowName::frmConfig);
    if (!config)
        return;
    if (!page.isEmpty())
        if (auto* settings = Forms::handover<SettingsWindow>(config))
            settings->selectPage(page);
    Forms::show(config, Forms::Modality::Modal, owner);
}
