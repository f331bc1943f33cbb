#include "records/frmContact.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "framework/clsNavigation.h"
#include "platform/db/RecordSet.h"
#include "platform/os/Clock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbText.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {
const QString kSource = QStringLiteral("frmContact");
// ADO's number for a failure reported by the data provider.
constexpr long kProviderError = -2147467259;
constexpr int kButtonTop = 3600;
} // namespace

frmContact::frmContact(QWidget* parent) : ChildCard(QStringLiteral("ContactZirbFlexPager"), parent) {
    setObjectName(kSource);
    buildControls();
    Form_Load();
    connect(oNav.get(), &clsNavigation::RecordsLoaded, this, &frmContact::oNav_RecordsLoaded);
    connect(oNav.get(), &clsNavigation::VoorOpslaanRecord, this, &frmContact::oNav_VoorOpslaanRecord);
    connect(oNav.get(), &clsNavigation::RecordOpgeslagen, this, &frmContact::oNav_RecordOpgeslagen);
    connect(oNav.get(), &clsNavigation::RecordVerwijderd, this, &frmContact::oNav_RecordVerwijderd);
}

frmContact::~frmContact() = default;

void frmContact::buildControls() {
    setWindowTitle(QStringLiteral("Contact"));
    setFixedDesignSize(6780, 4290);

    auto* datumLabel = new QLabel(QStringLiteral("Datum"), this);
    datumLabel->setObjectName(QStringLiteral("lblDatum"));
    datumLabel->setGeometry(twipsRectToPixels(240, 270, 1560, 255));
    Datum = new ZirbText(this);
    Datum->setObjectName(QStringLiteral("Datum"));
    Datum->setProperty("Tag", QStringLiteral("|Datum|"));
    Datum->setMask(ZirbControls::zmDateMask);
    Datum->setGeometry(twipsRectToPixels(1920, 240, 1500, 300));
    useFocusColours(Datum);

    auto* contactLabel = new QLabel(QStringLiteral("Omschrijving contact"), this);
    contactLabel->setObjectName(QStringLiteral("lblContact"));
    contactLabel->setGeometry(twipsRectToPixels(240, 690, 3000, 255));
    Contact = new QPlainTextEdit(this);
    Contact->setObjectName(QStringLiteral("Contact"));
    Contact->setProperty("Tag", QStringLiteral("|Contact|*Verplicht*"));
    Contact->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Contact->setGeometry(twipsRectToPixels(240, 960, 6300, 2460));
    useFocusColours(Contact);

    const EditButtons buttons = placeEditButtons(kButtonTop, QStringLiteral("Contact"));
    cmdSave = buttons.save;
    cmdEdit = buttons.edit;
    cmdDelete = buttons.remove;
    cmdUndo = buttons.undo;
    cmdClose = buttons.close;
}

void frmContact::LoadContact(const QString& r_sID) {
    // The key goes into the query as a whole number, never as the text it was given as.
    if (!Vb::IsNumeric(r_sID))
        return;
    bind(QStringLiteral("SELECT * FROM tblContact where ContactID=") + QString::number(qint64(Vb::CDbl(r_sID))),
         QStringLiteral("ContactID"));
}

void frmContact::oNav_RecordsLoaded() {
    if (!oNav->bNewRecord || !Datum->text().isEmpty())
        return;
    Datum->setText(Clock::today().toString(QStringLiteral("dd-MM-yyyy")));
    Contact->setFocus();
}

void frmContact::oNav_VoorOpslaanRecord() {
    // The entry belongs to the address the address card shows.
    RecordSet* row = oNav->rsNav;
    row->setValue(QStringLiteral("AdresID"), Variant(qint64(addressKey())));
    if (!row->update())
        ShowErrorBox(kProviderError, row->lastError(), kSource, QStringLiteral("oNav_VoorOpslaanRecord"));
}

void frmContact::oNav_RecordOpgeslagen() {
    unloadSelf();
}

void frmContact::oNav_RecordVerwijderd() {
    oNav->m_CloseFormOnSave = true;
    unloadSelf();
}
