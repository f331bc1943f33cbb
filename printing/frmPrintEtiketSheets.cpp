// The print dialog's choices: the source and its pages, the format, and the redraw that copies every choice into
// the label sheet engine.
#include "framework/FormTranslation.h"
#include "framework/ShowOutcome.h"
#include "printing/frmPrintEtiket.h"

#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/AddressStore.h"
#include "core/Globals.h"
#include "core/LabelFormatStore.h"
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/FieldText.h"
#include "framework/SelectionWindow.h"
#include "platform/ui/ControlText.h"
#include "platform/vb/ProgramText.h"
#include "platform/vb/VbText.h"
#include "printing/LabelSheetEngine.h"
#include "printing/LabelSheetLimits.h"
#include "printing/LabelSource.h"
#include "printing/ZirbPrintPreview.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QtMath>

namespace {
const QString kFrmPrintEtiketSheetsHuidigAdres = QStringLiteral("Huidig adres");
// The first label of a sheet can be no later than this.
constexpr long kMostLabels = 9999;

LabelFormatStore formatStore() {
    return LabelFormatStore(*g_clsConnection->Connection());
}

// How many addresses are ticked in that column of the address table.
qint64 tickedCount(const QString& column) {
    LabelSource::Source source;
    source.kind = LabelSource::Source::Kind::Column;
    source.column = column;
    return LabelSource::count(source).valueOrThrow();
}

bool isStored(qint64 key) {
    LabelSource::Source source;
    source.address = AddressKey{key};
    return LabelSource::count(source).valueOrThrow() > 0;
}

} // namespace

void frmPrintEtiket::readSettings() {
    const QStringList stored = ShowOutcome(ReadSettings(
        {SettingKeys::EtiketPaddingTop(), SettingKeys::EtiketNederland(), SettingKeys::EtiketUitlijnen(),
         SettingKeys::EtiketBron(TranslateWord(kFrmPrintEtiketSheetsHuidigAdres)),
         SettingKeys::EtiketFormaat(cmbEtiketformaat->text()), SettingKeys::EtiketFont(), SettingKeys::EtiketFontSize(),
         SettingKeys::EtiketFontBold(), SettingKeys::EtiketFontItalic(), SettingKeys::EtiketFontStrikethru(),
         SettingKeys::EtiketFontUnderline(), SettingKeys::EtiketForeColor()}));
    txtTopmarge->setText(stored[0]);
    chkNederland->setChecked(Vb::Val(stored[1]) != 0);
    cmbUitlijnen->setText(stored[2]);
    // A stored source is taken only as one of the sources offered now: a selection column removed since, or any
    // other text in the store, opens on the open card's address.
    if (!m_bSelectie)
        cmbBron->setText(m_bronItems.contains(stored[3]) ? stored[3] : TranslateWord(kFrmPrintEtiketSheetsHuidigAdres));
    cmbEtiketformaat->setText(stored[4]);
    QFont font(stored[5]);
    bool ok = false;
    const double points = Vb::CDbl(stored[6], &ok);
    font.setPointSizeF(ok && points > 0 ? points : 8);
    font.setBold(IsTrueSetting(stored[7]));
    font.setItalic(IsTrueSetting(stored[8]));
    font.setStrikeOut(IsTrueSetting(stored[9]));
    font.setUnderline(IsTrueSetting(stored[10]));
    setVoorbeeld(font, qint32(Vb::Val(stored[11])));
}

void frmPrintEtiket::cmbBron_Changed() {
    guarded("cmbBron_Changed", [this] {
        if (!m_bSelectie && (cmbBron->text().isEmpty() || !m_bronItems.contains(cmbBron->text())))
            cmbBron->setText(TranslateWord(kFrmPrintEtiketSheetsHuidigAdres));
        m_sBron = standardText(cmbBron->text());
        if (m_sBron != kFrmPrintEtiketSheetsHuidigAdres)
            chkVulpagina->setChecked(false);
        long addresses = 0;
        if (m_bSelectie) {
            addresses = SelectionWindow::resultCount();
        } else if (m_sBron != kFrmPrintEtiketSheetsHuidigAdres) {
            lblPrint[7]->hide();
            chkVulpagina->hide();
            const QString column =
                m_sBron.contains(QLatin1String("Markering")) ? QStringLiteral("Markering_") + g_sComputerNaam : m_sBron;
            addresses = long(tickedCount(column));
        } else {
            lblPrint[7]->show();
            chkVulpagina->show();
            addresses = isStored(lAdresID) ? 1 : 0;
        }
        // The empty positions before the first label count as used. A position the sheet has not is refused when
        // the sheets are drawn; until then the sheets count from the first.
        const long start = long(FieldText::wholeNumber(cmbStart->text(), 1, startPositions()).value_or(1));
        m_lAantalAdressen = addresses + start - 1;
        long perSheet = engine().settings().lAantal_Kol * engine().settings().lAantal_Rijen;
        if (perSheet == 0)
            perSheet = 1;
        // A format no sheet holds offers no page.
        const long pages = m_lAantalAdressen <= 0 || !m_sFormatProblem.isEmpty()
                               ? 0
                               : long(qCeil(double(m_lAantalAdressen) / double(perSheet)));
        QStringList numbers;
        numbers.reserve(pages);
        for (long page = 1; page <= pages; ++page)
            numbers << QString::number(page);
        list_Pagina->clear();
        list_Pagina->addItems(numbers);
        list_Pagina->selectAll();
        if (list_Pagina->count() > 0)
            list_Pagina->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        cmdPrint_Click();
    });
}

void frmPrintEtiket::cmbEtiketformaat_Changed() {
    guarded("cmbEtiketformaat_Changed", [this] {
        Load_Etiketformaten();
        reportFormatProblem();
        fillStartPositions();
        cmbBron_Changed();
    });
}

// Once for each format chosen: the openers load the stored choice and choose it again.
void frmPrintEtiket::reportFormatProblem() {
    if (m_sFormatProblem.isEmpty()) {
        m_sReportedFormat.clear();
        return;
    }
    if (cmbEtiketformaat->text() == m_sReportedFormat)
        return;
    m_sReportedFormat = cmbEtiketformaat->text();
    MsgBox(m_sReportedFormat + QStringLiteral("\r\n") + m_sFormatProblem, Vb::Information, g_sMelding);
}

QStringList frmPrintEtiket::formatNames() {
    return formatStore().names().valueOrThrow();
}

void frmPrintEtiket::fillFormats() {
    cmbEtiketformaat->ClearList();
    for (const QString& name : formatNames())
        cmbEtiketformaat->AddItem(name);
}

void frmPrintEtiket::Load_Etiketformaten() {
    guarded("Load_Etiketformaten", [this] {
        const std::optional<LabelFormatRecord> format =
            formatStore().readNamed(cmbEtiketformaat->text()).valueOrThrow();
        if (!format)
            return;
        const auto number = [&format](const char* column) { return format->measure(QLatin1String(column)); };
        LabelSheetSettings e = engine().settings();
        m_sFormatProblem = LabelSheetLimits::problem(
            {number("TopMarge"), number("Linkermarge"), number("HorizontaleRuimte"), number("VerticaleRuimte"),
             number("Hoogte"), number("Breedte"), number("Aantal_Kolommen"), number("Aantal_Rijen")});
        if (!m_sFormatProblem.isEmpty()) {
            // A format saved elsewhere or by an earlier version that no sheet holds: nothing of it is laid out.
            m_lLabelsPerSheet = 0;
            e.lAantal_Kol = 0;
            e.lAantal_Rijen = 0;
            engine().setSettings(e);
            ZirbPrintPreview->hide();
            return;
        }
        m_lLabelsPerSheet = long(number("Aantal_Rijen") * number("Aantal_Kolommen"));
        e.bKetting = number("Doorlopend") == -1;
        e.lAantal_Kol = long(number("Aantal_Kolommen"));
        e.lAantal_Rijen = long(number("Aantal_Rijen"));
        e.dblBreedte = number("Breedte");
        e.dblHoogte = number("Hoogte");
        e.dblLinkermarge = number("Linkermarge");
        e.dblTopmarge = number("TopMarge");
        e.dblHor_Ruimte = number("HorizontaleRuimte");
        e.dblVer_Ruimte = number("VerticaleRuimte");
        engine().setSettings(e);
    });
}

void frmPrintEtiket::cmdPrint_Click() {
    const QListWidgetItem* current = list_Pagina->currentItem();
    if (!current || current->text().isEmpty())
        return;
    if (!cmbBron->isHidden() && cmbBron->text().isEmpty())
        return;
    if (cmbEtiketformaat->text().isEmpty())
        return;
    catchVbError(
        [this] {
            // The number boxes as typed, or refused with the reason before anything is drawn.
            if (!takeNumberBoxes())
                return;
            Load_Etiketformaten();
            LabelSheetSettings e = engine().settings();
            e.bVulpagina = chkVulpagina->isChecked();
            e.bNLD = chkNederland->isChecked();
            e.sEtiket = cmbEtiketformaat->text();
            const QFont font = lblVoorbeeld->font();
            e.sLettertype = font.family();
            e.sFontSize = QString::number(font.pointSizeF());
            e.bBold = font.bold();
            e.bItalic = font.italic();
            e.bStrikethru = font.strikeOut();
            e.bUnderline = font.underline();
            if (cmbUitlijnen->text().isEmpty())
                cmbUitlijnen->setText(QStringLiteral("Links"));
            e.sUitlijning = standardText(cmbUitlijnen->text());
            e.sSelectie = standardText(cmbBron->text()) == kFrmPrintEtiketSheetsHuidigAdres
                              ? kFrmPrintEtiketSheetsHuidigAdres
                              : cmbBron->text();
            e.lColor = m_lForeColor;
            e.lAdresID = lAdresID;
            engine().setSettings(e);
            ZirbPrintPreview->PrintPreview();
            ZirbPrintPreview->show();
            // All at once: one change of the selection, not one per page.
            list_Pagina->selectAll();
        },
        [](long, const QString&) { g_bBezig = false; });
}

long frmPrintEtiket::startPositions() const {
    return m_lLabelsPerSheet > 0 ? m_lLabelsPerSheet : kMostLabels;
}

void frmPrintEtiket::cmbStart_Changed() {
    // A position no label of the sheet has keeps the preview as it is: printing, or the preview asked for, refuses
    // it with the rule, once.
    const QString typed = cmbStart->text();
    if (!typed.trimmed().isEmpty() && !FieldText::wholeNumber(typed, 1, startPositions()))
        return;
    const bool fill = chkVulpagina->isChecked();
    cmbBron_Changed();
    chkVulpagina->setChecked(fill);
}

void frmPrintEtiket::cmbUitlijnen_Changed() {
    cmdPrint_Click();
}

void frmPrintEtiket::chkNederland_Click() {
    cmdPrint_Click();
}

void frmPrintEtiket::chkVulpagina_Click() {
    cmdPrint_Click();
}

std::optional<long> frmPrintEtiket::typedNumber(QWidget* box, std::optional<long> whenEmpty, long least, long most,
                                                const QString& rule) {
    if (whenEmpty && ControlText::read(box).value_or(QString()).trimmed().isEmpty())
        ControlText::write(box, QString::number(*whenEmpty));
    if (rule.isEmpty())
        return FieldText::takeWholeNumber(box, {least, most, QString()});
    const std::optional<qint64> number =
        FieldText::wholeNumber(ControlText::read(box).value_or(QString()), least, most);
    if (!number)
        FieldText::refuse(box, rule);
    return number ? std::optional<long>(long(*number)) : std::nullopt;
}

bool frmPrintEtiket::takeNumberBoxes() {
    const std::optional<long> topmarge = typedNumber(txtTopmarge, 10, 0, 99);
    const std::optional<long> start =
        topmarge ? typedNumber(cmbStart, 1, 1, startPositions(),
                               TranslateWord(QStringLiteral("Het etiketnummer om op te beginnen moet een geheel getal "
                                                            "van 1 tot en met %1 zijn: zoveel etiketten heeft een vel "
                                                            "van dit formaat."))
                                   .arg(startPositions()))
                 : std::nullopt;
    // An emptied copies box says no number of copies: it is refused, not taken as one.
    const std::optional<long> copies = start ? typedNumber(txtAantal, std::nullopt, 1, 999) : std::nullopt;
    if (!copies)
        return false;
    LabelSheetSettings e = engine().settings();
    e.lPaddingTop = *topmarge;
    e.lStart = *start;
    e.lAantal_afdrukken = *copies;
    engine().setSettings(e);
    return true;
}

void frmPrintEtiket::txtTopmarge_Change() {
    // Only what the user types: a text set by code draws nothing.
    if (!isActiveControl(txtTopmarge))
        return;
    if (txtTopmarge->text().isEmpty())
        txtTopmarge->setText(QStringLiteral("0"));
    // A number typed halfway ("2,") draws nothing yet; a whole one draws, and any other is refused by the redraw.
    if (!ProgramText::toNumber(txtTopmarge->text()))
        return;
    txtTopmarge->setSelLength(int(txtTopmarge->text().size()));
    cmdPrint_Click();
}
