#include "office/frmWord.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "core/Forms.h"
#include "platform/ui/Twips.h"

#include <QLabel>

frmWord::frmWord(QWidget* parent) : SelectionSourceDialog(parent) {
    setObjectName(QStringLiteral("frmWord"));
    setWindowTitle(QStringLiteral("Wordkoppeling"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixelsX(5400), twipsToPixelsY(1560));
    lblWatAfdrukken = new QLabel(QStringLiteral("Wat afdrukken"), this);
    lblWatAfdrukken->setObjectName(QStringLiteral("lblWatAfdrukken"));
    lblWatAfdrukken->setGeometry(twipsToPixelsX(120), twipsToPixelsY(150), twipsToPixelsX(1800), twipsToPixelsY(255));
    cmbBron = new ZirbDrop(this);
    cmbBron->setObjectName(QStringLiteral("cmbBron"));
    cmbBron->setGeometry(twipsToPixelsX(2040), twipsToPixelsY(120), twipsToPixelsX(3240), twipsToPixelsY(285));
    cmdClose = new ZirbButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setCaption(QStringLiteral("Sluiten"));
    cmdClose->setGeometry(twipsToPixelsX(3480), twipsToPixelsY(1080), twipsToPixelsX(1800), twipsToPixelsY(285));
    connect(cmdClose, &ZirbButton::Click, this, [this] { Forms::unload(this); });

    takeSelection({lblWatAfdrukken, cmbBron});
}
