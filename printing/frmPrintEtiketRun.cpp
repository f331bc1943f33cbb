// The print run: the selected sheets of the dialog as one document on the chosen printer, and the dialog's
// settings stored after it.
#include "framework/FormTranslation.h"
#include "framework/ShowOutcome.h"
#include "printing/frmPrintEtiket.h"

#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/SettingKeys.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "platform/print/CupsQueue.h"
#include "platform/print/LineBreaking.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/ui/StoppableProgress.h"
#include "platform/vb/ProgramText.h"
#include "printing/LabelSheetEngine.h"
#include "printing/LabelSheetGeometry.h"
#include "printing/ZirbPrintPreview.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QtMath>

namespace {
QString trueFalse(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

void frmPrintEtiket::cmdAfdrukken_Click() {
    if (m_printing)
        return;
    bool taken = false;
    const bool ready = guarded("cmdAfdrukken_Click", [this, &taken] {
        // The copies as the box holds them now: typed after the last preview, they count all the same. A box
        // refused prints nothing.
        const long drawnFrom = engine().settings().lStart;
        taken = takeNumberBoxes();
        if (!taken)
            return;
        // A preview on screen is printed as it stands, with the user's choice of sheets; a start position typed
        // since it was drawn gives other sheets, which are drawn and all chosen first.
        if (ZirbPrintPreview->isHidden())
            cmdPrint_Click();
        else if (engine().settings().lStart != drawnFrom)
            cmbStart_Changed();
    });
    if (!ready || !taken)
        return;
    const QStringList sheets = chosenSheets();
    if (sheets.isEmpty()) {
        tellNothingToPrint();
        return;
    }
    if (!choosePrinter())
        return;
    PrintDevice& printer = PrinterCatalog::printer();
    // Each sheet once in the document; the printer makes the copies.
    printer.setCopies(int(engine().settings().lAantal_afdrukken));
    // The test line opens the document; nothing reaches the printer before it is ended.
    printer.print(QString());
    if (printer.errorNumber() > 0) {
        refuseRun(printer.errorDescription());
        return;
    }
    const QPointer<frmPrintEtiket> self(this);
    const SheetsDrawn drawn = printSheets(sheets);
    if (!self) {
        PrinterCatalog::printer().KillDoc();
        return;
    }
    endRun(drawn);
}

QStringList frmPrintEtiket::chosenSheets() const {
    QStringList sheets;
    for (int i = 0; i < list_Pagina->count(); ++i)
        if (list_Pagina->item(i)->isSelected())
            sheets << list_Pagina->item(i)->text();
    return sheets;
}

void frmPrintEtiket::tellNothingToPrint() {
    QString why;
    if (list_Pagina->count() > 0)
        why = TranslateWord(QStringLiteral("kies in de lijst \"Af te drukken pagina's\" de pagina's die u wilt "
                                           "afdrukken."));
    else if (!m_sFormatProblem.isEmpty())
        why = m_sFormatProblem;
    else if (m_bSelectie)
        why = TranslateWord(QStringLiteral("de selectie heeft geen adressen."));
    else if (m_sBron == QLatin1String("Huidig adres"))
        why = TranslateWord(QStringLiteral("er is geen opgeslagen adres geopend."));
    else
        why = TranslateWord(QStringLiteral("bij \"%1\" is geen adres aangevinkt.")).arg(cmbBron->text());
    MsgBox(TranslateWord(QStringLiteral("Er is niets af te drukken:")) + QLatin1Char(' ') + why, Vb::Information,
           g_sMelding);
}

bool frmPrintEtiket::choosePrinter() {
    const QString chosen = cmbPrinters->text();
    if (chosen.isEmpty() && !PrinterCatalog::installedPrinters().isEmpty()) {
        MsgBox(TranslateWord(QStringLiteral("Kies bij \"Printer\" de printer waarop u wilt afdrukken.")),
               Vb::Exclamation, g_sMelding);
        cmbPrinters->setFocus();
        return false;
    }
    if (ZirbPrintPreview->SetPrinter(chosen))
        return true;
    // Gone from the printing system since the window showed it: the labels go to no other printer in its place, and
    // the list offers the printers there are now.
    const QString why = CupsQueue::unavailable(chosen);
    MsgBox((why.isEmpty() ? TranslateWord(QStringLiteral("Fout bij het afdrukken naar dit apparaat.")) : why) +
               QStringLiteral("\r\n") + TranslateWord(QStringLiteral("Kies een printer uit de lijst.")),
           Vb::Exclamation, g_sMelding);
    fillPrinters(PrinterCatalog::installedPrinters(), QString());
    cmbPrinters->setFocus();
    return false;
}

frmPrintEtiket::SheetsDrawn frmPrintEtiket::printSheets(const QStringList& sheets) {
    const QPointer<frmPrintEtiket> self(this);
    StoppableProgress progress(this, TranslateWord(QStringLiteral("Etiketten afdrukken")),
                               TranslateWord(QStringLiteral("%1 van %2 vellen")), int(sheets.size()));
    SheetsDrawn drawn;
    m_printing = true;
    m_stopAsked = false;
    for (const QString& sheet : sheets) {
        if (!ZirbPrintPreview->DrukPaginaAf(sheet.toLong(), drawn.count > 0)) {
            // An error dropped the document, after its message; else the sheet's addresses are gone since they were
            // counted.
            if (PrinterCatalog::printer().isPrinting())
                drawn.gone = sheet;
            break;
        }
        ++drawn.count;
        const bool going = progress.step(drawn.count);
        // The program may end meanwhile, closing the window.
        if (!self)
            return drawn;
        if (!going || m_stopAsked) {
            drawn.stopped = true;
            break;
        }
    }
    m_printing = false;
    return drawn;
}

void frmPrintEtiket::endRun(const SheetsDrawn& drawn) {
    PrintDevice& printer = PrinterCatalog::printer();
    // A sheet the engine could not draw dropped the document, the sheets before it too, after its own message; a
    // run stopped sends none of it.
    if (drawn.stopped || drawn.count == 0 || !printer.isPrinting()) {
        const bool nothing = !drawn.stopped && !drawn.gone.isEmpty();
        printer.KillDoc();
        ZirbPrintPreview->RestoreDefaultPrinter();
        if (drawn.stopped)
            MsgBox(TranslateWord(QStringLiteral("Het afdrukken is gestopt: er is niets afgedrukt.")), Vb::Information,
                   g_sMelding);
        else if (nothing)
            MsgBox(
                TranslateWord(QStringLiteral("Er is niets af te drukken: de adressen van de gekozen pagina's zijn er "
                                             "niet meer.")),
                Vb::Information, g_sMelding);
        if (std::exchange(m_closeAfterRun, false))
            Forms::unload(this);
        return;
    }
    // Nothing has reached the printer yet: the text it would cut off, and the labels that lose lines, are named
    // first.
    if (!printCutText() || !printShortLabels()) {
        PrinterCatalog::printer().KillDoc();
        ZirbPrintPreview->RestoreDefaultPrinter();
        return;
    }
    if (!PrinterCatalog::printer().EndDoc()) {
        refuseRun(PrinterCatalog::printer().errorDescription());
        return;
    }
    SaveSettings();
    // The printer that printed the labels stays the program's current printer: the window opens on it next time.
    if (!drawn.gone.isEmpty())
        MsgBox(
            TranslateWord(QStringLiteral("Er zijn %1 pagina's afgedrukt. De adressen van pagina %2 zijn er niet meer; "
                                         "de pagina's vanaf daar zijn niet afgedrukt."))
                .arg(drawn.count)
                .arg(drawn.gone),
            Vb::Information, g_sMelding);
}

bool frmPrintEtiket::printShortLabels() {
    const int cut = engine().cutLabels();
    if (cut == 0)
        return true;
    const QString labels = cut == 1 ? TranslateWord(QStringLiteral("Op 1 etiket"))
                                    : TranslateWord(QStringLiteral("Op %1 etiketten")).arg(cut);
    QString named = engine().cutNames().join(QStringLiteral("\r\n"));
    if (engine().moreCut())
        named += QStringLiteral("\r\n…");
    const QString question =
        labels + QLatin1Char(' ') +
        TranslateWord(QStringLiteral("passen niet alle regels van het adres, ook niet in de kleinste letter (%1 "
                                     "punten); de regels die niet passen, worden niet afgedrukt. Het gaat om:"))
            .arg(LineBreaking::LeastPoints) +
        QStringLiteral("\r\n") + named + QStringLiteral("\r\n") + TranslateWord(QStringLiteral("Toch afdrukken?"));
    return MsgBox(question, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) == Vb::Yes;
}

bool frmPrintEtiket::printCutText() {
    // A tenth of a millimetre: what a glyph's own side bearing may take.
    constexpr double kUnseen = 0.1 * LabelSheetGeometry::TwipsPerCm / 10;
    const QMarginsF outside = engine().outsidePrintable();
    QStringList sides;
    double most = 0;
    for (const auto& [side, twips] : {std::pair{"links", outside.left()}, std::pair{"boven", outside.top()},
                                      std::pair{"rechts", outside.right()}, std::pair{"onder", outside.bottom()}}) {
        if (twips <= kUnseen)
            continue;
        sides << TranslateWord(QString::fromLatin1(side));
        most = qMax(most, twips);
    }
    if (sides.isEmpty())
        return true;
    const double millimetres = qCeil(most * 10 / LabelSheetGeometry::TwipsPerCm * 10) / 10.0;
    const QString question =
        TranslateWord(QStringLiteral("De tekst van \"%1\" valt tot %2 mm buiten het deel van het papier waarop de "
                                     "printer \"%3\" kan afdrukken (%4); daar wordt hij afgesneden."))
            .arg(cmbEtiketformaat->text(), ProgramText::fromNumber(millimetres), PrinterCatalog::printer().deviceName(),
                 sides.join(QStringLiteral(", "))) +
        QStringLiteral("\r\n") + TranslateWord(QStringLiteral("Toch afdrukken?"));
    return MsgBox(question, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) == Vb::Yes;
}

// A printer that refused the run: the user reads why, and the printer before the run is the current one again, so
// that the window opens on the printer last used, not on the one that refused.
void frmPrintEtiket::refuseRun(const QString& why) {
    MsgBox(TranslateWord(QStringLiteral("Fout bij het afdrukken naar dit apparaat.")) + QStringLiteral("\r\n") + why,
           Vb::Exclamation, g_sMelding);
    ZirbPrintPreview->RestoreDefaultPrinter();
}

void frmPrintEtiket::SaveSettings() {
    guarded("SaveSettings", [this] {
        const QFont font = lblVoorbeeld->font();
        ShowOutcome(WriteSettings(
            {SettingKeys::EtiketPaddingTop(), SettingKeys::EtiketNederland(), SettingKeys::EtiketStart(),
             SettingKeys::EtiketFormaat(QString()), SettingKeys::EtiketFont(), SettingKeys::EtiketFontSize(),
             SettingKeys::EtiketFontBold(), SettingKeys::EtiketFontItalic(), SettingKeys::EtiketFontStrikethru(),
             SettingKeys::EtiketFontUnderline(), SettingKeys::EtiketUitlijnen(), SettingKeys::EtiketBron(QString()),
             SettingKeys::EtiketForeColor()},
            {QString::number(engine().settings().lPaddingTop), chkNederland->isChecked() ? "1" : "0", cmbStart->text(),
             cmbEtiketformaat->text(), font.family(), QLocale().toString(font.pointSizeF()), trueFalse(font.bold()),
             trueFalse(font.italic()), trueFalse(font.strikeOut()), trueFalse(font.underline()), cmbUitlijnen->text(),
             cmbBron->text(), QString::number(voorbeeldForeColor())}));
    });
}
