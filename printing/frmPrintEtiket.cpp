#include "printing/frmPrintEtiket.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "core/ByName.h"
#include "core/Forms.h"
#include "core/SelectionWindow.h"
#include "core/WindowHelpers.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbText.h"

#include <QLabel>

frmPrintEtiket::frmPrintEtiket(QWidget* parent) : SelectionSourceDialog(parent) {
    setObjectName(QStringLiteral("frmPrintEtiket"));
    if (FormLoaded(QStringLiteral("frmAdres")))
        lAdresID = Vb::CLng(ByName::get(Forms::find(QStringLiteral("frmAdres")), "ID").toDouble());
    setWindowTitle(QStringLiteral("Etiketten afdrukken"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixelsX(5400), twipsToPixelsY(1560));
    cmbBron = new ZirbDrop(this);
    cmbBron->setObjectName(QStringLiteral("cmbBron"));
    cmbBron->setGeometry(twipsToPixelsX(120), twipsToPixelsY(120), twipsToPixelsX(3240), twipsToPixelsY(285));
    lblAantal = new QLabel(this);
    lblAantal->setObjectName(QStringLiteral("lblAantal"));
    lblAantal->setGeometry(twipsToPixelsX(120), twipsToPixelsY(540), twipsToPixelsX(5160), twipsToPixelsY(255));
    cmdClose = new ZirbButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setCaption(QStringLiteral("Sluiten"));
    cmdClose->setGeometry(twipsToPixelsX(3480), twipsToPixelsY(1080), twipsToPixelsX(1800), twipsToPixelsY(285));
    connect(cmdClose, &ZirbButton::Click, this, [this] { Forms::unload(this); });

    if (takeSelection({cmbBron}))
        lblAantal->setText(QStringLiteral("Aantal etiketten: ") + QString::number(SelectionWindow::resultCount()));
}
