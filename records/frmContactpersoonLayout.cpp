// The contact person card's controls, in twips: the person's own data on the left, postal data, phones and mail on
// the right, the buttons below.
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/SalutationList.h"
#include "framework/WindowControls.h"
#include "platform/ui/Twips.h"
#include "records/CardControls.h"
#include "records/frmContactpersoon.h"

namespace {
// Every position and size in this file is in twips and is turned into pixels only when a control
// is placed. Rows are 345 twips apart and inputs are 300 high, which leaves 45 between rows.
// Captions start at 240 on the left and 5100 on the right, and inputs start at 2160 and 6480.
constexpr int kContactRowPitch = 345;
constexpr int kContactRowHeight = 300;
constexpr int kContactLeftCaption = 240;
constexpr int kContactLeftInput = 2160;
constexpr int kContactRightCaption = 5100;
constexpr int kContactRightInput = 6480;
constexpr int kInputWidth = 2760;
constexpr int kContactRightWidth = 3120;
constexpr int kContactButtonTop = 3960;

// Row 0 starts at 240. Row 9, the lowest used, starts at 240 + 9 × 345 = 3345 and its input ends
// at 3645, above the buttons at 3960.
int contactRowTop(int row) {
    return 240 + row * kContactRowPitch;
}

// The caption sits 30 twips below its row's top, is 255 high and is 2160 − 240 − 60 = 1860 wide,
// whichever column it stands in.
void placePersonCaption(QWidget* card, const QString& text, int left, int row) {
    placeLabel(QStringLiteral("lblContactpersoon"), text,
               twipsRectToPixels(left, contactRowTop(row) + 30, kContactLeftInput - kContactLeftCaption - 60, 255),
               card);
}

// At the default width of 2760, a left input ends at 4920, short of the right captions at 5100.
QRect leftPlace(int row, int width = kInputWidth) {
    return twipsRectToPixels(kContactLeftInput, contactRowTop(row), width, kContactRowHeight);
}

// At the default width of 3120, a right input ends at 9600, inside the design width of 9840.
QRect rightPlace(int row, int width = kContactRightWidth) {
    return twipsRectToPixels(kContactRightInput, contactRowTop(row), width, kContactRowHeight);
}
} // namespace

// The control's description is "|field|markers". For example, Adresnaam gets
// "|Adresnaam|*Verplicht*" and Voornaam gets "|Voornaam|".
ZirbText* frmContactpersoon::input(const char* name, const QString& field, const QRect& place, const QString& markers) {
    return CardControls::input(this, name, QLatin1Char('|') + field + QLatin1Char('|') + markers, place);
}

void frmContactpersoon::buildControls() {
    using CardControls::button;
    using CardControls::imageButton;
    setWindowTitle(QStringLiteral("Contactpersoon"));
    // The buttons end at 3960 + 360 = 4320, which leaves 420 twips below them in the 4740-high
    // design.
    setFixedDesignSize(9840, 4740);

    placePersonCaption(this, QStringLiteral("Contactpersoon (Etiket)"), kContactLeftCaption, 0);
    Adresnaam = input("Adresnaam", QStringLiteral("Adresnaam"), leftPlace(0), QStringLiteral("*Verplicht*"));
    placePersonCaption(this, QStringLiteral("Voornaam"), kContactLeftCaption, 1);
    Voornaam = input("Voornaam", QStringLiteral("Voornaam"), leftPlace(1));
    placePersonCaption(this, QStringLiteral("Voorletters"), kContactLeftCaption, 2);
    Voorletters = input("Voorletters", QStringLiteral("Voorletters"), leftPlace(2, 1200));
    placePersonCaption(this, QStringLiteral("Tussenvoegsel"), kContactLeftCaption, 3);
    Tussenvoegsel = input("Tussenvoegsel", QStringLiteral("Tussenvoegsel"), leftPlace(3, 1200));
    placePersonCaption(this, QStringLiteral("Achternaam"), kContactLeftCaption, 4);
    Achternaam = input("Achternaam", QStringLiteral("Achternaam"), leftPlace(4));
    placePersonCaption(this, QStringLiteral("Titel"), kContactLeftCaption, 5);
    Titel = input("Titel", QStringLiteral("Titel"), leftPlace(5, 1200));
    placePersonCaption(this, QStringLiteral("Aanhef (geslacht)"), kContactLeftCaption, 6);
    // The salutation drop is built here rather than through input(). It keeps the object name
    // "ZirbDrop" with Index 1, and its Tag carries the field name and the salutation list between
    // '#' signs.
    ZirbDrop1 = new ZirbDrop(this);
    ZirbDrop1->setObjectName(QStringLiteral("ZirbDrop"));
    ZirbDrop1->setProperty("Index", 1);
    ZirbDrop1->setProperty("Tag", QStringLiteral("|Geslacht|#") + SalutationList::contactPerson() + QLatin1Char('#'));
    ZirbDrop1->setGeometry(leftPlace(6, 1200));
    ZirbDrop1->setWidthDropDown(1200);
    ZirbDrop1->setAantalRijen(5);
    placePersonCaption(this, QStringLiteral("Geboortedatum"), kContactLeftCaption, 7);
    Geboortedatum = input("Geboortedatum", QStringLiteral("Geboortedatum"), leftPlace(7, 1500));
    Geboortedatum->setMask(ZirbControls::zmDateMask);

    // Each entry gives the TextInput index, the caption, the bound field, the column (right or
    // left) and the row within that column.
    struct Placed {
        int index;
        const char* caption;
        const char* field;
        bool right;
        int row;
    };
    // The left entries use rows 8 and 9, below Geboortedatum on row 7. The right entries fill rows
    // 0 to 9 of their own column.
    constexpr Placed placed[] = {
        {18, "Afdeling", "Afdeling", false, 8},   {19, "Functie", "Functie", false, 9},
        {6, "Adres", "Adres", true, 0},           {7, "Postcode", "Postcode", true, 1},
        {8, "Plaats", "Plaats", true, 2},         {9, "Land", "Land", true, 3},
        {21, "Telefoon 1", "Telefoon1", true, 4}, {22, "Telefoon 2", "Telefoon2", true, 5},
        {23, "Mobiel", "GSM", true, 6},           {24, "Fax", "Fax", true, 7},
        {25, "Email", "Email", true, 8},          {26, "Internetadres", "Webadres", true, 9},
    };
    for (const Placed& p : placed) {
        placePersonCaption(this, QLatin1String(p.caption), p.right ? kContactRightCaption : kContactLeftCaption, p.row);
        // The e-mail input leaves room for the mail button beside it.
        const int full = p.right ? kContactRightWidth : kInputWidth;
        // The e-mail input is 3120 − 390 = 2730 wide and ends at 9210. The mail button then runs
        // from 9270 to 9600, with 60 twips between them.
        const int width = p.index == 25 ? full - 390 : full;
        ZirbText* box =
            input("TextInput", QLatin1String(p.field), p.right ? rightPlace(p.row, width) : leftPlace(p.row, width));
        // All of these inputs share the object name "TextInput", so only the Index property and
        // the hash key tell them apart.
        box->setProperty("Index", p.index);
        TextInput.insert(p.index, box);
    }
    // The mail button sits on row 8, at the right end of the e-mail input's row, and is 330 wide.
    cmdMail = imageButton(this, "cmdMail", CardIcons::Picture::Mail,
                          twipsRectToPixels(kContactRightInput + kContactRightWidth - 330, contactRowTop(8), 330, 300),
                          QStringLiteral("Mail"));

    // The buttons run left to right at 240, 1380, 2520, 3780 and 4260. Sluiten ends at 9600, flush
    // with the right inputs.
    NavigationButtons buttons;
    buttons.cmdSave =
        button(this, "cmdSave", QStringLiteral("Opslaan"), twipsRectToPixels(240, kContactButtonTop, 1080, 360));
    buttons.cmdEdit =
        button(this, "cmdEdit", QStringLiteral("Annuleren"), twipsRectToPixels(1380, kContactButtonTop, 1080, 360));
    buttons.cmdDelete =
        button(this, "cmdDelete", QStringLiteral("Verwijderen"), twipsRectToPixels(2520, kContactButtonTop, 1200, 360),
               QStringLiteral("Contactpersoon verwijderen"));
    // The delete button's Tag holds the question that is asked before deleting.
    buttons.cmdDelete->setTag(QStringLiteral("Contactpersoon verwijderen?"));
    buttons.cmdUndo = imageButton(this, "cmdUndo", CardIcons::Picture::Undo,
                                  twipsRectToPixels(3780, kContactButtonTop, 420, 360), QStringLiteral("Undo"));
    cmdHoofdContactpersoon = button(this, "cmdHoofdContactpersoon", QStringLiteral("Hoofd contactpersoon"),
                                    twipsRectToPixels(4260, kContactButtonTop, 2100, 360),
                                    QStringLiteral("Contactpersoon als hoofd contactpersoon instellen."));
    cmdHoofdContactpersoon->setTag(QStringLiteral("Hoofd contactpersoon gewijzigd"));
    buttons.cmdClose =
        button(this, "cmdClose", QStringLiteral("Sluiten"), twipsRectToPixels(8520, kContactButtonTop, 1080, 360));
    // The navigation buttons are handed over together once every one of them exists.
    useEditButtons(buttons);
}
