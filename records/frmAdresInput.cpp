// The input rules of the name and address fields: initials, the address name, postcodes, capitals, the company
// switch, the copy buttons, the salutation in the header line and the double clicks.
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/SqlHelpers.h"
#include "core/mdlMeldingen.h"
#include "framework/FieldRules.h"
#include "framework/NotOpenedText.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/VbText.h"
#include "records/frmAdres.h"

#include <QCheckBox>
#include <QLabel>

namespace {
constexpr int kCapitalised[] = {0, 1, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18, 20, 21};
constexpr int kPostcodes[] = {7, 11, 15, 19};

bool contains(const int* first, const int* last, int index) {
    return std::find(first, last, index) != last;
}
} // namespace

void frmAdres::TextInput_Validate(int Index, bool& Cancel) {
    Q_UNUSED(Cancel)
    ZirbText* box = TextInput.value(Index);
    // A locked box is one the user may not change: no rule changes it either, nor the boxes it fills.
    if (!box || box->locked())
        return;
    const QString text = box->text();
    if (Index == 1) {
        if (!text.isEmpty() && TextInput.at(4)->text().isEmpty())
            FillIn(TextInput.at(4), text.left(1).toUpper() + QLatin1Char('.'));
    } else if (Index == 4) {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
            box->setText(text + QLatin1Char('.'));
    } else if (Index == 5) {
        if (Vb::Trim(Adresnaam->text()).isEmpty()) {
            const QString initials = TextInput.at(4)->text();
            const QString prefix = TextInput.at(3)->text();
            QString name;
            if (!initials.isEmpty())
                name += initials + QLatin1Char(' ');
            if (!prefix.isEmpty())
                name += prefix.toLower() + QLatin1Char(' ');
            FillIn(Adresnaam, Vb::Trim(name + text));
        }
    } else if (contains(std::begin(kPostcodes), std::end(kPostcodes), Index)) {
        Check_Postcode(box);
    }
}

void frmAdres::TextInput_LostFocus(int Index) {
    if (contains(std::begin(kCapitalised), std::end(kCapitalised), Index) && !TextInput.at(Index)->locked())
        FirstCapital(TextInput.at(Index));
}

void frmAdres::TextInput_DblClick(int Index) {
    if (Index == 2)
        cmdMail_Click();
    else if (Index == 22)
        cmdWebAdres_Click();
}

void frmAdres::cmdWebAdres_Click() {
    // Read as a web address: only a http or https address is opened, never a program or a file. An empty field has
    // nothing to open.
    const QString typed = TextInput.at(22)->text().trimmed();
    NotOpened why = NotOpened::Missing;
    if (!OpenWebAddress(typed, &why) && why != NotOpened::Missing)
        MsgBox(NotOpenedText(why, typed), Vb::Exclamation, g_sMelding);
}

void frmAdres::chkBedrijf_Click() {
    const bool company = chkBedrijf->isChecked();
    TextInput.at(0)->setVisible(company);
    lblContactpersoon->setVisible(company);
    if (!company && !TextInput.at(0)->locked())
        TextInput.at(0)->setText(QString());
}

namespace {
// Only into boxes the user may change.
void copyBlock(const QList<ZirbText*>& inputs, int from, int to) {
    for (int i = 0; i < 4; ++i)
        if (!inputs.at(to + i)->locked())
            inputs.at(to + i)->setText(inputs.at(from + i)->text());
}
} // namespace

void frmAdres::cmdCopyPostadres_Click() {
    copyBlock(TextInput, 6, 10);
}

void frmAdres::cmdCopyBezoekadres_Click() {
    copyBlock(TextInput, 10, 14);
}

void frmAdres::cmdCopyAfleveradres_Click() {
    copyBlock(TextInput, 14, 18);
}

void frmAdres::ZirbDrop_Changed(int Index) {
    if (Index != 0 || chkBedrijf->isChecked())
        return;
    const QString chosen = ZirbDrops.at(0)->text().toUpper();
    for (const std::array<QString, 4>& row : std::as_const(g_aAanhef)) {
        if (row[1].toUpper() != chosen)
            continue;
        txtHuidigAdres->setText(Vb::Trim(row[2] + QLatin1Char(' ') + Adresnaam->text()));
        return;
    }
}
