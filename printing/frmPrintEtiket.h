#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/FormKeyHandler.h"
#include "framework/OwnedDialog.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowNames.h"
#include "framework/clsForm.h"
#include "framework/clsNavigation.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#endif

class LabelSheetEngine;
class QCheckBox;
class QLabel;
class QListWidget;
class ZirbButton;
class ZirbDrop;
class ZirbPrintPreview;
class ZirbText;

// The label and envelope print dialog: what to print (the address open in the card, the addresses of a selection
// column, or the selection window's result while that window is loaded), on which format, in which font, colour and
// alignment, from which label position, which sheets and on which printer. Every choice is copied into the label
// sheet engine before each preview; the print run sends the chosen sheets as one document. Modal over the main
// window, which it keeps disabled while it is open; the settings section "Etiket" is written only by a print run.
class frmPrintEtiket : public OwnedDialog, public FormKeyHandler, public AddressSourceWindow, public LabelSheetWindow {
    Q_OBJECT

public:
    explicit frmPrintEtiket(QWidget* parent = nullptr);
    ~frmPrintEtiket() override;

    void chooseSource(const QString& source) override;
    void chooseCurrentAddress(qint64 key) override;
    // The names of the formats, as the format list sorts them.
    static QStringList formatNames();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void Form_Unload() override;

private:
    LabelSheetEngine& engine();
    // The sample label's text colour, &H00BBGGRR.
    qint32 voorbeeldForeColor() const { return m_lForeColor; }

    void Vul_Gegevens();
    void cmbBron_Changed();
    void cmbEtiketformaat_Changed();
    void Load_Etiketformaten();
    // The redraw: checks the inputs, copies every choice into the engine and shows sheet 1.
    void cmdPrint_Click();
    // The print run: the selected sheets as one document on the chosen printer.
    void cmdAfdrukken_Click();
    void cmdFont_Click();
    void cmdColor_Click();
    void cmdEtiket_Click();
    void cmdEtiketformaat_Click();
    void cmdPrinter_Click();
    void cmbStart_Changed();
    void cmbUitlijnen_Changed();
    void chkNederland_Click();
    void chkVulpagina_Click();
    void txtTopmarge_Change();
    // The number boxes as typed into the engine: the top margin in whole per cents (10 when empty), the start
    // position (1 when empty) and the copies, a whole number from 1. A text that is none of these, an emptied copies
    // box too, is refused with the program's message, the box keeping it with the focus, and the engine keeps what
    // it had: false. Never rounded.
    bool takeNumberBoxes();
    // The positions a sheet of the format loaded last has: the last one a print may start at.
    long startPositions() const;
    // At the first showing and on return from another of the program's windows.
    void Form_Activate();
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void buildControls();
    void Form_Load();
    void readSettings();
    void SaveSettings();
    void refuseRun(const QString& why);
    // The sheets chosen in the page list, in its order.
    QStringList chosenSheets() const;
    // Tells why a run would print nothing: no address in the source, no page chosen, a format no sheet holds.
    void tellNothingToPrint();
    // Makes the printer the window shows the current one for the run; a printer that is gone since it was shown
    // is refused with what happened, and the list offers the printers there are. False when refused.
    bool choosePrinter();
    struct SheetsDrawn {
        int count = 0;
        bool stopped = false; // the user stopped the run
        QString gone;         // the sheet whose addresses are all deleted since they were counted; the run ended there
    };
    // Draws the chosen sheets into the document on the window thread, showing the progress and taking the stop
    // between two sheets, the windows painting meanwhile.
    SheetsDrawn printSheets(const QStringList& sheets);
    // Ends the document after the sheets: sent when they were all drawn and nothing to ask holds it back.
    void endRun(const SheetsDrawn& drawn);
    // Names the text of the sheets drawn that falls where the printer cannot print, and asks whether to print them
    // all the same: false when not. True at once when nothing falls there.
    bool printCutText();
    // Names the addresses whose labels lose lines they fit at no size, and asks whether to print them all the same,
    // Nee being the default: false when not. True at once when every label holds all its lines.
    bool printShortLabels();
    // The printer list: those printers (the ones installed now); the box shows that one.
    void fillPrinters(const QStringList& printers, const QString& shown);
    void fillStartPositions();
    // The format list offers every format, whatever its box holds.
    void fillFormats();
    // Tells the user why no sheet holds the chosen format.
    void reportFormatProblem();
    void setVoorbeeld(const QFont& font, qint32 foreColor);
    // The shown text back in Dutch; the text itself when the translation table has no row for it.
    static QString standardText(const QString& shown);
    bool isActiveControl(const QWidget* control) const;
    // The whole number typed in the box (whenEmpty when it is empty, written there; without one an empty box is
    // refused), or none after the refusal, which names the rule where one is given.
    std::optional<long> typedNumber(QWidget* box, std::optional<long> whenEmpty, long least, long most,
                                    const QString& rule = QString());
    // Runs a procedure's body; an error shows the standard error box naming it. False after an error.
    template <typename F> bool guarded(const char* procedure, F&& body);

    std::unique_ptr<clsForm> oForm;
    std::unique_ptr<clsNavigation> oNav;

    QLabel* lblAdrukkenWat;
    ZirbDrop* cmbBron;
    ZirbDrop* cmbEtiketformaat;
    ZirbButton* cmdFont;
    ZirbButton* cmdColor;
    QLabel* lblVoorbeeld;
    ZirbDrop* cmbUitlijnen;
    ZirbDrop* cmbStart;
    QCheckBox* chkNederland;
    QCheckBox* chkVulpagina;
    ZirbText* txtAantal;
    ZirbText* txtTopmarge;
    QListWidget* list_Pagina;
    ZirbDrop* cmbPrinters;
    ::ZirbPrintPreview* ZirbPrintPreview;
    ZirbButton* cmdPrint;
    ZirbButton* cmdAfdrukken;
    ZirbButton* cmdEtiket;
    ZirbButton* cmdEtiketformaat;
    ZirbButton* cmdPrinter;
    ZirbButton* cmdClose;
    // 0 format, 1 alignment, 2 start position, 3 pages, 4 country, 5 printer, 6 copies, 7 fill the page, 8 distance.
    std::array<QLabel*, 9> lblPrint{};

    // The address the window that opened the dialog handed over (the one open in the card), 0 for none: the label
    // of the source "Huidig adres".
    qint64 lAdresID = 0;
    bool m_bSelectie = false;       // loaded while the selection window was
    QString m_sBron;                // the source key: "Huidig adres" or a selection column's name
    long m_lAantalAdressen = 0;     // the label positions the source fills, the empty ones before the start included
    long m_lLabelsPerSheet = 0;     // of the format loaded last
    QString m_sFormatProblem;       // why no sheet holds the format loaded last; empty when one does
    QString m_sReportedFormat;      // the format whose problem the user was told last
    QStringList m_bronItems;        // what cmbBron offers
    QString m_sPrinterNote;         // the printer used last is gone: told when the window shows
    qint32 m_lForeColor = 0;        // the sample label's text colour
    bool m_bActivated = false;      // the first activation came
    bool m_lostToOwnWindow = false; // another of the program's windows took the activation from this one
    bool m_printing = false;        // a run draws its sheets
    bool m_stopAsked = false;       // closing the window asked the run to stop
    bool m_closeAfterRun = false;   // and to close the window after it
};

template <typename F> bool frmPrintEtiket::guarded(const char* procedure, F&& body) {
    return catchVbError(body, [procedure](long number, const QString& description) {
        ShowErrorBox(number, description, WindowName::frmPrintEtiket, QString::fromLatin1(procedure));
    });
}
