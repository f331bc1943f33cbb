#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/AddressStore.h"
#include "printing/LabelLines.h"

#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#endif

struct LabelSheetFormat;

// What the print dialog chose for the sheets: lengths are centimetres, placed in twips (567 to the centimetre).
struct LabelSheetSettings {
    QString sUitlijning; // "Links", "Rechts" or "Gecentreerd"
    QString sEtiket;     // the format's name; not read
    QString sLettertype; // font name; empty keeps the font
    long lStart = 0;     // the first label position on the first sheet; below 1 counts as 1
    bool bNLD = false;   // also print the country "Nederland"
    // "Huidig adres", or a selection column of the address table; a name with "Markering" stands for this
    // workstation's mark column and is rewritten to it.
    QString sSelectie;
    qint64 lAdresID = 0;        // the card's address for "Huidig adres"; 0 without a card
    long lAantal_afdrukken = 0; // copies; not read
    double dblBreedte = 0;
    double dblHoogte = 0;
    long lAantal_Kol = 0;
    long lAantal_Rijen = 0;
    double dblTopmarge = 0;
    double dblLinkermarge = 0;
    double dblHor_Ruimte = 0;
    double dblVer_Ruimte = 0;
    bool bKetting = false; // continuous form; not read
    QString sFontSize;     // points with "." as decimal point; empty keeps the size
    bool bBold = false;
    bool bItalic = false;
    bool bUnderline = false;
    bool bStrikethru = false;
    long lColor = 0;         // text colour &H00BBGGRR
    bool bVulpagina = false; // every label of a sheet carries the sheet's first address
    long lPaddingTop = 0;    // the text's distance from the label's top, per cent of its height
};

// Lays addresses out on sheets of labels or envelopes, one sheet at a time: on a preview picture, with etched
// frames for every label, or on the program's current printer, one page per sheet. Its source is the address open
// in the card (whose key the dialog hands over), the addresses marked in a selection column, or the selection
// builder's result; the addresses themselves it reads by their keys (AddressStore). The print dialog hands
// over its choices before it asks for a sheet.
class LabelSheetEngine : public QObject {
    Q_OBJECT

public:
    explicit LabelSheetEngine(QObject* parent = nullptr);
    ~LabelSheetEngine() override;

    // The choices the next draw uses. A draw rewrites a source naming "Markering" to this workstation's column.
    const LabelSheetSettings& settings() const { return m_settings; }
    void setSettings(const LabelSheetSettings& settings) { m_settings = settings; }
    // The text of the label drawn last.
    const QString& printText() const { return m_printText; }
    // The size of the sheet drawn last, in twips.
    QSize pageSize() const { return m_pageSize; }
    void setPageSize(QSize twips) { m_pageSize = twips; }

    // Draws that sheet on the current printer, whose document the caller opens, pages and ends; with bNewPage on a
    // new page, begun once the sheet has an address to draw. The preview keeps the sheet it shows. False when there
    // was nothing to draw (the sheet's addresses were deleted meanwhile) or an error was reported.
    bool DrukPaginaAf(long r_lPagina, bool bNewPage = false);
    // Reads the source afresh and shows sheet 1.
    void PrintPreview();
    // How far the lines printed since SetPrinter reach past where the printer can print, twips on each side; 0 on a
    // side they keep within (and where the printer does not tell).
    QMarginsF outsidePrintable() const { return m_outside; }
    // The labels printed since SetPrinter whose lines fit them at no size down to the least one labels are printed
    // in, so that lines are left off: how many, and the first lines (the names) of the first few of their addresses.
    int cutLabels() const { return m_cutLabels; }
    const QStringList& cutNames() const { return m_cutNames; }
    // More addresses lose lines than cutNames() names.
    bool moreCut() const { return m_cutMore; }
    // Puts back the printer that was current before SetPrinter, when another one is current now.
    void RestoreDefaultPrinter();
    // Remembers the current printer and makes the named one current, in colour, at high quality, in the preview's
    // font and for the paper of the sheet. False, the current printer kept, when the printing system has no printer
    // of that name (any more): nothing may then be printed, on no other printer either.
    bool SetPrinter(const QString& r_sDeviceName);

    // The sheet the settings describe.
    LabelSheetFormat format() const;
    // The preview: a sheet's labels and texts on white, in screen pixels.
    const QImage& preview() const { return m_preview; }
    long currentSheet() const { return m_sheet; }
    // The sheet the next draw shows; the draw brings it into range.
    void setCurrentSheet(long sheet) { m_sheet = sheet; }
    // Draws the current sheet on the preview; false when nothing was drawn.
    bool redraw();
    // Shows that sheet on the preview.
    bool showSheet(long sheet);
    // Closes the source: the next draw reads it again.
    void release();

    // The screen's twips per pixel, across and down, that the preview is drawn at.
    void setTwipsPerPixel(double across, double down);

signals:
    // A draw begins: the engine's control shows itself.
    void drawing();
    // The sheet about to be drawn, brought into range.
    void sheetChosen(long sheet);
    // A sheet was drawn on the preview.
    void drawn();
    // The preview was cleared for a new source.
    void cleared();

private:
    bool DrawLabelPage(bool bPrint);
    // Opens the source when it is closed; false when the draw ends without a message.
    bool openSource();
    // False when none of the sheet's addresses is stored any more.
    bool drawSheet(bool bPrint);
    // The preview of the sheet's labels, the labels laid out in order.
    QImage previewOf(const QList<std::pair<int, LabelLines::Label>>& labels) const;
    void PrintLabelLines(const LabelLines::Label& label);
    // A label printed with lines left off: counted, and its address named among the first few.
    void noteCut(const QString& text);
    void applyFont();
    bool failDraw(const QString& description, bool bPrint);

    // The keys of the source's addresses, read at the first draw and kept while paging and printing; each draw reads
    // the addresses of its sheet.
    std::optional<QList<AddressKey>> m_keys;
    bool m_reading = false;      // the source is being read
    bool m_newPageFirst = false; // the sheet printed next begins a new page
    QStringList m_tokens;
    long m_sheet = 1;
    QString m_rememberedPrinter;
    QFont m_font;
    QImage m_preview;
    LabelSheetSettings m_settings;
    QString m_printText; // the text of the label last expanded
    QSize m_pageSize{500, 500};
    QMarginsF m_outside; // how far the lines printed since SetPrinter reach past the printable area, twips
    int m_cutLabels = 0; // printed since SetPrinter with lines left off
    QStringList m_cutNames;
    bool m_cutMore = false;
    double m_twipsPerPixelX = 15;
    double m_twipsPerPixelY = 15;
};
