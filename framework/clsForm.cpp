#include "framework/clsForm.h"

#include "core/Forms.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/mdlText.h"
#include "platform/ui/Twips.h"

#include <QStringList>
#include <QWidget>

void clsForm::SetForm(QWidget* window, bool bRounded, bool bResize, bool bGradient, bool r_bSaveWindowState) {
    Q_UNUSED(bRounded)
    Q_UNUSED(bGradient)
    if (!window)
        return;
    m_window = window;
    if (QWidget* main = Forms::find(QStringLiteral("mdiMain")); main && main != window)
        window->setWindowIcon(main->windowIcon());
    if (bResize) {
        m_designSizes.clear();
        for (QWidget* control : window->findChildren<QWidget*>())
            m_designSizes.insert(control->objectName(), control->geometry());
    } else if (r_bSaveWindowState) {
        restorePlacement(window);
    }
    TranslateForm(window);
    if (window->property("HelpContextID").toInt() == 0)
        window->setProperty("HelpContextID", 10);
}

// The placement is kept as Left|Top|Height|Width in twips.
void clsForm::restorePlacement(QWidget* window) {
    const QStringList parts = ReadSetting(SettingKeys::WindowState(window->objectName())).split(QLatin1Char('|'));
    if (parts.size() != 4)
        return;
    if (const std::optional<QRect> placement =
            placementInPixels(parts[0].toDouble(), parts[1].toDouble(), parts[3].toDouble(), parts[2].toDouble()))
        window->setGeometry(*placement);
}
