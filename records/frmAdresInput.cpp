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

void frmAdres::TextInput_Validate(AddressInput input, bool& Cancel) {
    Q_UNUSED(Cancel)
    ZirbText* box = TextInput[input];
    // A locked box is one the user may not change: no rule changes it either, nor the boxes it fills.
    if (box->locked())
        return;
    const QString text = box->text();
    ZirbText* initials = TextInput[AddressInput::Voorletters];
    if (input == AddressInput::Voornaam) {
        if (!text.isEmpty() && initials->text().isEmpty())
            FillIn(initials, text.left(1).toUpper() + QLatin1Char('.'));
    } else if (input == AddressInput::Voorletters) {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
            box->setText(text + QLatin1Char('.'));
    } else if (input == AddressInput::Achternaam) {
        if (Vb::Trim(Adresnaam->text()).isEmpty()) {
            const QString letters = initials->text();
            const QString prefix = TextInput[AddressInput::Tussenvoegsel]->text();
            QString name;
            if (!letters.isEmpty())
                name += letters + QLatin1Char(' ');
            if (!prefix.isEmpty())
                name += prefix.toLower() + QLatin1Char(' ');
            FillIn(Adresnaam, Vb::Trim(name + text));
        }
    } else if (AddressInputs::fieldOf(input).onLeaving == AddressInputs::OnLeaving::FormatPostcode) {
        Check_Postcode(box);
    }
}

void frmAdres::TextInput_LostFocus(AddressInput input) {
    if (AddressInputs::fieldOf(input).onLeaving == AddressInputs::OnLeaving::FirstCapital &&
        !TextInput[input]->locked())
        FirstCapital(TextInput[input]);
}

void frmAdres::TextInput_DblClick(AddressInput input) {
    if (input == AddressInput::Email)
        cmdMail_Click();
    else if (input == AddressInput::Webadres)
        cmdWebAdres_Click();
}

void frmAdres::cmdWebAdres_Click() {
    // Read as a web address: only a http or https address is opened, never a program or a file. An empty field has
    // nothing to open.
    const QString typed = TextInput[AddressInput::Webadres]->text().trimmed();
    NotOpened why = NotOpened::Missing;
    if (!OpenWebAddress(typed, &why) && why != NotOpened::Missing)
        MsgBox(NotOpenedText(why, typed), Vb::Exclamation, g_sMelding);
}

void frmAdres::chkBedrijf_Click() {
    const bool company = chkBedrijf->isChecked();
    ZirbText* contact = TextInput[AddressInput::Contactpersoon];
    contact->setVisible(company);
    lblContactpersoon->setVisible(company);
    if (!company && !contact->locked())
        contact->setText(QString());
}

namespace {
// Only into boxes the user may change.
void copyAddressBlock(const AddressInputs::Boxes& inputs, const AddressInputs::Block& from,
                      const AddressInputs::Block& to) {
    for (std::size_t i = 0; i < to.size(); ++i)
        if (!inputs[to[i]]->locked())
            inputs[to[i]]->setText(inputs[from[i]]->text());
}
} // namespace

void frmAdres::cmdCopyPostadres_Click() {
    copyAddressBlock(TextInput, AddressInputs::kPostadres, AddressInputs::kBezoekadres);
}

void frmAdres::cmdCopyBezoekadres_Click() {
    copyAddressBlock(TextInput, AddressInputs::kBezoekadres, AddressInputs::kAfleveradres);
}

void frmAdres::cmdCopyAfleveradres_Click() {
    copyAddressBlock(TextInput, AddressInputs::kAfleveradres, AddressInputs::kFactuuradres);
}

void frmAdres::ZirbDrop_Changed() {
    if (chkBedrijf->isChecked())
        return;
    const QString chosen = Geslacht->text().toUpper();
    for (const std::array<QString, 4>& row : std::as_const(g_aAanhef)) {
        if (row[1].toUpper() != chosen)
            continue;
        txtHuidigAdres->setText(Vb::Trim(row[2] + QLatin1Char(' ') + Adresnaam->text()));
        return;
    }
}
