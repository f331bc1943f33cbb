/*
 * Builds the general settings page, loads it from the shared system items and the live-update
 * setting, and saves it back. LoadSettings reads six items at once, fills this page, has the
 * dialog fill the other pages, and records the shown values in m_stored. SaveSettings checks the
 * days box and writes all shared items, then the live-update switch. Only then does it copy the
 * values into g_clsConfig and recolour the open windows. holdsTyping compares the current values
 * with m_stored, so anything changed since the last load or save counts as unsaved.
 */
#include "config/GeneralPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbEnums.h"
#include "controls/ZirbText.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "core/SystemItems.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/FieldText.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowHelpers.h"
#include "framework/cDLG.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedTextRules.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/ProgramText.h"
#include "platform/vb/VbText.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

using namespace ConfigControls;

namespace {
// Captions start at 240 twips and inputs at 4560; the text beside a check or option box starts 300
// twips further, at 4860.
constexpr int kCaptionLeft = 240;
constexpr int kCaptionWidth = 4200;
constexpr int kGeneralPageInputLeft = 4560;
constexpr int kBesideLeft = kGeneralPageInputLeft + 300;

// The two colours restored by the standard-colour button.
constexpr OleColor kStandardColor1 = vbRgb(206, 213, 220);
constexpr OleColor kStandardColor2 = vbRgb(241, 246, 249);

// Names of the shared items this page reads and writes. LAND is only written; the country shown
// comes from g_clsConfig->Land.
const QString kGebruik = QStringLiteral("GEBRUIK");
const QString kSyncOutlook = QStringLiteral("SYNCOUTLOOK");
const QString kMeldingVooraf = QStringLiteral("OUTLOOKMELDINGVOORAF");
const QString kRecipient = QStringLiteral("RecipientOutlook");
const QString kColor1 = QStringLiteral("BackgroundColor1");
const QString kColor2 = QStringLiteral("BackgroundColor2");
const QString kLand = QStringLiteral("LAND");
// The ceiling for days ahead, used by both the key filter and the check on save.
constexpr qint64 kMostDaysAhead = 99;

// Whole numbers from 0 to kMostDaysAhead, with "dagen" as the unit in the refusal text.
FieldText::WholeNumberRule daysAheadRule() {
    return {0, kMostDaysAhead, QStringLiteral("dagen")};
}

// The picture of the colour buttons: a painter's palette.
QPixmap palettePicture() {
    // Drawn antialiased at 16 by 16 pixels on a transparent background: a tan oval with four
    // coloured dots and a white circle.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 50), 1));
    p.setBrush(QColor(235, 205, 150));
    p.drawEllipse(QRectF(0.5, 1.5, 15, 13));
    p.setPen(Qt::NoPen);
    const QColor dots[] = {QColor(200, 40, 40), QColor(40, 120, 200), QColor(40, 160, 70), QColor(240, 200, 30)};
    const QPointF places[] = {{4, 5}, {8, 4}, {12, 6}, {11, 10.5}};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(dots[i]);
        p.drawEllipse(places[i], 1.8, 1.8);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(5, 10), 2, 2);
    return pixmap;
}

// A boxed label 1200 twips wide. Its back colour is both the sample shown and the value saved,
// read back through ControlProperty::backColor.
QLabel* colourSample(QWidget* frame, const char* name, int top) {
    auto* sample = new QLabel(frame);
    sample->setObjectName(QLatin1String(name));
    sample->setFrameShape(QFrame::Box);
    sample->setGeometry(twipsRectToPixels(kGeneralPageInputLeft, top, 1200, kRowHeight));
    return sample;
}

// Both options share the object name chkGebruik and are told apart by their Index property. As
// radio buttons on one frame they exclude each other.
QRadioButton* option(QWidget* frame, int index, int top) {
    auto* box = new QRadioButton(frame);
    box->setObjectName(QStringLiteral("chkGebruik"));
    box->setProperty("Index", index);
    box->setGeometry(twipsRectToPixels(kGeneralPageInputLeft, top, 200, kRowHeight));
    return box;
}
} // namespace

// Places every control in twips and connects the handlers; nothing is read from the database here.
GeneralPage::GeneralPage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblLand", QStringLiteral("Standaard land"), kCaptionLeft, 240, kCaptionWidth);
    txtLand = text(frame, "txtLand", kGeneralPageInputLeft, 240, 3000);

    chkGebruik[0] = option(frame, 0, 660);
    label(frame, "lblPrive", QStringLiteral("Privé gebruik"), kBesideLeft, 660, 3000);
    chkGebruik[1] = option(frame, 1, 960);
    label(frame, "lblZakelijk", QStringLiteral("Zakelijk gebruik"), kBesideLeft, 960, 3000);

    chkDisableLiveUpdate = check(frame, "chkDisableLiveUpdate", kGeneralPageInputLeft, 1380);
    label(frame, "lblDisableLiveUpdate", QStringLiteral("live-update uitschakelen"), kBesideLeft, 1380, 4500);
    chkSyncOutlook = check(frame, "chkSyncOutlook", kGeneralPageInputLeft, 1800);
    label(frame, "lblSyncOutlook", QStringLiteral("Synchroniseer acties in Microsoft Outlook"), kBesideLeft, 1800,
          3300);
    // The calendar itself is each user's own account, on the page every user has.
    cmdPimAccount = button(frame, "cmdPimAccount", QStringLiteral("Agenda instellen..."), kBesideLeft + 3400, 1800,
                           2160, QStringLiteral("Server, gebruiker, agenda en adresboek"));

    label(frame, "lblMeldingDagenVooraf", QStringLiteral("Aantal dagen vooraf voor jaarlijkse acties"), kCaptionLeft,
          2220, kCaptionWidth);
    MeldingDagenVooraf = text(frame, "MeldingDagenVooraf", kGeneralPageInputLeft, 2220, 255);
    // The numeric mask limits the box to figures; the KeyPress handler adds the 99-day ceiling.
    MeldingDagenVooraf->setMask(ZirbControls::zmNumeric);
    label(frame, "lblRecipientOutlook", QStringLiteral("Ontvanger Outlook (leeg is standaard gebruiker)"), kCaptionLeft,
          2640, kCaptionWidth);
    RecipientOutlook = text(frame, "RecipientOutlook", kGeneralPageInputLeft, 2640, 3000);

    const QPixmap palette = palettePicture();
    label(frame, "lblKleur1", QStringLiteral("Achtergrondkleur 1"), kCaptionLeft, 3180, kCaptionWidth);
    lblBackgroundColor1 = colourSample(frame, "lblBackgroundColor1", 3180);
    cmdBackColor1 =
        imageButton(frame, "cmdBackColor1", palette, kGeneralPageInputLeft + 1320, 3180, QStringLiteral("Tekstkleur"));
    label(frame, "lblKleur2", QStringLiteral("Achtergrondkleur 2"), kCaptionLeft, 3600, kCaptionWidth);
    lblBackgroundColor2 = colourSample(frame, "lblBackgroundColor2", 3600);
    cmdBackColor2 =
        imageButton(frame, "cmdBackColor2", palette, kGeneralPageInputLeft + 1320, 3600, QStringLiteral("Tekstkleur"));
    label(frame, "lblStandaardKleur", QStringLiteral("Standaard kleurinstellingen"), kCaptionLeft, 4020, kCaptionWidth);
    cmdStandardColor =
        imageButton(frame, "cmdStandardColor", palette, kGeneralPageInputLeft, 4020, QStringLiteral("Tekstkleur"));

    cmdSave = button(frame, "cmdSave", QStringLiteral("Opslaan"), kCaptionLeft, 5520, 1800);
    cmdEdit = button(frame, "cmdEdit", QStringLiteral("Annuleren"), kCaptionLeft + 1920, 5520, 1800);
    cmdEdit->setBorderVisible(false);

    for (QRadioButton* box : chkGebruik)
        connect(box, &QRadioButton::clicked, this, &GeneralPage::chkGebruik_Click);
    connect(cmdBackColor1, &ZirbButton::Click, this, &GeneralPage::cmdBackColor1_Click);
    connect(cmdBackColor2, &ZirbButton::Click, this, &GeneralPage::cmdBackColor2_Click);
    connect(cmdStandardColor, &ZirbButton::Click, this, &GeneralPage::cmdStandardColor_Click);
    // The calendar button opens nothing itself; it switches the dialog to its "Agenda" page.
    connect(cmdPimAccount, &ZirbButton::Click, this, [this] { m_dialog.selectPage(QStringLiteral("Agenda")); });
    connect(cmdSave, &ZirbButton::Click, this, &GeneralPage::cmdSave_Click);
    connect(cmdEdit, &ZirbButton::Click, this, &GeneralPage::cmdEdit_Click);
    // A direct connection makes the handler run inside the key event, so setting KeyAscii to 0 can
    // still cancel the key.
    connect(MeldingDagenVooraf, &ZirbText::KeyPress, this, &GeneralPage::MeldingDagenVooraf_KeyPress,
            Qt::DirectConnection);
}

// A QLabel paints no background unless autoFillBackground is set, so without this the sample
// colours would not show.
void GeneralPage::showColourSamples() {
    for (QLabel* sample : {lblBackgroundColor1, lblBackgroundColor2})
        sample->setAutoFillBackground(true);
}

// When there is no connection, or reading the six items fails, nothing is filled and
// showDatabaseFailure shows the error.
void GeneralPage::LoadSettings() {
    Connection* db = programConnection(QStringLiteral("LoadSettings"));
    if (!db)
        return;
    SystemItems items(*db);
    if (showDatabaseFailure(items.read({kGebruik, kSyncOutlook, kMeldingVooraf, kRecipient, kColor1, kColor2}),
                            QStringLiteral("LoadSettings")))
        return;

    txtLand->setText(g_clsConfig->Land);
    // Only the exact text "PRIVE" selects private use; any other value, a missing item too,
    // selects business use. chkGebruik_Click is called by hand because setChecked does not emit
    // clicked, and it enables or disables the users page to match.
    const bool prive = items.value(kGebruik).toString() == QLatin1String("PRIVE");
    chkGebruik[prive ? 0 : 1]->setChecked(true);
    chkGebruik_Click();

    // The dialog fills the other pages' controls here, after the usage choice and before the rest
    // of this page.
    m_dialog.showSettingsOfOtherPages();

    // The live-update switch is not one of the shared items. It is read through ReadSetting, its
    // outcome passes through ShowOutcome, and IsTrueSetting decides.
    chkDisableLiveUpdate->setChecked(IsTrueSetting(ShowOutcome(ReadSetting(SettingKeys::DisableLiveUpdate()))));
    const Variant sync = items.value(kSyncOutlook);
    // Mirroring is on only for the string "TRUE"; null or any other text leaves it off.
    // SaveSettings writes null when it is off.
    chkSyncOutlook->setChecked(sync.isString() && sync.toString() == QLatin1String("TRUE"));
    // A missing days value becomes 1, a missing recipient an empty box, and a missing colour the
    // configuration record's current colour.
    MeldingDagenVooraf->setText(NzNum(items.value(kMeldingVooraf), Variant(1)).toString());
    RecipientOutlook->setText(NzStr(items.value(kRecipient), Variant("")).toString());
    ControlProperty::setBackColor(
        lblBackgroundColor1, OleColor(NzNum(items.value(kColor1), Variant(qint64(g_clsConfig->lBackColor))).toLong()));
    ControlProperty::setBackColor(
        lblBackgroundColor2, OleColor(NzNum(items.value(kColor2), Variant(qint64(g_clsConfig->lBackColor2))).toLong()));
    // Recorded last, after every control is set, so a fresh load shows nothing unsaved.
    m_stored = shownValues();
}

// Eight entries in a fixed order: the three texts; business use, live-update and mirroring as "0"
// or "1"; then the two sample colours as numbers. Only the business option is listed, since the
// private one is always its opposite.
QStringList GeneralPage::shownValues() const {
    QStringList values{txtLand->text(), MeldingDagenVooraf->text(), RecipientOutlook->text()};
    const QAbstractButton* boxes[] = {chkGebruik[1], chkDisableLiveUpdate, chkSyncOutlook};
    for (const QAbstractButton* box : boxes)
        values << QString::number(box->isChecked());
    for (const QLabel* sample : {lblBackgroundColor1, lblBackgroundColor2})
        values << QString::number(qint64(ControlProperty::backColor(sample)));
    return values;
}

bool GeneralPage::holdsTyping() const {
    return shownValues() != m_stored;
}

bool GeneralPage::saveTyping() {
    cmdSave_Click();
    return !holdsTyping();
}

void GeneralPage::SaveSettings() {
    // Whole days from 0 to 99: anything else, an emptied box too, would be stored changed or not at all unseen, so it
    // is refused with the rule and nothing is saved. The number is stored, not the text it was typed as: "12," is 12
    // days.
    const std::optional<qint64> days = FieldText::takeWholeNumber(MeldingDagenVooraf, daysAheadRule());
    // A refused number returns before any connection is asked for.
    if (!days)
        return;
    Connection* db = programConnection(QStringLiteral("SaveSettings"));
    const QString vooraf = QString::number(*days);
    // An empty recipient is stored as null rather than an empty string; the country is treated the
    // same way below.
    const Variant recipient = NzStr(Variant(RecipientOutlook->text()), Variant::null());
    const long color1 = long(ControlProperty::backColor(lblBackgroundColor1));
    const long color2 = long(ControlProperty::backColor(lblBackgroundColor2));
    const bool zakelijk = chkGebruik[1]->isChecked();
    const bool sync = chkSyncOutlook->isChecked();
    // Business use is stored as "BEDRIJF" and private use as "PRIVE". Mirroring off is stored as
    // null rather than a false text. Days and colours are stored as decimal text.
    const QList<QPair<QString, Variant>> values = {
        {kGebruik, Variant(zakelijk ? QStringLiteral("BEDRIJF") : QStringLiteral("PRIVE"))},
        {kSyncOutlook, sync ? Variant(QStringLiteral("TRUE")) : Variant::null()},
        {kMeldingVooraf, Variant(vooraf)},
        {kRecipient, recipient},
        {kColor1, Variant(QString::number(color1))},
        {kColor2, Variant(QString::number(color2))},
        {kLand, NzStr(Variant(txtLand->text()), Variant::null())},
    };
    // Checked only after the values are gathered; without a connection nothing is written.
    if (!db)
        return;
    // When the shared write fails, the live-update switch and the configuration record stay as
    // they were.
    if (showDatabaseFailure(SystemItems(*db).write(values), QStringLiteral("SaveSettings")))
        return;
    // The switch is stored as the text "True" or "False".
    ShowOutcome(WriteSetting(SettingKeys::DisableLiveUpdate(),
                             chkDisableLiveUpdate->isChecked() ? QStringLiteral("True") : QStringLiteral("False")));

    // The values reach g_clsConfig only after both writes. The days box is rewritten with the
    // number as stored, so it shows exactly what was saved.
    g_clsConfig->g_lOutlookMeldingVooraf = long(*days);
    MeldingDagenVooraf->setText(vooraf);
    g_clsConfig->g_sRecipientOutlook = recipient.toString();
    g_clsConfig->lBackColor = color1;
    g_clsConfig->lBackColor2 = color2;
    // The second colour is also kept in the global g_lBackColor2, beside the record.
    g_lBackColor2 = color2;
    g_clsConfig->g_bSyncOutlook = sync;
    g_clsConfig->ZakelijkGebruik = zakelijk;
    g_clsConfig->Land = txtLand->text();

    // The new colours at once: this dialog, the main window and the program map.
    m_dialog.applyColours();
    showColourSamples();
    // The main list and the program map are updated only if they are open.
    if (auto* main = MainListWindow::loaded())
        main->applyColours();
    if (auto* map = Forms::loadedAs<ProgramMapWindow>())
        map->reloadTree();
    // Recorded last, so what was just saved counts as unchanged.
    m_stored = shownValues();
}

// The users page is enabled only while business use is chosen.
void GeneralPage::chkGebruik_Click() {
    m_dialog.enablePage(QStringLiteral("Gebruikers"), chkGebruik[1]->isChecked());
}

// The dialog starts from the configuration record's colour, not from the sample's.
void GeneralPage::chooseColour(QLabel* sample, long start) {
    cDLG dialog;
    qint32 colour = qint32(start);
    dialog.VBChooseColor(colour, true, false, false, &m_dialog, 0, false, nullptr);
    // Only a return of 1 applies the chosen colour; any other leaves the sample as it was.
    if (dialog.APIReturn() == 1)
        ControlProperty::setBackColor(sample, OleColor(colour));
}

void GeneralPage::cmdBackColor1_Click() {
    chooseColour(lblBackgroundColor1, g_clsConfig->lBackColor);
}

void GeneralPage::cmdBackColor2_Click() {
    chooseColour(lblBackgroundColor2, g_clsConfig->lBackColor2);
}

// Changes only the samples and g_lBackColor2. The configuration record and the stored items keep
// the old colours until "Opslaan" saves them.
void GeneralPage::cmdStandardColor_Click() {
    ControlProperty::setBackColor(lblBackgroundColor1, kStandardColor1);
    ControlProperty::setBackColor(lblBackgroundColor2, kStandardColor2);
    g_lBackColor2 = long(kStandardColor2);
}

// Non-administrators get the message and nothing is saved.
void GeneralPage::cmdSave_Click() {
    if (administratorMayOrSay("De instellingen zijn niet opgeslagen."))
        SaveSettings();
}

// Asks first, with No as the default button. Yes reloads every page's controls from the database,
// dropping the edits on this page.
void GeneralPage::cmdEdit_Click() {
    if (MsgBox(g_sMsgAnnulerenHerladen, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) == Vb::Yes)
        LoadSettings();
}

// At most 99 days: a figure that would make more is refused with the rule, never replaced by 99.
void GeneralPage::MeldingDagenVooraf_KeyPress(int& KeyAscii) {
    // Only figures are judged here; every other key passes through this handler unchanged.
    if (!TypedTextRules::isFigure(KeyAscii))
        return;
    // Builds the text as it would be after the key replaces the selection. For example, "95" with
    // the caret at the end plus a typed "3" gives "953", which is over 99, so the key is
    // cancelled. With the "9" of "95" selected, typing "1" gives "15", which passes.
    const QString text = MeldingDagenVooraf->text();
    const QString after = text.left(MeldingDagenVooraf->selStart()) + QChar(KeyAscii) +
                          text.mid(MeldingDagenVooraf->selStart() + MeldingDagenVooraf->selLength());
    // Text that cannot be read as a number counts as 0 and passes.
    if (ProgramText::toNumber(after).value_or(0) <= double(kMostDaysAhead))
        return;
    KeyAscii = 0;
    TypedTextRules::tellRefused(FieldText::numberRefusal(after, daysAheadRule()));
}

#include "moc_GeneralPage.cpp"
