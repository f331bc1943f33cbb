#pragma once

#include "printing/LabelLines.h"

#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class RecordSet;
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

    // Draws that sheet on the current printer, whose document the caller opens, pages and ends. The preview
    // shows the sheet's texts without frames. False when there was nothing to draw or an error was reported.
    bool DrukPaginaAf(long r_lPagina);
    // Reads the source afresh and shows sheet 1.
    void PrintPreview();
    // How far the lines printed since SetPrinter reach past where the printer can print, twips on each side; 0 on a
    // side they keep within (and where the printer does not tell).
    QMarginsF outsidePrintable() const { return m_outside; }
    // Puts back the printer that was current before SetPrinter, when another one is current now.
    void RestoreDefaultPrinter();
    // Remembers the current printer and makes the named one current (an unknown name keeps it), in colour, at
    // high quality, in the preview's font and for the paper of the sheet.
    void SetPrinter(const QString& r_sDeviceName);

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
    void drawSheet(bool bPrint);
    void PrintLabelLines(const QList<LabelLines::Line>& lines);
    void applyFont();
    bool failDraw(const QString& description, bool bPrint);

    // The source's addresses, read at the first draw and kept while paging and printing.
    std::unique_ptr<RecordSet> m_records;
    QStringList m_tokens;
    long m_sheet = 1;
    QString m_rememberedPrinter;
    QFont m_font;
    QImage m_preview;
    LabelSheetSettings m_settings;
    QString m_printText; // the text of the label last expanded
    QSize m_pageSize{500, 500};
    QMarginsF m_outside; // how far the lines printed since SetPrinter reach past the printable area, twips
    double m_twipsPerPixelX = 15;
    double m_twipsPerPixelY = 15;
};
