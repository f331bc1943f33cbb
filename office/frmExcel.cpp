#include "office/frmExcel.h"

#include "controls/ZirbButton.h"
#include "core/Forms.h"
#include "core/ListHelpers.h"
#include "core/SelectionWindow.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTreeWidget>

frmExcel::frmExcel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmExcel"));
    setWindowTitle(QStringLiteral("Exporteren naar Excel"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixelsX(4200), twipsToPixelsY(4800));
    auto* heading = new QLabel(QStringLiteral("Velden"), this);
    heading->setObjectName(QStringLiteral("lblVelden"));
    heading->setGeometry(twipsToPixelsX(120), twipsToPixelsY(120), twipsToPixelsX(3960), twipsToPixelsY(255));
    lvFields = new QTreeWidget(this);
    lvFields->setObjectName(QStringLiteral("lvFields"));
    lvFields->setRootIsDecorated(false);
    lvFields->setGeometry(twipsToPixelsX(120), twipsToPixelsY(420), twipsToPixelsX(3960), twipsToPixelsY(3720));
    cmdClose = new ZirbButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setCaption(QStringLiteral("Sluiten"));
    cmdClose->setGeometry(twipsToPixelsX(2280), twipsToPixelsY(4320), twipsToPixelsX(1800), twipsToPixelsY(285));
    connect(cmdClose, &ZirbButton::Click, this, [this] { Forms::unload(this); });
}

void frmExcel::LoadListViews() {
    if (!sSQL_RESULT.isEmpty())
        LoadListViewField(sSQL_RESULT, lvFields);
}

void frmExcel::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    if (event->isAccepted())
        SelectionWindow::showAgain();
}
