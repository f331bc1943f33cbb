#include "printing/LabelSheetEngine.h"

#include "core/AddressStore.h"
#include "core/Globals.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "core/mdlUpdate.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/SelectionWindow.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/TwipsScale.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbText.h"
#include "printing/LabelLayout.h"
#include "printing/LabelLines.h"
#include "printing/LabelSheetGeometry.h"
#include "printing/LabelSource.h"
#include "printing/LabelText.h"
#include "printing/mdlSetDefaultPrinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <QtMath>
#include <qdrawutil.h>

namespace {
const QString kHuidigAdres = QStringLiteral("Huidig adres");
constexpr long kTypeMismatch = 13;
// The addresses a question about labels with lines left off names; it counts the others.
constexpr qsizetype kNamesTold = 10;
// As much of a name as the question shows.
constexpr qsizetype kNameLength = 60;

// The frame of a label as Windows etches it: a dark line outside a light one at the top and left, and the other
// way round at the bottom and right.
const QPalette& etched() {
    static const QPalette palette = [] {
        QPalette p;
        p.setColor(QPalette::Light, Qt::white);
        p.setColor(QPalette::Dark, QColor(160, 160, 160));
        p.setColor(QPalette::Mid, QColor(160, 160, 160));
        return p;
    }();
    return palette;
}

int dotsPerMeter(double twipsPerPixel) {
    return qRound(TwipsScale::TwipsPerInch / twipsPerPixel / 0.0254);
}

int pixels(double twips, double twipsPerPixel) {
    return qMax(1, qCeil(twips / twipsPerPixel));
}

} // namespace

LabelSheetEngine::LabelSheetEngine(QObject* parent)
    : QObject(parent), m_font(QStringLiteral("MS Sans Serif")), m_twipsPerPixelX(twipsPerPixelX()),
      m_twipsPerPixelY(twipsPerPixelY()) {
    m_font.setPointSizeF(8);
}

LabelSheetEngine::~LabelSheetEngine() = default;

void LabelSheetEngine::setTwipsPerPixel(double across, double down) {
    m_twipsPerPixelX = across;
    m_twipsPerPixelY = down;
}

LabelSheetFormat LabelSheetEngine::format() const {
    LabelSheetFormat f;
    f.dblBreedte = m_settings.dblBreedte;
    f.dblHoogte = m_settings.dblHoogte;
    f.dblLinkermarge = m_settings.dblLinkermarge;
    f.dblTopmarge = m_settings.dblTopmarge;
    f.dblHor_Ruimte = m_settings.dblHor_Ruimte;
    f.dblVer_Ruimte = m_settings.dblVer_Ruimte;
    f.lAantal_Kol = m_settings.lAantal_Kol;
    f.lAantal_Rijen = m_settings.lAantal_Rijen;
    return f;
}

bool LabelSheetEngine::DrukPaginaAf(long r_lPagina, bool bNewPage) {
    // The preview goes on showing its own sheet.
    const long shown = m_sheet;
    m_sheet = r_lPagina;
    m_newPageFirst = bNewPage;
    const bool drawn = DrawLabelPage(true);
    m_newPageFirst = false;
    m_sheet = shown;
    return drawn;
}

void LabelSheetEngine::PrintPreview() {
    m_sheet = 1;
    m_preview.fill(Qt::white);
    emit cleared();
    release();
    DrawLabelPage(false);
}

bool LabelSheetEngine::redraw() {
    return DrawLabelPage(false);
}

bool LabelSheetEngine::showSheet(long sheet) {
    m_sheet = sheet;
    return redraw();
}

void LabelSheetEngine::release() {
    m_keys.reset();
}

bool LabelSheetEngine::SetPrinter(const QString& r_sDeviceName) {
    m_rememberedPrinter = PrinterCatalog::printer().deviceName();
    if (!r_sDeviceName.isEmpty() && !PrinterCatalog::select(r_sDeviceName))
        return false;
    PrintDevice& printer = PrinterCatalog::printer();
    printer.setColorMode(PrintDevice::ColorModeColor);
    printer.setPrintQuality(PrintDevice::QualityHigh);
    printer.setFont(m_font);
    // The queue is asked for the paper the sheet is made on; a sheet no paper of it holds is refused before
    // anything prints.
    const bool laidOut = m_settings.lAantal_Kol > 0 && m_settings.lAantal_Rijen > 0;
    printer.setSheet(laidOut ? LabelSheetGeometry::sheetSize(format()) * 10 / LabelSheetGeometry::TwipsPerCm
                             : QSizeF());
    printer.clearError();
    m_outside = QMarginsF();
    m_cutLabels = 0;
    m_cutNames.clear();
    m_cutMore = false;
    return true;
}

void LabelSheetEngine::RestoreDefaultPrinter() {
    if (PrinterCatalog::printer().deviceName() != m_rememberedPrinter)
        mdlSetDefaultPrinter::MakeDefaultPrinter(m_rememberedPrinter);
}

bool LabelSheetEngine::DrawLabelPage(bool bPrint) {
    // While the source is read the windows paint, and a resize asks for a draw: the draw that reads it follows.
    if (m_settings.lAantal_Kol == 0 || m_settings.lAantal_Rijen == 0 || m_reading)
        return false;
    bool drawn = false;
    QString failure;
    const bool ok = catchVbError(
        [&] {
            m_tokens = LabelLayout::readTokens();
            drawn = openSource() && drawSheet(bPrint);
        },
        [&](long, const QString& description) { failure = description; });
    return ok ? drawn : failDraw(failure, bPrint);
}

bool LabelSheetEngine::openSource() {
    const bool selection = FormLoaded(WindowName::frmSelectie);
    const BoundQuery resultQuery = selection ? SelectionWindow::resultQuery() : BoundQuery();
    if (selection && resultQuery.sql.isEmpty()) {
        m_keys.reset();
        return false;
    }
    if (!selection && m_settings.sSelectie != kHuidigAdres && m_settings.sSelectie.contains(QLatin1String("Markering")))
        m_settings.sSelectie = QStringLiteral("Markering_") + g_sComputerNaam;
    if (!m_keys) {
        LabelSource::Source source;
        if (selection) {
            source.kind = LabelSource::Source::Kind::Query;
            source.query = resultQuery;
        } else if (m_settings.sSelectie == kHuidigAdres) {
            source.address = AddressKey{m_settings.lAdresID};
        } else {
            // The source comes from the stored settings through the dialog: only a column of the address table is
            // read.
            source.kind = LabelSource::Source::Kind::Column;
            source.column = m_settings.sSelectie;
        }
        // The selection's result is read already, into its grid: a million rows would take seconds to read again
        // before the first sheet shows.
        if (std::optional<QList<AddressKey>> shown = selection ? SelectionWindow::resultGridKeys() : std::nullopt) {
            m_keys = std::move(shown);
        } else {
            m_reading = true;
            CoreOutcome<QList<AddressKey>> read;
            if (selection || !m_settings.sSelectie.isEmpty())
                read = LabelSource::keys(source);
            m_reading = false;
            m_keys = read.valueOrThrow();
        }
    }
    if (m_keys->isEmpty()) {
        m_keys.reset();
        return false;
    }
    return true;
}

void LabelSheetEngine::applyFont() {
    if (!m_settings.sLettertype.isEmpty())
        m_font.setFamily(m_settings.sLettertype);
    if (!m_settings.sFontSize.isEmpty()) {
        QString size = m_settings.sFontSize;
        size.replace(QLatin1Char('.'), g_sDecimalSeparator);
        bool ok = false;
        const double points = Vb::CDbl(size, &ok);
        if (!ok || points <= 0)
            throw VbError(kTypeMismatch, QStringLiteral("Type mismatch"));
        m_font.setPointSizeF(points);
    }
    m_font.setBold(m_settings.bBold);
    m_font.setItalic(m_settings.bItalic);
    m_font.setUnderline(m_settings.bUnderline);
    m_font.setStrikeOut(m_settings.bStrikethru);
}

bool LabelSheetEngine::drawSheet(bool bPrint) {
    const LabelSheetFormat f = format();
    applyFont();
    const int perSheet = int(m_settings.lAantal_Kol * m_settings.lAantal_Rijen);
    const LabelSheetGeometry::SheetMapping sheet = LabelSheetGeometry::map(
        int(m_keys->size()), int(m_settings.lStart), perSheet, int(m_sheet), m_settings.bVulpagina);
    // The addresses of this sheet alone, in the order of their keys; a sheet whose addresses were all deleted since
    // the source was read has nothing to draw.
    const int onSheet = m_settings.bVulpagina ? 1 : perSheet - sheet.firstPosition + 1;
    Connection& db = *g_clsConnection->Connection();
    RecordSet records(db);
    AddressStore(db).open(records, m_keys->mid(sheet.firstRecord - 1, onSheet)).throwFailure();
    if (records.recordCount() == 0)
        return false;
    m_sheet = sheet.sheet;
    if (!bPrint) {
        emit drawing();
        emit sheetChosen(m_sheet);
    }

    PrintDevice* printer = nullptr;
    if (bPrint) {
        printer = &PrinterCatalog::printer();
        printer->setFont(m_font);
        if ((m_newPageFirst && !printer->NewPage()) || !printer->print(QStringLiteral(" ")))
            throw VbError(printer->errorNumber(), printer->errorDescription());
        printer->setCurrentX(0);
        printer->setForeColor(OleColor(m_settings.lColor));
    }
    QString text = m_printText;
    QList<std::pair<int, LabelLines::Label>> labels;
    for (int position = 1; position <= perSheet; ++position) {
        if (sheet.records[position - 1] == 0)
            continue;
        if (!m_settings.bVulpagina || position == sheet.firstPosition)
            text = FillLabelText(records, m_tokens, m_settings.bNLD, m_settings.bVulpagina, text);
        const LabelLines::Label label =
            LabelLines::layOut(text, f, position, m_settings.lPaddingTop, m_settings.sUitlijning, m_font);
        if (printer) {
            PrintLabelLines(label);
            if (!label.whole)
                noteCut(text);
        } else {
            labels.append({position, label});
        }
    }
    const QSizeF size = LabelSheetGeometry::sheetSize(f);
    m_pageSize =
        QSize(int(LabelSheetGeometry::wholeTwips(size.width())), int(LabelSheetGeometry::wholeTwips(size.height())));
    if (bPrint)
        return true;
    m_printText = text;
    m_preview = previewOf(labels);
    emit drawn();
    return true;
}

void LabelSheetEngine::noteCut(const QString& text) {
    ++m_cutLabels;
    QString name = text.section(QStringLiteral("\r\n"), 0, 0);
    name.replace(LabelText::NoBreakSpace, QLatin1Char(' '));
    if (name.size() > kNameLength)
        name = name.left(kNameLength - 1) + QChar(0x2026);
    if (m_cutNames.contains(name))
        return;
    if (m_cutNames.size() < kNamesTold)
        m_cutNames << name;
    else
        m_cutMore = true;
}

// Drawn at the sheet's size at once: what a surface one gap larger would hold past the sheet is cut off anyway, and a
// large sheet's picture is not copied once more. The lines in the printer's font, its metrics in twips.
QImage LabelSheetEngine::previewOf(const QList<std::pair<int, LabelLines::Label>>& labels) const {
    const LabelSheetFormat f = format();
    const QSizeF size = LabelSheetGeometry::sheetSize(f);
    QImage image(pixels(size.width(), m_twipsPerPixelX), pixels(size.height(), m_twipsPerPixelY), QImage::Format_RGB32);
    // The image has the screen's resolution, so that the font shows at its size in points.
    image.setDotsPerMeterX(dotsPerMeter(m_twipsPerPixelX));
    image.setDotsPerMeterY(dotsPerMeter(m_twipsPerPixelY));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(vbColorToQColor(OleColor(m_settings.lColor)));
    const int perSheet = int(m_settings.lAantal_Kol * m_settings.lAantal_Rijen);
    for (int position = 1; position <= perSheet; ++position) {
        const PixelRect frame = LabelSheetGeometry::previewFrame(f, position, m_twipsPerPixelX, m_twipsPerPixelY);
        qDrawShadeRect(&painter, frame.left, frame.top, frame.width(), frame.height(), etched(), true, 1, 0);
    }
    painter.scale(1 / m_twipsPerPixelX, 1 / m_twipsPerPixelY);
    for (const auto& [position, label] : labels) {
        const QFont font = TwipsScale::sized(m_font, label.points);
        const double ascent = QFontMetricsF(font).ascent();
        painter.setFont(font);
        for (const LabelLines::Line& line : label.lines)
            painter.drawText(QPointF(line.at.x(), line.at.y() + ascent), line.text);
    }
    return image;
}

// A format holds the measures of the sheet itself, so the labels are placed from the paper's corner, not from where
// the printer's printable area begins: the same sheet prints alike on every printer. What falls outside that area
// is noted, for the print run to name before the document goes to the printer.
void LabelSheetEngine::PrintLabelLines(const LabelLines::Label& label) {
    PrintDevice& printer = PrinterCatalog::printer();
    // A label whose lines fit only smaller prints in that size, as the preview shows it.
    QFont font = m_font;
    font.setPointSizeF(label.points);
    printer.setFont(font);
    const QRectF printable = printer.printableArea();
    for (const LabelLines::Line& line : label.lines) {
        printer.setCurrentX(line.at.x() - printable.left());
        printer.setCurrentY(line.at.y() - printable.top());
        if (!printable.size().isEmpty()) {
            const QRectF box(line.at, QSizeF(line.width, printer.textHeight()));
            m_outside = QMarginsF(qMax(m_outside.left(), printable.left() - box.left()),
                                  qMax(m_outside.top(), printable.top() - box.top()),
                                  qMax(m_outside.right(), box.right() - printable.right()),
                                  qMax(m_outside.bottom(), box.bottom() - printable.bottom()));
        }
        printer.print(line.text);
    }
}

bool LabelSheetEngine::failDraw(const QString& description, bool bPrint) {
    MsgBox(TranslateWord(QStringLiteral("Fout bij het afdrukken naar dit apparaat.")) + QStringLiteral("\r\n") +
               description,
           Vb::Exclamation, g_sMelding);
    PrintDevice& printer = PrinterCatalog::printer();
    printer.KillDoc();
    if (bPrint && printer.deviceName() != m_rememberedPrinter)
        mdlSetDefaultPrinter::MakeDefaultPrinter(m_rememberedPrinter);
    return false;
}

#include "moc_LabelSheetEngine.cpp"
