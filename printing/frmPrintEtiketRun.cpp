// The print run: the selected sheets of the dialog as one document on the chosen printer, and the dialog's
// settings stored after it.
#include "framework/FormTranslation.h"
#include "framework/ShowOutcome.h"
#include "printing/frmPrintEtiket.h"

#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/SettingKeys.h"
#include "core/mdlMeldingen.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/vb/ProgramText.h"
#include "printing/LabelSheetEngine.h"
#include "printing/LabelSheetGeometry.h"
#include "printing/ZirbPrintPreview.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QtMath>

namespace {
QString trueFalse(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

void frmPrintEtiket::cmdAfdrukken_Click() {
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
        ZirbPrintPreview->SetPrinter(cmbPrinters->text());
    });
    if (!ready || !taken)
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
    int printed = 0;
    for (int i = 0; i < list_Pagina->count(); ++i) {
        const QListWidgetItem* item = list_Pagina->item(i);
        if (!item->isSelected())
            continue;
        if (printed > 0)
            PrinterCatalog::printer().NewPage();
        if (!ZirbPrintPreview->DrukPaginaAf(item->text().toLong()))
            break;
        ++printed;
    }
    // A sheet the engine could not draw dropped the document, the sheets before it too, after its own message.
    if (printed == 0 || !PrinterCatalog::printer().isPrinting()) {
        PrinterCatalog::printer().KillDoc();
        ZirbPrintPreview->RestoreDefaultPrinter();
        return;
    }
    // Nothing has reached the printer yet: the text it would cut off is named first.
    if (!printCutText()) {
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
