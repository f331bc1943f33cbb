// The address card's controls, in twips, and what they are connected to.
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/SalutationList.h"
#include "framework/FormTranslation.h"
#include "framework/RichTextBox.h"
#include "framework/WindowControls.h"
#include "framework/WindowHelpers.h"
#include "framework/clsNavigation.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbTimer.h"
#include "records/CardControls.h"
#include "records/LeavingWatches.h"
#include "records/frmAdres.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>

namespace {
// The panels lie at one place below the header lines; fraAdres reaches further down, so that its row of buttons
// stays visible below the other panels.
constexpr int kPanelLeft = 120;
// Worked from the header lines: txtHuidigAdres runs from 510 to 840 and txtHuidigContact from 870
// to 1200, so panels starting at 1260 sit just below them. All panels start here and share one
// left edge and width.
constexpr int kPanelTop = 1260;
// 120 + 8895 ends at 9015, inside the form's 9180, and cmdStamkaart is placed so that it ends on
// this same right edge.
constexpr int kPanelWidth = 8895;
constexpr int kPanelHeight = 5235;
// 420 more than kPanelHeight: the other panels end at 1260 + 5235 = 6495 on the form, and
// fraAdres's buttons at kButtonRow start at 1260 + 5250 = 6510, just below that and still inside
// this height (5250 + 360 = 5610).
constexpr int kAdresHeight = 5655;

// fraAdres: two columns of captioned inputs, then the four address blocks, then the buttons.
constexpr int kRowPitch = 345;
// 45 twips shorter than kRowPitch, so neighbouring rows keep a gap between them.
constexpr int kRowHeight = 300;
constexpr int kLeftCaption = 0;
// The left column's inputs end at 1500 + 2640 = 4140, before the right column's captions start at
// 4380.
constexpr int kLeftInput = 1500;
constexpr int kLeftWidth = 2640;
constexpr int kRightCaption = 4380;
constexpr int kRightInput = 5700;
constexpr int kRightWidth = 2760;
// The right inputs end at 5700 + 2760 = 8460; a 330-wide button here ends at 8850, inside the
// panel's 8895.
constexpr int kSmallButton = 8520;
// The last captioned row, rowTop(9), ends at 3165 + 300 = 3465, so the column heads at 3540 lie
// below it and the first block row at 3780 lies below the heads.
constexpr int kBlockHeads = 3540;
constexpr int kBlockTop = 3780;
// The fourth block ends at 3780 + 3 * 345 + 300 = 5115, above this row of buttons.
constexpr int kButtonRow = 5250;

// Top of a captioned row in fraAdres: row 0 is at 60 and row 7 at 60 + 7 * 345 = 2475.
int rowTop(int row) {
    return 60 + row * kRowPitch;
}

// The caption is 30 lower and 255 high, so it ends at 285 and lies inside the 300-high input
// beside it. Captions share the object name lblAdres unless a name is passed.
QLabel* placeAdresCaption(QWidget* panel, const QString& text, int left, int top, int width,
                          const char* name = "lblAdres") {
    return placeLabel(QLatin1String(name), text, twipsRectToPixels(left, top + 30, width, 255), panel);
}

using CardControls::button;
using CardControls::imageButton;

// Every panel gets the same left, top and width, so they lie exactly over one another; only the
// height differs, with kAdresHeight for fraAdres and kPanelHeight for the rest.
QWidget* panel(QWidget* form, const char* name, int height) {
    auto* p = new QWidget(form);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(twipsRectToPixels(kPanelLeft, kPanelTop, kPanelWidth, height));
    // Opaque, so that a panel shown over fraAdres covers all of it but the row of buttons below.
    p->setAutoFillBackground(true);
    return p;
}

// One row of fraAdres's address area: the caption on its left and the inputs that fill
// kBlockColumns from left to right.
struct CaptionedBlock {
    const char* caption;
    const AddressInputs::Block& inputs;
};
// The order here is the order of rows: block b lies at kBlockTop + b * kRowPitch, and only the
// first three get a copy button.
constexpr CaptionedBlock kBlocks[] = {
    {"Postadres", AddressInputs::kPostadres},
    {"Bezoekadres", AddressInputs::kBezoekadres},
    {"Afleveradres", AddressInputs::kAfleveradres},
    {"Factuuradres", AddressInputs::kFactuuradres},
};
// Left edge and width of the four inputs of a block.
constexpr int kBlockColumns[4][2] = {{kLeftInput, kLeftWidth}, {4200, 1020}, {5280, 1740}, {7080, 1380}};
} // namespace

// The tag is the field between bars and then the markers. For example, Adresnaam with *Verplicht*
// gives |Adresnaam|*Verplicht*, and Titel without markers gives |Titel|.
ZirbText* frmAdres::input(QWidget* panel, const char* name, const QString& field, const QRect& place,
                          const QString& markers) {
    ZirbText* box = CardControls::input(panel, name, QLatin1Char('|') + field + QLatin1Char('|') + markers, place);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    box->setTextFont(tahoma);
    return box;
}

// Every field placed here gets the object name TextInput and its own Index property. It is kept in
// TextInput under the field, which is where connectHandlers and the input rules look it up.
void frmAdres::placeTextInput(AddressInput field, const QRect& place) {
    ZirbText* box = input(fraAdres, "TextInput", QLatin1String(AddressInputs::fieldOf(field).column), place);
    box->setProperty("Index", AddressInputs::indexOf(field));
    TextInput[field] = box;
}

// The tab strip takes the top 435 twips, the two header lines come below it, and all panels share
// the area from kPanelTop down.
void frmAdres::buildControls() {
    setWindowTitle(QStringLiteral("Adresinformatie"));
    resize(twipsToPixelsX(9180), twipsToPixelsY(7125));

    tabAdres = new TabStrip(this);
    tabAdres->setObjectName(QStringLiteral("tabAdres"));
    tabAdres->setGeometry(twipsRectToPixels(0, 0, 9180, 435));
    tabAdres->useBoldCaptions(true);

    // Both header lines are built the same way; first picks the name and the geometry of each.
    for (ZirbText** line : {&txtHuidigAdres, &txtHuidigContact}) {
        const bool first = line == &txtHuidigAdres;
        *line = new ZirbText(this);
        (*line)->setObjectName(first ? QStringLiteral("txtHuidigAdres") : QStringLiteral("txtHuidigContact"));
        (*line)->setProperty("Tag", QStringLiteral("*Locked*"));
        // The phone numbers take the whole width; the name leaves room for the record-card button.
        (*line)->setGeometry(twipsRectToPixels(kPanelLeft, first ? 510 : 870, first ? 7380 : kPanelWidth, 330));
        // 12 points, larger than the 8.25-point Tahoma of the inputs.
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSizeF(12);
        (*line)->setTextFont(font);
        (*line)->setLocked(true);
    }
    // Starts at 7620, after txtHuidigAdres ends at 120 + 7380 = 7500, and ends at 7620 + 1395 =
    // 9015, the panels' right edge.
    cmdStamkaart = button(this, "cmdStamkaart", QStringLiteral("Stamkaart"), twipsRectToPixels(7620, 510, 1395, 345));

    // Built before Memo and the other panels. Of sibling widgets, the one made later lies on top,
    // so each panel shown lies over fraAdres.
    buildAdresPanel();

    // Memo is not made by panel(), but it takes the same rectangle as the other panels.
    Memo = new RichTextBox(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setProperty("Tag", QStringLiteral("|Memo|"));
    Memo->setGeometry(twipsRectToPixels(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight));
    // Memo's events pass through this form's eventFilter first.
    Memo->installEventFilter(this);

    // buildSelectiePanel makes fraSelectie itself; the other panels are made here first, before
    // the builders that fill them.
    buildSelectiePanel();
    fraExtraVeld = panel(this, "fraExtraVeld", kPanelHeight);
    buildExtraVeldPanel();
    fraContactpersoon = panel(this, "fraContactpersoon", kPanelHeight);
    fraContact = panel(this, "fraContact", kPanelHeight);
    fraActie = panel(this, "fraActie", kPanelHeight);
    fraDocument = panel(this, "fraDocument", kPanelHeight);
    // Named cmdToolbar with index 3; connectHandlers connects it to cmdToolbar_Click(3). It lies
    // at 4800 + 360 = 5160, inside the panel's 5235.
    cmdWordkoppeling = button(fraDocument, "cmdToolbar", QStringLiteral("Wordkoppeling"),
                              twipsRectToPixels(7080, 4800, 1680, 360), QStringLiteral("Open Wordkoppeling"));
    cmdWordkoppeling->setIndex(3);
    buildDocumentPanel();
    // Fills fraContactpersoon, fraContact and fraActie, which must already exist here.
    buildSubListPanels();
    // After building, only fraAdres among the panels is visible.
    for (QWidget* p :
         {static_cast<QWidget*>(Memo), fraSelectie, fraExtraVeld, fraContactpersoon, fraContact, fraActie, fraDocument})
        p->hide();

    // Only its interval is set here; connectHandlers connects its timeout to tTimerMouse_Timer.
    tTimerMouse = new VbTimer(this);
    tTimerMouse->setObjectName(QStringLiteral("tTimerMouse"));
    tTimerMouse->setInterval(50);
}

void frmAdres::buildAdresPanel() {
    fraAdres = panel(this, "fraAdres", kAdresHeight);
    QWidget* p = fraAdres;
    // For example, left(3) gives x 1500, y 60 + 3 * 345 = 1095, 2640 wide and 300 high.
    const auto left = [&](int row) { return twipsRectToPixels(kLeftInput, rowTop(row), kLeftWidth, kRowHeight); };
    // DatumWijziging passes a narrower width of 1500.
    const auto right = [&](int row, int width = kRightWidth) {
        return twipsRectToPixels(kRightInput, rowTop(row), width, kRowHeight);
    };

    placeAdresCaption(p, QStringLiteral("Adresnaam"), kLeftCaption, rowTop(0), 1440);
    // Adresnaam is a member of its own and is not in TextInput; only this input carries the
    // *Verplicht* marker.
    Adresnaam = input(p, "Adresnaam", QStringLiteral("Adresnaam"), left(0), QStringLiteral("*Verplicht*"));
    placeAdresCaption(p, QStringLiteral("Voornaam"), kLeftCaption, rowTop(1), 1440);
    placeTextInput(AddressInput::Voornaam, left(1));
    placeAdresCaption(p, QStringLiteral("Voorletters"), kLeftCaption, rowTop(2), 1440);
    placeTextInput(AddressInput::Voorletters, left(2));
    placeAdresCaption(p, QStringLiteral("Tussenvoegsel"), kLeftCaption, rowTop(3), 1440);
    placeTextInput(AddressInput::Tussenvoegsel, left(3));
    placeAdresCaption(p, QStringLiteral("Achternaam"), kLeftCaption, rowTop(4), 1440);
    placeTextInput(AddressInput::Achternaam, left(4));
    // Named LBL with Index 3, unlike the other captions; chkBedrijf_Click shows or hides it
    // together with TextInput 0.
    lblContactpersoon = placeAdresCaption(p, QStringLiteral("Contactpersoon"), kLeftCaption, rowTop(5), 1440, "LBL");
    lblContactpersoon->setProperty("Index", 3);
    placeTextInput(AddressInput::Contactpersoon, left(5));
    placeAdresCaption(p, QStringLiteral("Aanhef (geslacht)"), kLeftCaption, rowTop(6), 1440);
    // Index 0 is the only index ZirbDrop_Changed acts on.
    Geslacht = new ZirbDrop(p);
    Geslacht->setObjectName(QStringLiteral("ZirbDrop"));
    Geslacht->setProperty("Index", 0);
    // The tag holds the field between bars and then the salutation list between # signs.
    Geslacht->setProperty("Tag", QStringLiteral("|Geslacht|#") + SalutationList::addressCard() + QLatin1Char('#'));
    Geslacht->setGeometry(twipsRectToPixels(kLeftInput, rowTop(6), 1500, kRowHeight));
    Geslacht->setWidthDropDown(1500);
    Geslacht->setAantalRijen(5);
    placeAdresCaption(p, QStringLiteral("Titel"), kLeftCaption, rowTop(7), 1440)->setProperty("Index", 19);
    Titel = input(p, "Titel", QStringLiteral("Titel"), left(7));
    placeAdresCaption(p, QStringLiteral("Geboortedatum"), kLeftCaption, rowTop(8), 1440);
    // 1500 wide instead of kLeftWidth, and restricted by a date mask.
    Geboortedatum = input(p, "Geboortedatum", QStringLiteral("Geboortedatum"),
                          twipsRectToPixels(kLeftInput, rowTop(8), 1500, kRowHeight));
    Geboortedatum->setMask(ZirbControls::zmDateMask);
    placeAdresCaption(p, QStringLiteral("Bedrijf"), kLeftCaption, rowTop(9), 1440);
    chkBedrijf = new QCheckBox(p);
    chkBedrijf->setObjectName(QStringLiteral("chkBedrijf"));
    chkBedrijf->setProperty("Tag", QStringLiteral("|Bedrijf|"));
    // 20 lower than the row, to line up with the 255-high caption beside it.
    chkBedrijf->setGeometry(twipsRectToPixels(kLeftInput, rowTop(9) + 20, 200, 255));

    // The right column's captions are 1260 wide, so they end at 5640, before the inputs at 5700.
    placeAdresCaption(p, QStringLiteral("Email"), kRightCaption, rowTop(0), 1260);
    placeTextInput(AddressInput::Email, right(0));
    cmdMail = imageButton(p, "cmdMail", CardIcons::Picture::Mail,
                          twipsRectToPixels(kSmallButton, rowTop(0), 330, kRowHeight), QStringLiteral("Mail"));
    placeAdresCaption(p, QStringLiteral("Webadres"), kRightCaption, rowTop(1), 1260);
    placeTextInput(AddressInput::Webadres, right(1));
    cmdWebAdres =
        imageButton(p, "cmdWebAdres", CardIcons::Picture::Web,
                    twipsRectToPixels(kSmallButton, rowTop(1), 330, kRowHeight), QStringLiteral("Surf naar webadres"));
    placeAdresCaption(p, QStringLiteral("Intern nummer"), kRightCaption, rowTop(2), 1260);
    InternNummer = input(p, "InternNummer", QStringLiteral("InternNummer"), right(2));
    placeAdresCaption(p, QStringLiteral("Telefoon 1"), kRightCaption, rowTop(3), 1260);
    Telefoon1 = input(p, "Telefoon1", QStringLiteral("Telefoon1"), right(3));
    placeAdresCaption(p, QStringLiteral("Telefoon 2"), kRightCaption, rowTop(4), 1260);
    Telefoon2 = input(p, "Telefoon2", QStringLiteral("Telefoon2"), right(4));
    placeAdresCaption(p, QStringLiteral("Mobiel"), kRightCaption, rowTop(5), 1260);
    GSM = input(p, "GSM", QStringLiteral("GSM"), right(5));
    placeAdresCaption(p, QStringLiteral("Fax"), kRightCaption, rowTop(6), 1260);
    Fax = input(p, "Fax", QStringLiteral("Fax"), right(6));
    placeAdresCaption(p, QStringLiteral("Datum wijziging"), kRightCaption, rowTop(7), 1260);
    // The *Locked* marker keeps the user from typing here.
    DatumWijziging =
        input(p, "DatumWijziging", QStringLiteral("DatumWijziging"), right(7, 1500), QStringLiteral("*Locked*"));

    // column indexes kBlockColumns, so that each head lies over the inputs of its column in every
    // block.
    int column = 0;
    for (const char* head : {"Adres", "Postcode", "Plaats", "Land"}) {
        placeAdresCaption(p, QLatin1String(head), kBlockColumns[column][0], kBlockHeads, kBlockColumns[column][1]);
        ++column;
    }
    // These three arrays run parallel: entry b belongs to block b, for the first three blocks.
    const char* const copyButtons[] = {"cmdCopyPostadres", "cmdCopyBezoekadres", "cmdCopyAfleveradres"};
    const char* const copyTips[] = {"Postadres kopiëren", "Bezoekadres kopiëren", "Afleveradres kopiëren"};
    ZirbButton** copies[] = {&cmdCopyPostadres, &cmdCopyBezoekadres, &cmdCopyAfleveradres};
    for (int b = 0; b < 4; ++b) {
        const CaptionedBlock& block = kBlocks[b];
        // Block 3 lies at 3780 + 3 * 345 = 4815.
        const int top = kBlockTop + b * kRowPitch;
        placeAdresCaption(p, QLatin1String(block.caption), kLeftCaption, top, 1440);
        // Input i of a block takes column i of kBlockColumns.
        for (std::size_t i = 0; i < block.inputs.size(); ++i)
            placeTextInput(block.inputs[i],
                           twipsRectToPixels(kBlockColumns[i][0], top, kBlockColumns[i][1], kRowHeight));
        // Factuuradres, the fourth block, gets no copy button.
        if (b < 3)
            *copies[b] =
                imageButton(p, copyButtons[b], CardIcons::Picture::Copy,
                            twipsRectToPixels(kSmallButton, top, 330, kRowHeight), QString::fromUtf8(copyTips[b]));
    }

    // The buttons lie left to right with 60 twips between them: 0 to 1080, 1140 to 2220, 2280 to
    // 3360, and so on up to the label button, which ends at 6840.
    cmdNew = button(p, "cmdNew", QStringLiteral("Nieuw"), twipsRectToPixels(0, kButtonRow, 1080, 360),
                    QStringLiteral("Adres toevoegen"));
    cmdSave = button(p, "cmdSave", QStringLiteral("Opslaan"), twipsRectToPixels(1140, kButtonRow, 1080, 360));
    cmdEdit = button(p, "cmdEdit", QStringLiteral("Annuleren"), twipsRectToPixels(2280, kButtonRow, 1080, 360));
    cmdDelete = button(p, "cmdDelete", QStringLiteral("Verwijderen"), twipsRectToPixels(3420, kButtonRow, 1200, 360),
                       QStringLiteral("Adres verwijderen"));
    // The tag holds the delete question's text, in the same way as the list panels' delete
    // buttons, whose tag askDelete reads.
    cmdDelete->setTag(QStringLiteral("Adres verwijderen?"));
    cmdUndo = imageButton(p, "cmdUndo", CardIcons::Picture::Undo, twipsRectToPixels(4680, kButtonRow, 420, 360),
                          QStringLiteral("Undo"));
    cmdPrintLabel =
        button(p, "cmdPrintLabel", QStringLiteral("Dymo LabelWriter"), twipsRectToPixels(5160, kButtonRow, 1680, 360));
}

void frmAdres::buildSelectiePanel() {
    fraSelectie = panel(this, "fraSelectie", kPanelHeight);
    placeAdresCaption(fraSelectie, QStringLiteral("Selectievelden"), 120, 120, 3000, "lblSelectie");
    lvSelectie = new QTreeWidget(fraSelectie);
    lvSelectie->setObjectName(QStringLiteral("lvSelectie"));
    lvSelectie->setProperty("Checkboxes", true);
    lvSelectie->setRootIsDecorated(false);
    // Ends at 420 + 4680 = 5100, inside the panel's 5235.
    lvSelectie->setGeometry(twipsRectToPixels(120, 420, 4200, 4680));
    lvSelectie->setColumnCount(1);
    lvSelectie->setHeaderLabels({QStringLiteral("Selectievelden")});
}

// Keys are what selectKey and selectTab use; only the caption is translated, so keys stay the same
// in every language.
void frmAdres::buildTabs() {
    tabAdres->setImageList(MenuImageList());
    struct Tab {
        const char* key;
        const char* caption;
        int image;
    };
    constexpr Tab tabs[] = {{"Adres", "Adres", 24},          {"Memo", "Memo", 25},
                            {"Selecties", "Selecties", 26},  {"Contactpersonen", "Contactpersonen", 23},
                            {"Contacten", "Contacten", 27},  {"Acties", "Acties", 28},
                            {"Documenten", "Documenten", 0}, {"ExtraVelden", "Extra velden", 35}};
    for (const Tab& tab : tabs)
        tabAdres->addKeyedTab(QLatin1String(tab.key), TranslateWord(QLatin1String(tab.caption)), tab.image);
}

// All controls and oNav must exist before this runs, because every connect below uses them.
void frmAdres::connectHandlers() {
    connect(tabAdres, &TabStrip::TabSelected, this, &frmAdres::tabAdres_TabSelected);
    // Connected first, so that selecting Adres here already runs tabAdres_TabSelected.
    tabAdres->selectKey(QStringLiteral("Adres"));

    connect(oNav.get(), &clsNavigation::RecordsLoaded, this, &frmAdres::oNav_RecordsLoaded);
    connect(oNav.get(), &clsNavigation::NewClicked, this, &frmAdres::oNav_NewClicked);
    connect(oNav.get(), &clsNavigation::VoorUpdateForm, this, &frmAdres::oNav_VoorUpdateForm);
    connect(oNav.get(), &clsNavigation::VoorRecordVerwijderd, this, &frmAdres::oNav_VoorRecordVerwijderd);
    connect(oNav.get(), &clsNavigation::VoorOpslaanRecord, this, &frmAdres::oNav_VoorOpslaanRecord);
    connect(oNav.get(), &clsNavigation::RecordOpgeslagen, this, &frmAdres::oNav_RecordOpgeslagen);
    connect(oNav.get(), &clsNavigation::RecordVerwijderd, this, &frmAdres::oNav_RecordVerwijderd);
    connect(oNav.get(), &clsNavigation::FormCanceled, this, &frmAdres::oNav_FormCanceled);

    // On leaving a box, the validation rule runs before the capitalisation. For example, leaving
    // Voornaam may fill Voorletters, and leaving Voorletters adds its dot before the first capital
    // is set.
    for (const AddressInputs::Field& field : AddressInputs::kFields) {
        const AddressInput input = field.input;
        ZirbText* box = TextInput[input];
        m_leaving->watch(box, [this, input] {
            bool cancel = false;
            // The cancel flag is not read afterwards: leaving the box is never held back.
            TextInput_Validate(input, cancel);
            TextInput_LostFocus(input);
        });
        connect(box, &ZirbText::DblClick, this, [this, input] { TextInput_DblClick(input); });
    }
    connect(chkBedrijf, &QCheckBox::toggled, this, &frmAdres::chkBedrijf_Click);
    // Both Change and Changed reach the same handler, so the salutation in txtHuidigAdres follows
    // either signal.
    connect(Geslacht, &ZirbDrop::Change, this, &frmAdres::ZirbDrop_Changed);
    connect(Geslacht, &ZirbDrop::Changed, this, &frmAdres::ZirbDrop_Changed);
    connect(cmdCopyPostadres, &ZirbButton::Click, this, &frmAdres::cmdCopyPostadres_Click);
    connect(cmdCopyBezoekadres, &ZirbButton::Click, this, &frmAdres::cmdCopyBezoekadres_Click);
    connect(cmdCopyAfleveradres, &ZirbButton::Click, this, &frmAdres::cmdCopyAfleveradres_Click);
    connect(cmdMail, &ZirbButton::Click, this, &frmAdres::cmdMail_Click);
    connect(cmdWebAdres, &ZirbButton::Click, this, &frmAdres::cmdWebAdres_Click);
    connect(cmdPrintLabel, &ZirbButton::Click, this, &frmAdres::cmdPrintLabel_Click);
    connect(cmdStamkaart, &ZirbButton::Click, this, &frmAdres::cmdStamkaart_Click);
    // The 3 matches the index given to cmdWordkoppeling in buildControls.
    connect(cmdWordkoppeling, &ZirbButton::Click, this, [this] { cmdToolbar_Click(3); });
    connect(tTimerMouse, &QTimer::timeout, this, &frmAdres::tTimerMouse_Timer);
    // Needs the list and document panels already built by buildControls.
    connectSubLists();
    connectDocuments();
    connect(vsExtra, &QScrollBar::valueChanged, this, &frmAdres::vsExtra_Change);
    connect(vsExtra, &QScrollBar::sliderMoved, this, &frmAdres::vsExtra_Scroll);
}
