/*
 * Implements cDLG's common dialogs on top of the dialog seam. Each public method first calls
 * begin(), turns its arguments into a seam request and shows the dialog through a Show call. When
 * the user confirms, it writes the answer back into the caller's arguments and sets the return
 * code to 1. Open and save share fileDialog, which parses the filter text once and maps the
 * 1-based FilterIndex to the seam's 0-based index and back. Between calls the instance keeps
 * sixteen custom colours, filled on first use, and one printer created by the first print or page
 * dialog; passOn copies that printer's settings into a caller's printer.
 */
#include "framework/cDLG.h"

#include "platform/ui/DialogSeam.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/VbText.h"

#include <QColorDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <cmath>

namespace {
// The file and title buffers of the dialogs hold this many characters, the end mark included.
constexpr int kBufferLength = 10000;
// The device name of a printer's settings holds this many characters, the end mark included.
constexpr int kDeviceNameLength = 32;

// QFileInfo::fileName keeps what follows the last separator: "/d/a.txt" gives "a.txt", and a path
// ending in "/" gives an empty name.
QString withoutFolder(const QString& path) {
    return QFileInfo(path).fileName();
}
} // namespace

cDLG::cDLG() = default;
cDLG::~cDLG() = default;

// Returns an invalid QVariant for every message and ignores its arguments.
QVariant cDLG::DialogHook(qint32, qint32, qint32, qint32) {
    return QVariant();
}

// Resets both result codes, so APIReturn stays 0 unless the dialog about to be shown is confirmed.
void cDLG::begin() {
    m_apiReturn = 0;
    m_extendedError = 0;
}

// --- files ---------------------------------------------------------------------------------------------------

QList<cDLG::FilterEntry> cDLG::filterEntries(const QString& filter) {
    // The dialog reads description and pattern pairs up to the first empty description.
    QStringList parts = filter.split(QRegularExpression(QStringLiteral("[|:]")));
    // Two empty strings pad the parts so a trailing description still gets a pattern and the loop
    // then meets an empty description and stops. For "Text|*.txt|All" the parts are Text, *.txt,
    // All, "", "", which gives the entries (Text, *.txt) and (All, "").
    parts << QString() << QString();
    QList<FilterEntry> entries;
    for (int i = 0; i + 1 < parts.size() && !parts.at(i).isEmpty(); i += 2)
        entries.append({parts.at(i), parts.at(i + 1)});
    return entries;
}

QStringList cDLG::NameFilters(const QString& filter) {
    QStringList nameFilters;
    for (const FilterEntry& entry : filterEntries(filter)) {
        QStringList patterns;
        // Patterns within one entry are separated by semicolons, trimmed and kept once each:
        // "*.doc; *.*;*.doc" becomes *.doc and *, shown as "Docs (*.doc *)".
        for (const QString& part : entry.pattern.split(QLatin1Char(';'))) {
            QString pattern = part.trimmed();
            // "*.*" also matches a name without an extension.
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
            if (!pattern.isEmpty() && !patterns.contains(pattern))
                patterns << pattern;
        }
        // An entry with no usable pattern, such as (All, ""), lists every file as "All (*)".
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        nameFilters << entry.description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return nameFilters;
}

bool cDLG::fileDialog(bool save, QString& Filename, QString& FileTitle, qint32 flags, QString& Filter,
                      qint32& FilterIndex, const QString& InitDir, const QString& DlgTitle, const QString& DefaultExt,
                      QWidget* Owner, qint32& Flags) {
    begin();
    SelectedFiles.clear();
    // The entries are parsed once so that the same list later turns the answer's 0-based filter
    // back into FilterIndex and Filter.
    const QList<FilterEntry> entries = filterEntries(Filter);
    DialogSeam::FileRequest request;
    request.save = save;
    request.caption = DlgTitle;
    // A name with a folder opens that folder with the file chosen.
    const QFileInfo given(Filename);
    // Only a forward slash counts as a folder: "/d/a.txt" opens /d, while a bare name opens
    // InitDir.
    request.folder = !Filename.isEmpty() && Filename.contains(QLatin1Char('/')) ? given.absolutePath() : InitDir;
    request.fileName = Filename;
    request.nameFilters = NameFilters(Filter);
    // FilterIndex 0, a negative index or one past the last entry all select the first filter.
    request.filter = FilterIndex >= 1 && FilterIndex <= entries.size() ? FilterIndex - 1 : 0;
    request.multiSelect = flags & OFN_ALLOWMULTISELECT;
    request.mustExist = flags & OFN_FILEMUSTEXIST;
    request.confirmOverwrite = flags & OFN_OVERWRITEPROMPT;
    request.defaultSuffix = DefaultExt;

    const DialogSeam::FileAnswer answer = ShowFileDialog(Owner, request);
    // An accepted answer without files is handled like a cancel.
    if (answer.accepted && !answer.files.isEmpty()) {
        m_apiReturn = 1;
        SelectedFiles = answer.files;
        if (answer.files.size() == 1) {
            Filename = answer.files.first();
        } else {
            // For several files the result is the folder of the first file followed by each bare
            // name, so /d/a.txt and /d/b.txt give "/d a.txt b.txt"; SelectedFiles keeps the whole
            // paths.
            QStringList names{QFileInfo(answer.files.first()).absolutePath()};
            for (const QString& file : answer.files)
                names << withoutFolder(file);
            Filename = names.join(QLatin1Char(' '));
        }
        FileTitle = withoutFolder(answer.files.first());
        // Flags returns the flag word actually used, including the bits that the caller's booleans
        // added.
        Flags = flags;
        if (!entries.isEmpty()) {
            // The seam's index is clamped into the entries. Filter then holds only the chosen
            // pair, with the description and pattern joined by a null character.
            const int chosen = qBound(0, answer.filter, int(entries.size()) - 1);
            FilterIndex = chosen + 1;
            Filter = entries.at(chosen).description + QChar(0) + entries.at(chosen).pattern;
        }
        return true;
    }
    Filename.clear();
    FileTitle.clear();
    Flags = 0;
    // This is the only difference on cancel: a cancelled open gives -1, a cancelled save gives 0.
    FilterIndex = save ? 0 : -1;
    Filter.clear();
    return false;
}

bool cDLG::VBGetOpenFileName(QString& Filename, QString& FileTitle, const bool& FileMustExist, const bool& MultiSelect,
                             bool& ReadOnly, const bool& HideReadOnly, QString& Filter, qint32& FilterIndex,
                             const QString& InitDir, const QString& DlgTitle, const QString& DefaultExt,
                             QWidget* const& Owner, qint32& Flags, const bool&, QObject* const&) {
    // Hook and template bits are cleared because no hook is installed. The booleans only add bits,
    // so a bit already set in Flags stays set even when its boolean is false.
    qint32 flags = Flags & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
    if (MultiSelect)
        flags |= OFN_ALLOWMULTISELECT;
    if (ReadOnly)
        flags |= OFN_READONLY;
    if (HideReadOnly)
        flags |= OFN_HIDEREADONLY;
    if (FileMustExist)
        flags |= OFN_FILEMUSTEXIST;
    const bool ok =
        fileDialog(false, Filename, FileTitle, flags, Filter, FilterIndex, InitDir, DlgTitle, DefaultExt, Owner, Flags);
    // Flags now holds the flags used, so ReadOnly becomes true when either the caller's ReadOnly
    // or an OFN_READONLY bit in Flags was set. A cancel leaves ReadOnly as it was.
    if (ok && (Flags & OFN_READONLY))
        ReadOnly = true;
    return ok;
}

bool cDLG::VBGetSaveFileName(QString& Filename, QString& FileTitle, const bool& OverWritePrompt, QString& Filter,
                             qint32& FilterIndex, const QString& InitDir, const QString& DlgTitle,
                             const QString& DefaultExt, QWidget* const& Owner, qint32& Flags, const bool&,
                             QObject* const&) {
    // A save dialog always hides the read-only box.
    qint32 flags = (Flags & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE)) | OFN_HIDEREADONLY;
    if (OverWritePrompt)
        flags |= OFN_OVERWRITEPROMPT;
    return fileDialog(true, Filename, FileTitle, flags, Filter, FilterIndex, InitDir, DlgTitle, DefaultExt, Owner,
                      Flags);
}

QString cDLG::VBGetFileTitle(const QString& sFIle) {
    const QString title = withoutFolder(sFIle);
    // A title of 10000 characters or more leaves no room for the end mark and gives an empty
    // result.
    return title.size() < kBufferLength ? title : QString();
}

// --- colour --------------------------------------------------------------------------------------------------

void cDLG::fillCustomColors() {
    // Filled only once, so later calls keep colours set through setCustomColor or brought back
    // from a colour dialog.
    if (m_customColors)
        return;
    m_customColors.emplace();
    // Each colour starts as VbSystemColor::ScrollBars plus its index, converted through
    // vbColorToQColor and back through qColorToVbColor. The stored value is whatever that round
    // trip returns.
    for (int i = 0; i < 16; ++i)
        (*m_customColors)[i] = qint32(qColorToVbColor(vbColorToQColor(VbSystemColor::ScrollBars + OleColor(i))));
}

qint32 cDLG::CustomColor(int index) {
    // Indexes 0 to 15 only; any other index returns -1 without filling the colours.
    if (index < 0 || index > 15)
        return -1;
    fillCustomColors();
    return m_customColors->at(index);
}

void cDLG::setCustomColor(int index, qint32 color) {
    // Indexes outside 0 to 15 are ignored.
    if (index < 0 || index > 15)
        return;
    fillCustomColors();
    (*m_customColors)[index] = color;
}

bool cDLG::VBChooseColor(qint32& Color, const bool&, const bool&, const bool&, QWidget* const& Owner, const qint32&,
                         const bool&, QObject* const&) {
    begin();
    fillCustomColors();
    // The custom colours of the platform's dialog belong to the whole program: this instance's go in, and the
    // ones the user defined come back out.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, vbColorToQColor(OleColor(m_customColors->at(i))));
    DialogSeam::ColorRequest request;
    request.initial = vbColorToQColor(OleColor(Color));
    const DialogSeam::ColorAnswer answer = ShowColorDialog(Owner, request);
    // Custom colours are read back on cancel too, so colours defined in a cancelled dialog are
    // kept by this instance.
    for (int i = 0; i < 16; ++i)
        (*m_customColors)[i] = qint32(qColorToVbColor(QColorDialog::customColor(i)));
    if (!answer.accepted) {
        // On cancel Color is overwritten with -1, so the caller loses the colour it passed in.
        Color = -1;
        return false;
    }
    m_apiReturn = 1;
    Color = qint32(qColorToVbColor(answer.color));
    return true;
}

// --- font ----------------------------------------------------------------------------------------------------

bool cDLG::VBChooseFont(QFont& CurFont, qint32& PrinterDC, QWidget* const& Owner, qint32& Color, const qint32& MinSize,
                        const qint32& MaxSize, qint32& Flags, const bool&, QObject* const&) {
    begin();
    // Any PrinterDC other than -1 adds CF_PRINTERFONTS, and screen fonts are added only when
    // printer fonts are absent.
    if (PrinterDC == -1)
        PrinterDC = 0; // no printer offers fonts of its own here
    else
        Flags |= CF_PRINTERFONTS;
    if (!(Flags & CF_PRINTERFONTS))
        Flags |= CF_SCREENFONTS;
    // A nonzero Color switches on effects, which is what lets the dialog offer underline and
    // strikeout.
    if (Color != 0)
        Flags |= CF_EFFECTS;
    if (MinSize != 0 || MaxSize != 0)
        Flags |= CF_LIMITSIZE;
    // Flags is a reference and is changed here, before the dialog opens, so the caller sees the
    // adjusted word even after a cancel.
    Flags = (Flags & ~(CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_APPLY)) | CF_INITTOLOGFONTSTRUCT;

    DialogSeam::FontRequest request;
    request.initial = CurFont;
    request.effects = Flags & CF_EFFECTS;
    // Limits reach the dialog only when MinSize or MaxSize is nonzero or CF_LIMITSIZE was already
    // in Flags.
    if (Flags & CF_LIMITSIZE) {
        request.minSize = MinSize;
        request.maxSize = MaxSize;
    }
    const DialogSeam::FontAnswer answer = ShowFontDialog(Owner, request);
    if (!answer.accepted)
        return false;
    m_apiReturn = 1;
    QFont chosen = answer.font;
    // The size comes back in tenths of a point, within the limits asked for.
    double size = std::round(chosen.pointSizeF() * 10) / 10;
    // A limit of 0 or less means none. For example, 10.26 points rounds to 10.3; a MinSize of 12
    // then raises it to 12, and a MaxSize of 8 would lower it to 8.
    if (request.minSize > 0)
        size = qMax(size, double(request.minSize));
    if (request.maxSize > 0)
        size = qMin(size, double(request.maxSize));
    chosen.setPointSizeF(size);
    // Without effects, underline and strikeout come from CurFont, whatever the dialog returned.
    if (!request.effects) {
        chosen.setUnderline(CurFont.underline());
        chosen.setStrikeOut(CurFont.strikeOut());
    }
    CurFont = chosen;
    return true;
}

// --- printer -------------------------------------------------------------------------------------------------

QPrinter& cDLG::printer() {
    // The printer is created at high resolution on first use and kept, so a later print or page
    // dialog starts from the last one's choices.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void cDLG::passOn(QPrinter* target) {
    // Nothing is copied without a target or when the caller passed this instance's own printer.
    // m_printer must already exist, which both callers ensure by calling printer() first.
    if (!target || target == m_printer.get())
        return;
    const QPageLayout layout = m_printer->pageLayout();
    target->setCopyCount(m_printer->copyCount());
    target->setPageOrientation(layout.orientation());
    target->setPageSize(layout.pageSize());
    target->setResolution(m_printer->resolution());
}

bool cDLG::VBPrintDlg(QPrinter*& hDC, qint32& PrintRange, const bool& DisablePageNumbers, qint32& FromPage,
                      qint32& ToPage, const bool& DisableSelection, qint16& Copies, const bool& ShowPrintToFile,
                      const bool& DisablePrintToFile, bool& PrintToFile, bool& Collate, const bool&,
                      QWidget* const& Owner, QPrinter* const& Printer, const qint32&, const bool&, QObject* const&) {
    begin();
    QPrinter& chosen = printer();
    DialogSeam::PrintRequest request;
    request.printerName = chosen.printerName();
    request.pageNumbers = !DisablePageNumbers;
    request.selection = !DisableSelection;
    request.printToFile = ShowPrintToFile && !DisablePrintToFile;
    // Only 1 (pages) and 2 (selection) pass through; any other PrintRange asks for all pages.
    request.range = PrintRange == 1 || PrintRange == 2 ? PrintRange : 0;
    request.fromPage = FromPage;
    request.toPage = ToPage;
    if (!ShowPrintDialog(Owner, chosen, request))
        return false;
    m_apiReturn = 1;
    // hDC points into this instance: it lives only as long as the instance and is the same printer
    // that the next print or page dialog changes.
    hDC = &chosen;
    PrintRange = chosen.printRange() == QPrinter::PageRange ? 1 : chosen.printRange() == QPrinter::Selection ? 2 : 0;
    FromPage = chosen.fromPage();
    ToPage = chosen.toPage();
    PrintToFile = !chosen.outputFileName().isEmpty();
    Collate = chosen.collateCopies();
    // The copy count is clamped to the range 1 to 32767 so it fits the 16-bit Copies.
    Copies = qint16(qBound(1, chosen.copyCount(), 32767));
    // The settings hold the first characters of the printer's name only.
    const QString device = chosen.printerName().left(kDeviceNameLength - 1);
    SelectedPrinterName.clear();
    if (!device.isEmpty()) {
        // The first installed printer whose name starts with the kept characters is taken; if none
        // matches, SelectedPrinterName stays empty.
        for (const QString& installed : QPrinterInfo::availablePrinterNames()) {
            if (installed.startsWith(device)) {
                SelectedPrinterName = installed;
                break;
            }
        }
    }
    passOn(Printer);
    return true;
}

bool cDLG::VBPageSetupDlg2(QWidget* const& Owner, const bool& DisableMargins, const bool& DisableOrientation,
                           const bool& DisablePaper, const bool& DisablePrinter, float& LeftMargin,
                           float& MinLeftMargin, float& RightMargin, float& MinRightMargin, float& TopMargin,
                           float& MinTopMargin, float& BottomMargin, float& MinBottomMargin, qint32& PaperSize,
                           qint32& Orientation, qint32& PrintQuality, const qint32& Units, QPrinter* const& Printer,
                           const qint32&, const bool&, QObject* const&) {
    begin();
    QPrinter& chosen = printer();
    DialogSeam::PageRequest request;
    request.printerName = chosen.printerName();
    request.margins = !DisableMargins;
    request.orientation = !DisableOrientation;
    request.paper = !DisablePaper;
    request.printer = !DisablePrinter;
    if (!ShowPageSetupDialog(Owner, chosen, request))
        return false;
    m_apiReturn = 1;
    QPageLayout layout = chosen.pageLayout();
    // Changing the units converts this copy of the layout's margins: Units 0 gives inches, any
    // other value millimetres.
    layout.setUnits(Units == 0 ? QPageLayout::Inch : QPageLayout::Millimeter);
    const QMarginsF margins = layout.margins();
    const QMarginsF minimum = layout.minimumMargins();
    LeftMargin = float(margins.left());
    RightMargin = float(margins.right());
    TopMargin = float(margins.top());
    BottomMargin = float(margins.bottom());
    MinLeftMargin = float(minimum.left());
    MinRightMargin = float(minimum.right());
    MinTopMargin = float(minimum.top());
    MinBottomMargin = float(minimum.bottom());
    // The paper is reported as its windowsId number, Orientation as 2 for landscape and 1
    // otherwise, and PrintQuality as the printer's resolution in dots per inch.
    PaperSize = layout.pageSize().windowsId();
    Orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    PrintQuality = chosen.resolution();
    passOn(Printer);
    return true;
}

bool cDLG::VBPageSetupDlg(QWidget* const& Owner, const bool& DisableMargins, const bool& DisableOrientation,
                          const bool& DisablePaper, const bool& DisablePrinter, qint32& LeftMargin,
                          qint32& MinLeftMargin, qint32& RightMargin, qint32& MinRightMargin, qint32& TopMargin,
                          qint32& MinTopMargin, qint32& BottomMargin, qint32& MinBottomMargin, qint32& PaperSize,
                          qint32& Orientation, qint32& PrintQuality, const qint32& Units, QPrinter* const& Printer,
                          const qint32& Flags, const bool& Hook, QObject* const& EventSink) {
    // The whole-number margins are widened to floats for VBPageSetupDlg2, which overwrites them
    // without reading them.
    std::array<float, 8> m{float(LeftMargin), float(MinLeftMargin), float(RightMargin),  float(MinRightMargin),
                           float(TopMargin),  float(MinTopMargin),  float(BottomMargin), float(MinBottomMargin)};
    const bool ok = VBPageSetupDlg2(Owner, DisableMargins, DisableOrientation, DisablePaper, DisablePrinter, m[0], m[1],
                                    m[2], m[3], m[4], m[5], m[6], m[7], PaperSize, Orientation, PrintQuality, Units,
                                    Printer, Flags, Hook, EventSink);
    if (ok) {
        // Written back only on success, rounded by Vb::CLng; a cancel leaves every margin as it
        // was passed.
        qint32* whole[] = {&LeftMargin, &MinLeftMargin, &RightMargin,  &MinRightMargin,
                           &TopMargin,  &MinTopMargin,  &BottomMargin, &MinBottomMargin};
        for (int i = 0; i < 8; ++i)
            *whole[i] = qint32(Vb::CLng(m[i]));
    }
    return ok;
}
