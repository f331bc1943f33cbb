/*
 * A dialog that merges the chosen Word template with addresses into a letter document. The
 * constructor places two drop lists and two buttons, then runs Form_Load. Form_Load fills the
 * source and template lists and attaches the framework form and navigator. cmdWord_Click takes its
 * query from the selection window when that is loaded, otherwise from cmbBron and the address
 * card. It checks that the template exists and runs MailMergeDocument while g_bBezig is set.
 * Escape during a merge can set g_bAnnuleren, and unloading shows the selection window again.
 */
#include "office/frmWord.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "core/AddressStore.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/ListHelpers.h"
#include "framework/SelectionWindow.h"
#include "framework/WindowControls.h"
#include "framework/WindowNames.h"
#include "office/LetterLog.h"
#include "office/LetterSource.h"
#include "office/TemplateList.h"
#include "office/mdlWord.h"
#include "platform/db/AdoError.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VirtualKey.h"
#include "platform/vb/Clock.h"

#include <QLabel>
#include <QPointer>

namespace {
// sourceQuery accepts this caption both as it stands and through TranslateWord, so the choice is
// recognised either way.
const QString kHuidigAdres = QStringLiteral("Huidig adres");
constexpr OleColor kButtonBorder = 16507857;

ZirbDrop* placeDrop(const char* name, const QRect& place, int rows, QWidget* parent) {
    auto* drop = new ZirbDrop(parent);
    drop->setObjectName(QLatin1String(name));
    drop->setGeometry(place);
    drop->setSeperator(QString());
    drop->setWidthDropDown(0);
    drop->setAantalRijen(rows);
    return drop;
}

// The key of the stored address the card shows: its navigator's current key; invalid without a card or before the
// card holds a stored address.
AddressKey cardAddress() {
    const AddressCardWindow* card = Forms::loadedAs<AddressCardWindow>();
    const clsNavigation* nav = card ? card->navigator() : nullptr;
    // Without a card or a navigator this returns a default key, which sourceQuery and
    // cmdWord_Click treat as invalid.
    return nav ? nav->currentKey<AddressKey>() : AddressKey{};
}
} // namespace

frmWord::frmWord(QWidget* parent) : OwnedDialog(parent) {
    setObjectName(WindowName::frmWord);
    setWindowTitle(QStringLiteral("Wordkoppeling"));
    setFixedDesignSize(5415, 2655);
    keepOpenWhileBusy();
    setFont(designFont(false));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, vbColorToQColor(0xE2A981));
    setPalette(palette);

    lblAdrukkenWat = placeLabel(QStringLiteral("lblAdrukkenWat"), QStringLiteral("Kies sjabloon"),
                                twipsRectToPixels(390, 240, 2835, 285), this);
    cmbTemplates = placeDrop("cmbTemplates", twipsRectToPixels(360, 480, 2355, 285), 5, this);
    lblWatAfdrukken = placeLabel(QStringLiteral("lblWatAfdrukken"), QStringLiteral("Wat wilt u afdrukken"),
                                 twipsRectToPixels(390, 900, 2835, 285), this);
    cmbBron = placeDrop("cmbBron", twipsRectToPixels(360, 1140, 2355, 285), 3, this);
    cmdWord = placeButton(QStringLiteral("cmdWord"), QStringLiteral("Maak brief"),
                          twipsRectToPixels(390, 1740, 2355, 285), this);
    cmdWord->setToolTip(QStringLiteral("Maak brief in Word"));
    cmdClose = placeButton(QStringLiteral("cmdClose"), QStringLiteral("Sluiten"),
                           twipsRectToPixels(3120, 1740, 1800, 285), this);
    for (QLabel* label : {lblAdrukkenWat, lblWatAfdrukken}) {
        label->setFont(designFont(true));
        QPalette text = label->palette();
        text.setColor(QPalette::WindowText, vbColorToQColor(OleColor(0x8000000E)));
        label->setPalette(text);
    }
    for (ZirbButton* button : {cmdWord, cmdClose}) {
        button->setCaptionFont(designFont(true));
        button->setBorderColor(kButtonBorder);
    }
    connect(cmdWord, &ZirbButton::Click, this, &frmWord::cmdWord_Click);

    // Called from the constructor, so both lists are filled before the window first shows.
    Form_Load();
}

frmWord::~frmWord() = default;

void frmWord::Form_Load() {
    VulStambestanden();
    // The framework object first: the navigator joins its key handling. The navigator only gives cmdClose its
    // action.
    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, false, true, false);
    oNav = std::make_unique<clsNavigation>();
    oNav->SetNavigation(this, {.cmdClose = cmdClose}, {}, QString(), false, false, false);
}

void frmWord::VulStambestanden() {
    // With the selection window loaded the merge uses its result, so the source choice is hidden
    // and cmdWord_Click skips its empty-source check.
    if (SelectionWindow::loaded()) {
        lblWatAfdrukken->hide();
        cmbBron->hide();
    } else {
        cmbBron->AddItem(kHuidigAdres);
        cmbBron->AddItem(QStringLiteral("Markering"));
    }
    for (const Variant& entry : std::as_const(g_aSelectieVelden)) {
        const QString name = entry.toString();
        // Empty field names are skipped, and so are names containing "Markering", which is already
        // offered by the fixed entry.
        if (!name.isEmpty() && !name.contains(QLatin1String("Markering")))
            cmbBron->AddItem(name);
    }
    LoadTemplates();
}

// The same listing as the settings dialog's template page.
void frmWord::LoadTemplates() {
    cmbTemplates->ClearList();
    const QStringList names = TemplateList::names(g_clsConfig ? g_clsConfig->TemplatePad : QString());
    for (const QString& name : names)
        cmbTemplates->AddItem(name);
    // Where there are templates the box opens on the first, ready for "Maak brief".
    if (cmbTemplates->text().isEmpty() && !names.isEmpty())
        cmbTemplates->setText(names.first());
}

BoundQuery frmWord::resultQuery() const {
    return SelectionWindow::resultQuery();
}

LetterSource::Query frmWord::sourceQuery(AddressKey card) const {
    const QString source = cmbBron->text();
    const QString huidigAdres = TranslateWord(kHuidigAdres);
    // The card's address is the only current address there is; without one stored, nothing is merged.
    if ((source == kHuidigAdres || source == huidigAdres) && !card.isValid())
        return {};
    Connection* db = ProgramConnection();
    if (!db)
        return {};
    // An address table without columns yields no query, so nothing is merged.
    const QList<Field> columns = AddressStore(*db).columns().value;
    if (columns.isEmpty())
        return {};
    const LetterSource::Query query = LetterSource::query(columns, source, huidigAdres, card, g_sComputerNaam);
    // A workstation whose mark column is missing is told so, as the merge would tell it; a selection column the
    // table no longer has offers nothing to merge.
    if (query.sql.isEmpty() && source == QLatin1String("Markering"))
        ShowErrorBox(AdoError::kUnknownName, QStringLiteral("no such column: Markering_") + g_sComputerNaam,
                     QStringLiteral("frmWord"), QStringLiteral("cmdWord_Click"));
    return query;
}

void frmWord::cmdWord_Click() {
    // A visible but empty source choice does nothing. A hidden one, with the selection window
    // loaded, passes.
    if (!cmbBron->isHidden() && cmbBron->text().isEmpty())
        return;
    // self turns null if the window is destroyed during the merge, and cmdWord is then left
    // untouched.
    QPointer<frmWord> self(this);
    cmdWord->writeEnabled(false);
    // The cancel flag is reset before each merge; Form_KeyDown only offers cancelling while
    // g_bBezig is set.
    g_bAnnuleren = false;
    g_bBezig = true;

    const bool selectie = SelectionWindow::loaded();
    const AddressKey card = selectie ? AddressKey{} : cardAddress();
    const LetterSource::Query query = selectie ? SelectionWindow::resultQuery() : sourceQuery(card);
    const QString folder = g_clsConfig ? g_clsConfig->TemplatePad : QString();
    const QString name = cmbTemplates->text();
    const QString templatePath = TemplateList::path(folder, name);
    // A fresh address book has no template: the user learns where one comes from, rather than nothing happening.
    if (name.isEmpty() || !FileExists(templatePath)) {
        // Making one takes the right to add.
        MsgBox((userMay(&clsUser::bNew) ? g_sMsgGeenSjabloon : g_sMsgGeenSjabloonGebruiker) + QStringLiteral("\r\n") +
                   folder,
               Vb::Exclamation, g_sMelding);
    } else if (!query.sql.isEmpty()) {
        // The progress object lives until this branch ends, so it is released once the merge
        // returns.
        const std::unique_ptr<JobProgress> progress = MainJobProgress();
        if (selectie) {
            // A selection merge always writes "Mailing.docx" and collects no filed keys.
            MailMergeDocument(query.sql, query.params, templatePath, true, progress.get(),
                              QStringLiteral("Mailing.docx"), m_afterMergeRow);
        } else {
            // Each address-card or source merge gets a document path built from the document
            // folder and the current time.
            const QString document =
                LetterSource::documentPath(g_clsConfig ? g_clsConfig->Documentpad : QString(), Clock::now());
            // Filed on each address in the letters, which the card shows when its own is among them.
            QList<qint64> filedOn;
            MailMergeDocument(query.sql, query.params, templatePath, true, progress.get(), document, m_afterMergeRow,
                              &filedOn);
            auto* adres = Forms::loadedAs<AddressCardWindow>();
            // The card's key is read again after the merge, since the card may have moved or
            // closed meanwhile.
            const AddressKey shown = cardAddress();
            if (adres && shown.isValid() && filedOn.contains(shown.value))
                LetterLog::showOnCard(*adres);
        }
    }

    // Busy is cleared on every path, including a missing template or an empty query.
    g_bBezig = false;
    if (self)
        cmdWord->writeEnabled(true);
}

void frmWord::Form_KeyDown(int& KeyCode, int Shift) {
    Q_UNUSED(Shift)
    if (KeyCode != VirtualKey::Escape || !g_bBezig)
        return;
    // Only Yes sets the cancel flag; No leaves the merge running.
    if (MsgBox(g_sMsgAnnuleren, Vb::YesNo | Vb::Question, g_sMelding) == Vb::Yes)
        g_bAnnuleren = true;
}

void frmWord::Form_Unload() {
    // Released in the reverse order of their creation in Form_Load.
    oNav.reset();
    oForm.reset();
    SelectionWindow::showAgain();
}

// The stored callback is passed to every MailMergeDocument call that cmdWord_Click makes; an empty
// function replaces any earlier one.
void frmWord::watchMergeRows(std::function<void(qint64 k, qint64 n)> watch) {
    m_afterMergeRow = std::move(watch);
}

// Sets cmbBron's text as if it were chosen, so the next cmdWord_Click uses that source.
void frmWord::chooseSource(const QString& source) {
    ControlText::write(cmbBron, source);
}

#include "moc_frmWord.cpp"
