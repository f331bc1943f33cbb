#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>

class QObject;
class QPrinter;
class QWidget;

// The common dialogs as the program's windows call them: open and save a file, choose a colour, a font, a
// printer and a page. Each window creates an instance for one dialog, calls one method with every argument in a
// variable, tests APIReturn for 1 and only then reads the results back from the arguments it passed. Arguments
// that a method writes are references; those it only reads are const references. Owner is the owner window
// (null for none); Hook and EventSink are accepted and not used.
//
// Flags are the flag words of the dialogs, with the documented values below. The dialogs go through the dialog
// seam, so tests answer them. No message is shown and no error raised for a cancelled dialog.
class cDLG {
public:
    // Open and save.
    static constexpr qint32 OFN_READONLY = 0x1;
    static constexpr qint32 OFN_OVERWRITEPROMPT = 0x2;
    static constexpr qint32 OFN_HIDEREADONLY = 0x4;
    static constexpr qint32 OFN_ENABLEHOOK = 0x20;
    static constexpr qint32 OFN_ENABLETEMPLATE = 0x40;
    static constexpr qint32 OFN_ALLOWMULTISELECT = 0x200;
    static constexpr qint32 OFN_FILEMUSTEXIST = 0x1000;
    // Colour.
    static constexpr qint32 CC_RGBINIT = 0x1;
    static constexpr qint32 CC_FULLOPEN = 0x2;
    static constexpr qint32 CC_PREVENTFULLOPEN = 0x4;
    static constexpr qint32 CC_ENABLEHOOK = 0x10;
    static constexpr qint32 CC_ENABLETEMPLATE = 0x20;
    static constexpr qint32 CC_SOLIDCOLOR = 0x80;
    static constexpr qint32 CC_ANYCOLOR = 0x100;
    // Font.
    static constexpr qint32 CF_SCREENFONTS = 0x1;
    static constexpr qint32 CF_PRINTERFONTS = 0x2;
    static constexpr qint32 CF_ENABLEHOOK = 0x8;
    static constexpr qint32 CF_ENABLETEMPLATE = 0x10;
    static constexpr qint32 CF_INITTOLOGFONTSTRUCT = 0x40;
    static constexpr qint32 CF_EFFECTS = 0x100;
    static constexpr qint32 CF_APPLY = 0x200;
    static constexpr qint32 CF_LIMITSIZE = 0x2000;
    // Print.
    static constexpr qint32 PD_SELECTION = 0x1;
    static constexpr qint32 PD_PAGENUMS = 0x2;
    static constexpr qint32 PD_NOSELECTION = 0x4;
    static constexpr qint32 PD_NOPAGENUMS = 0x8;
    static constexpr qint32 PD_COLLATE = 0x10;
    static constexpr qint32 PD_PRINTTOFILE = 0x20;
    static constexpr qint32 PD_NOWARNING = 0x80;
    static constexpr qint32 PD_RETURNDC = 0x100;
    static constexpr qint32 PD_ENABLEPRINTHOOK = 0x1000;
    static constexpr qint32 PD_ENABLESETUPHOOK = 0x2000;
    static constexpr qint32 PD_ENABLEPRINTTEMPLATE = 0x4000;
    static constexpr qint32 PD_ENABLESETUPTEMPLATE = 0x8000;
    static constexpr qint32 PD_USEDEVMODECOPIESANDCOLLATE = 0x40000;
    static constexpr qint32 PD_DISABLEPRINTTOFILE = 0x80000;
    static constexpr qint32 PD_HIDEPRINTTOFILE = 0x100000;
    // Page setup.
    static constexpr qint32 PSD_INTHOUSANDTHSOFINCHES = 0x4;
    static constexpr qint32 PSD_INHUNDREDTHSOFMILLIMETERS = 0x8;
    static constexpr qint32 PSD_DISABLEMARGINS = 0x10;
    static constexpr qint32 PSD_DISABLEPRINTER = 0x20;
    static constexpr qint32 PSD_DISABLEORIENTATION = 0x100;
    static constexpr qint32 PSD_DISABLEPAPER = 0x200;

    cDLG();
    ~cDLG();
    cDLG(const cDLG&) = delete;
    cDLG& operator=(const cDLG&) = delete;

    // The name of the printer chosen in the last print dialog, as the list of installed printers spells it;
    // empty when none matched.
    QString SelectedPrinterName;
    // The paths of the files chosen in the last confirmed open or save dialog, whole: a multiple choice's Filename
    // joins them with blanks, which a name holding a blank cannot survive.
    QStringList SelectedFiles;

    // The message callback of a hooked dialog; no dialog installs a hook, so it does nothing.
    QVariant DialogHook(qint32 hDlg, qint32 msg, qint32 wParam, qint32 lParam);
    // 1 when the user confirmed the last dialog, 0 when it was cancelled or failed.
    qint32 APIReturn() const { return m_apiReturn; }
    // Why the last dialog that was not confirmed failed; 0 after a plain cancel.
    qint32 ExtendedError() const { return m_extendedError; }

    // Filter: description and pattern pairs separated by "|" or ":"; FilterIndex from 1. A multiple choice of
    // more than one file gives the folder and the file names separated by single blanks in Filename.
    // Cancelled: Filename and FileTitle empty, Flags 0, FilterIndex -1, Filter empty.
    bool VBGetOpenFileName(QString& Filename, QString& FileTitle, const bool& FileMustExist, const bool& MultiSelect,
                           bool& ReadOnly, const bool& HideReadOnly, QString& Filter, qint32& FilterIndex,
                           const QString& InitDir, const QString& DlgTitle, const QString& DefaultExt,
                           QWidget* const& Owner, qint32& Flags, const bool& Hook, QObject* const& EventSink);
    // As the open dialog; cancelled gives FilterIndex 0.
    bool VBGetSaveFileName(QString& Filename, QString& FileTitle, const bool& OverWritePrompt, QString& Filter,
                           qint32& FilterIndex, const QString& InitDir, const QString& DlgTitle,
                           const QString& DefaultExt, QWidget* const& Owner, qint32& Flags, const bool& Hook,
                           QObject* const& EventSink);
    // The name under which the file is shown, without its folder; empty when the text names no file.
    QString VBGetFileTitle(const QString& sFIle);

    // Color as &H00BBGGRR; cancelled gives -1.
    bool VBChooseColor(qint32& Color, const bool& AnyColor, const bool& FullOpen, const bool& DisableFullOpen,
                       QWidget* const& Owner, const qint32& Flags, const bool& Hook, QObject* const& EventSink);
    // One of the 16 custom colours the colour dialogs of this instance offer; -1 outside 0 to 15.
    qint32 CustomColor(int index);
    void setCustomColor(int index, qint32 color);

    // The font dialog has no colour: Color comes back as it went in. With Color 0 it offers no underline and
    // strikeout either, and those come back as they went in. PrinterDC -1 becomes 0: there are no printer fonts.
    bool VBChooseFont(QFont& CurFont, qint32& PrinterDC, QWidget* const& Owner, qint32& Color, const qint32& MinSize,
                      const qint32& MaxSize, qint32& Flags, const bool& Hook, QObject* const& EventSink);

    // hDC receives the chosen printer, owned by this instance, which keeps it for the next print or page dialog.
    // PrintRange 0 all, 1 pages, 2 selection. Printer, when given, receives copies, orientation, paper and quality.
    bool VBPrintDlg(QPrinter*& hDC, qint32& PrintRange, const bool& DisablePageNumbers, qint32& FromPage,
                    qint32& ToPage, const bool& DisableSelection, qint16& Copies, const bool& ShowPrintToFile,
                    const bool& DisablePrintToFile, bool& PrintToFile, bool& Collate, const bool& PreventWarning,
                    QWidget* const& Owner, QPrinter* const& Printer, const qint32& Flags, const bool& Hook,
                    QObject* const& EventSink);
    // Units 0: margins in inches, otherwise in millimetres. The margins passed in are not offered; the dialog
    // starts from the printer's. PaperSize, Orientation (1 portrait, 2 landscape) and PrintQuality (dots per inch)
    // of the chosen printer.
    bool VBPageSetupDlg2(QWidget* const& Owner, const bool& DisableMargins, const bool& DisableOrientation,
                         const bool& DisablePaper, const bool& DisablePrinter, float& LeftMargin, float& MinLeftMargin,
                         float& RightMargin, float& MinRightMargin, float& TopMargin, float& MinTopMargin,
                         float& BottomMargin, float& MinBottomMargin, qint32& PaperSize, qint32& Orientation,
                         qint32& PrintQuality, const qint32& Units, QPrinter* const& Printer, const qint32& Flags,
                         const bool& Hook, QObject* const& EventSink);
    // The same with the margins as the nearest whole numbers.
    bool VBPageSetupDlg(QWidget* const& Owner, const bool& DisableMargins, const bool& DisableOrientation,
                        const bool& DisablePaper, const bool& DisablePrinter, qint32& LeftMargin, qint32& MinLeftMargin,
                        qint32& RightMargin, qint32& MinRightMargin, qint32& TopMargin, qint32& MinTopMargin,
                        qint32& BottomMargin, qint32& MinBottomMargin, qint32& PaperSize, qint32& Orientation,
                        qint32& PrintQuality, const qint32& Units, QPrinter* const& Printer, const qint32& Flags,
                        const bool& Hook, QObject* const& EventSink);

    // The Qt name filters of a filter text: "|" and ":" both separate descriptions from patterns; an entry
    // without a pattern, and "*.*", show every file.
    static QStringList NameFilters(const QString& filter);

private:
    struct FilterEntry {
        QString description;
        QString pattern;
    };
    static QList<FilterEntry> filterEntries(const QString& filter);
    bool fileDialog(bool save, QString& Filename, QString& FileTitle, qint32 flags, QString& Filter,
                    qint32& FilterIndex, const QString& InitDir, const QString& DlgTitle, const QString& DefaultExt,
                    QWidget* Owner, qint32& Flags);
    void begin();
    void fillCustomColors();
    QPrinter& printer();
    // Copies, orientation, paper and quality of the chosen printer into the caller's printer.
    void passOn(QPrinter* target);

    qint32 m_apiReturn = 0;
    qint32 m_extendedError = 0;
    std::optional<std::array<qint32, 16>> m_customColors; // filled on first use
    std::unique_ptr<QPrinter> m_printer;                  // the settings of the last print or page dialog
};
