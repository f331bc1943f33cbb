#include "printing/frmEtiketFormaat.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/LabelFormatStore.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/FieldText.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "framework/UnsavedTyping.h"
#include "framework/WindowControls.h"
#include "framework/WindowNames.h"
#include "platform/db/AdoError.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/ControlTag.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/Line.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "printing/LabelSheetLimits.h"
#include "printing/LabelSheetPicture.h"
#include "printing/LabelWindowControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <array>
#include <cmath>
#include <limits>

using namespace LabelWindowControls;

namespace {
constexpr int kInputWidth = 720;
constexpr int kInputHeight = 285;
constexpr int kInputLeft = 2340;

ZirbText* input(QWidget* parent, int index, const QString& field, const QRect& place, bool numeric) {
    auto* box = new ZirbText(parent);
    box->setObjectName(QStringLiteral("TextInput"));
    box->setProperty("Index", index);
    box->setProperty("Tag", QLatin1Char('|') + field + QLatin1Char('|'));
    if (numeric)
        box->setMask(ZirbControls::zmNumeric);
    box->setGeometry(place);
    return box;
}

// The rule an emptied box of that index is told: a count of labels, or a length in centimetres.
QString emptyMeasureRule(int index) {
    constexpr int kFirstCount = 6;
    return TranslateWord(index >= kFirstCount
                             ? QStringLiteral("Typ een heel getal van 1 of meer.")
                             : QStringLiteral("Typ een maat in centimeters, zoals 1,5; typ 0 voor geen "
                                              "marge of tussenruimte."));
}

QRect buttonPlace(int left) {
    return twipsRectToPixels(left, 5880, 1560, 375);
}
} // namespace

frmEtiketFormaat::frmEtiketFormaat(QWidget* parent) : OwnedDialog(parent) {
    setObjectName(WindowName::frmEtiketFormaat);
    setWindowTitle(QStringLiteral("Etiket/envelop formaten"));
    setFixedDesignSize(9690, 6585);
    setFont(designFont(false));

    whiteLabel(this, "lblKiesEtiket", QStringLiteral("Kies etiket/envelop"), twipsRectToPixels(240, 270, 2040, 240));
    cmbEtiket = new ZirbDrop(this);
    cmbEtiket->setObjectName(QStringLiteral("cmbEtiket"));
    cmbEtiket->setProperty("Tag", LabelFormatStore::chooserTag());
    cmbEtiket->setFirstColumnIndex(true);
    cmbEtiket->setGeometry(twipsRectToPixels(kInputLeft, 225, 4560, 315));

    whiteLabel(this, "lblNaam", QStringLiteral("Naam etiket/envelop"), twipsRectToPixels(240, 690, 2040, 240));
    // The name first, so that the navigator's check of required fields finds it where the user sees it.
    TextInput[8] =
        input(this, 8, QStringLiteral("Naam"), twipsRectToPixels(kInputLeft, 660, 4560, kInputHeight), false);
    TextInput[8]->setProperty("Tag", QStringLiteral("|Naam|*Verplicht*"));

    Label1 = whiteLabel(this, "Label1", QStringLiteral("Maten in centimeters invoeren."),
                        twipsRectToPixels(240, 1080, 4560, 240));

    Image2 = new LabelSheetPicture(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(twipsRectToPixels(kInputLeft + kInputWidth, 1320, 9450 - kInputLeft - kInputWidth, 4380));

    struct Beside {
        int index;
        const char* label;
        const char* caption;
        const char* field;
        LabelSheetPicture::Beside place;
    };
    const Beside beside[] = {
        {0, "lblBovenmarge", "Bovenmarge", "Topmarge", LabelSheetPicture::Beside::Topmarge},
        {1, "lblLinkermarge", "Linkermarge", "Linkermarge", LabelSheetPicture::Beside::Linkermarge},
        {2, "lblHorizontaleRuimte", "Horizontale tussenruimte", "HorizontaleRuimte",
         LabelSheetPicture::Beside::HorizontaleRuimte},
        {3, "lblVerticaleRuimte", "Verticale tussenruimte", "VerticaleRuimte",
         LabelSheetPicture::Beside::VerticaleRuimte},
    };
    for (const Beside& b : beside) {
        const QPoint target = Image2->joinPoint(b.place);
        const QRect place(twipsToPixelsX(kInputLeft), target.y() - twipsToPixelsY(kInputHeight) / 2,
                          twipsToPixelsX(kInputWidth), twipsToPixelsY(kInputHeight));
        whiteLabel(this, b.label, QLatin1String(b.caption),
                   QRect(twipsToPixelsX(240), place.top() + 2, twipsToPixelsX(kInputLeft - 300), place.height()));
        TextInput[size_t(b.index)] = input(this, b.index, QLatin1String(b.field), place, true);
        auto* join = new Line(this);
        join->setObjectName(QStringLiteral("Line") + QString::number(b.index + 1));
        join->setBorderColor(vbRgb(255, 255, 255));
        join->setPoints(pixelsToTwipsX(place.right() + 1), pixelsToTwipsY(target.y()), pixelsToTwipsX(target.x()),
                        pixelsToTwipsY(target.y()));
    }

    struct OnSheet {
        int index;
        const char* field;
        LabelSheetPicture::OnSheet place;
    };
    const OnSheet onSheet[] = {
        {4, "Hoogte", LabelSheetPicture::OnSheet::Hoogte},
        {5, "Breedte", LabelSheetPicture::OnSheet::Breedte},
        {6, "Aantal_Kolommen", LabelSheetPicture::OnSheet::Kolommen},
        {7, "Aantal_Rijen", LabelSheetPicture::OnSheet::Rijen},
    };
    for (const OnSheet& o : onSheet) {
        TextInput[size_t(o.index)] =
            input(this, o.index, QLatin1String(o.field), Image2->placeOf(o.place, kInputWidth, kInputHeight), true);
        TextInput[size_t(o.index)]->raise();
    }

    whiteLabel(this, "lblKettingformulier", QStringLiteral("Kettingformulier"),
               twipsRectToPixels(240, 4560, 2040, 240));
    Doorlopend = new QCheckBox(this);
    Doorlopend->setObjectName(QStringLiteral("Doorlopend"));
    Doorlopend->setProperty("Tag", QStringLiteral("|Doorlopend|"));
    Doorlopend->setGeometry(twipsRectToPixels(kInputLeft, 4545, 200, 255));

    cmdNew = button(this, "cmdNew", QStringLiteral("Nieuw"), buttonPlace(240));
    cmdNew->setToolTip(QStringLiteral("Nieuw formaat"));
    cmdSave = button(this, "cmdSave", QStringLiteral("Opslaan"), buttonPlace(2100));
    cmdEdit = button(this, "cmdEdit", QStringLiteral("Annuleren"), buttonPlace(3960));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("Verwijderen"), buttonPlace(5820));
    cmdDelete->setTag(QStringLiteral("Formaat verwijderen?"));
    cmdDelete->setToolTip(QStringLiteral("Formaat verwijderen"));
    cmdClose = button(this, "cmdClose", QStringLiteral("Sluiten"), buttonPlace(7680));

    connect(cmbEtiket, &ZirbDrop::Changed, this, &frmEtiketFormaat::cmbEtiket_Changed);

    Form_Load();
}

frmEtiketFormaat::~frmEtiketFormaat() = default;

// The main window was disabled when the window loaded (OwnedDialog).
void frmEtiketFormaat::Form_Load() {
    // The framework object first: the navigator joins its key handling.
    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, false, true, false);
    oNav = std::make_unique<clsNavigation>();
    connect(oNav.get(), &clsNavigation::RecordsLoaded, this, &frmEtiketFormaat::oNav_RecordsLoaded);
    connect(oNav.get(), &clsNavigation::RecordOpgeslagen, this, &frmEtiketFormaat::listChanged);
    connect(oNav.get(), &clsNavigation::RecordVerwijderd, this, &frmEtiketFormaat::listChanged);
    bind(LabelFormatStore::allFormats());
}

void frmEtiketFormaat::bind(const BoundQuery& query) {
    oNav->SetNavigation(
        this, {.cmdNew = cmdNew, .cmdDelete = cmdDelete, .cmdEdit = cmdEdit, .cmdSave = cmdSave, .cmdClose = cmdClose},
        query, QStringLiteral("Id"), false, true, true);
}

void frmEtiketFormaat::cmbEtiket_Changed() {
    // The key goes into the query as a whole number, never as the text the list gave.
    bool isNumber = false;
    const qint64 key = cmbEtiket->recordIndex().toString().trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return;
    // The format shown, chosen again, keeps what was typed on it.
    if (!oNav->isNewRecord() && key == oNav->currentKey<qint64>())
        return;
    const QPointer<frmEtiketFormaat> self(this);
    if (!mayLeaveTyping()) {
        if (self)
            nameShownFormat();
        return;
    }
    bind(LabelFormatStore::cardQuery(LabelFormatKey{key}));
}

void frmEtiketFormaat::nameShownFormat() {
    const QSignalBlocker quiet(cmbEtiket);
    ControlText::write(cmbEtiket, oNav->isNewRecord() ? QString() : TextInput[8]->text());
    cmbEtiket->setRecordIndex(oNav->isNewRecord() ? 0 : oNav->currentKey<qint64>());
}

void frmEtiketFormaat::oNav_RecordsLoaded() {
    oNav->FillForm();
    // The chooser names the format the editor shows, from the first one on.
    if (oNav->currentKey<qint64>() > 0)
        nameShownFormat();
}

// The drop-down reads its rows again the next time it opens, so that it lists the new or changed name.
void frmEtiketFormaat::listChanged() {
    cmbEtiket->setDataLoaded(false);
}

// Names are unique (the print dialog finds a format by its name), also after a rename: the name may be in use
// by no other row, compared as the database compares text. A format every workstation shares must fit on a
// sheet: lengths and counts no sheet holds are refused with the reason.
void frmEtiketFormaat::cmdSave_Click() {
    // A format chosen a moment ago (the chooser left by this click) is still being read: it holds nothing typed yet,
    // and a save now would find no row and say the format was deleted.
    if (!oNav->recordsLoaded()) {
        oNav->cancelSave();
        return;
    }
    const LabelFormatKey shown = oNav->isNewRecord() ? LabelFormatKey{} : oNav->currentKey<LabelFormatKey>();
    if (nameTaken(TextInput[8]->text(), shown)) {
        MsgBox(g_sMsgItemBestaat, Vb::Information, g_sMelding);
        oNav->cancelSave();
        return;
    }
    std::array<double, 8> typed{};
    for (int i = 0; i < int(typed.size()); ++i) {
        // An emptied box is refused as the sheet's rule would refuse it, whichever measure it holds: stored as none,
        // a margin would read as 0 unseen.
        if (ControlText::read(TextInput[size_t(i)]).value_or(QString()).trimmed().isEmpty()) {
            oNav->cancelSave();
            FieldText::refuse(TextInput[size_t(i)], g_sMsgVakLeeg + QLatin1Char(' ') + emptyMeasureRule(i));
            return;
        }
        typed[size_t(i)] = typedNumber(i);
        // A text that is no number for its field is refused by the save itself, with the program's message and
        // the box in focus: its reason is not the sheet's.
        if (std::isnan(typed[size_t(i)]))
            return;
    }
    const QString problem =
        LabelSheetLimits::problem({typed[0], typed[1], typed[2], typed[3], typed[4], typed[5], typed[6], typed[7]});
    if (!problem.isEmpty()) {
        MsgBox(problem, Vb::Information, g_sMelding);
        oNav->cancelSave();
    }
}

// A check that cannot read the formats shows why and lets the save go on: the save itself then reports its own
// failure.
bool frmEtiketFormaat::nameTaken(const QString& name, LabelFormatKey except) const {
    Connection* db = ProgramConnection();
    if (!db) {
        ShowErrorBox(AdoError::kClosedConnection, QStringLiteral("The connection is closed"), objectName(),
                     QStringLiteral("cmdSave_Click"));
        return false;
    }
    const CoreOutcome<std::optional<bool>> taken = LabelFormatStore(*db).nameTaken(name, except);
    ShowFailure(taken, objectName(), QStringLiteral("cmdSave_Click"));
    return taken.value.value_or(false);
}

// What the input stores, read as the navigator reads it for the save: an empty input stores Null, which every
// reader takes as 0; a text that is no number gives NaN.
double frmEtiketFormaat::typedNumber(int index) const {
    QWidget* box = TextInput[size_t(index)];
    const QString text = ControlText::read(box).value_or(QString());
    const RecordSet* rows = oNav->records();
    const int field = rows ? rows->fieldIndex(ControlTag::of(box).binding().value_or(QString())) : -1;
    const std::optional<Variant> stored =
        field >= 0 ? FieldText::stored(rows->fields().at(field), text, false) : std::optional(Variant(text));
    if (!stored)
        return std::numeric_limits<double>::quiet_NaN();
    const Variant& value = *stored;
    if (value.isNull())
        return 0;
    return value.isNumber() ? value.toDouble() : std::numeric_limits<double>::quiet_NaN();
}

QStringList frmEtiketFormaat::deletedNames() const {
    const RecordSet* rows = oNav ? oNav->records() : nullptr;
    if (!rows || rows->bof() || rows->eof())
        return {};
    return {rows->value(QStringLiteral("Naam")).toString()};
}

void frmEtiketFormaat::Form_Unload() {
    oNav.reset();
    oForm.reset();
}

#include "moc_frmEtiketFormaat.cpp"
