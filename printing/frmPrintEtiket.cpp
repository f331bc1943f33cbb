// The print dialog's window: its controls, loading and unloading, activation, keys, and the buttons that open other
// windows and dialogs.
#include "printing/frmPrintEtiket.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "core/mdlText.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/NotOpenedText.h"
#include "framework/SelectionWindow.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowControls.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "framework/cDLG.h"
#include "platform/print/CupsQueue.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/WorkerWait.h"
#include "platform/vb/ProgramText.h"
#include "platform/vb/VbText.h"
#include "printing/LabelWindowControls.h"
#include "printing/ZirbPrintPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

using namespace LabelWindowControls;

namespace {
const QString kFrmPrintEtiketHuidigAdres = QStringLiteral("Huidig adres");
constexpr int kLeft = 240;
constexpr int kLeftWidth = 4335;               // the left column, to 4575
constexpr int kFrmPrintEtiketInputLeft = 3615; // the short inputs at the left column's right end
constexpr int kRight = 4815;                   // the printer list and the preview
constexpr int kRightWidth = 4875;
constexpr int kFrmPrintEtiketRowHeight = 315;

ZirbDrop* dropDown(QWidget* parent, const char* name, const QRect& place) {
    auto* drop = new ZirbDrop(parent);
    drop->setObjectName(QLatin1String(name));
    drop->setGeometry(place);
    return drop;
}

QCheckBox* checkBox(QWidget* parent, const char* name, int top) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(twipsRectToPixels(kLeft, top, 200, 255));
    return box;
}

ZirbText* typedBox(QWidget* parent, const char* name, ZirbControls::ZirbMask mask, int maxLength, int top) {
    auto* box = new ZirbText(parent);
    box->setObjectName(QLatin1String(name));
    box->setMask(mask);
    box->setMaxLength(maxLength);
    box->setGeometry(twipsRectToPixels(kFrmPrintEtiketInputLeft, top, kLeft + kLeftWidth - kFrmPrintEtiketInputLeft,
                                       kFrmPrintEtiketRowHeight));
    return box;
}

// The pictures of the two picture buttons: a letter for the font, four colours for the text colour.
QPixmap fontPicture() {
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(17);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("A"));
    return picture;
}

QPixmap colourPicture() {
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor colours[] = {Qt::red, QColor(0, 160, 0), Qt::blue, QColor(240, 200, 0)};
    for (int i = 0; i < 4; ++i)
        painter.fillRect(QRect(2 + (i % 2) * 8, 2 + (i / 2) * 8, 8, 8), colours[i]);
    painter.setPen(Qt::black);
    painter.drawRect(2, 2, 15, 15);
    return picture;
}

ZirbButton* pictureButton(QWidget* parent, const char* name, const QString& tip, const QPixmap& picture, int left) {
    ZirbButton* b = button(parent, name, QString(), twipsRectToPixels(left, 1500, 405, 405));
    b->setBtnType(ZirbControls::ImageOnly);
    b->setIcon(picture);
    b->setToolTip(tip);
    return b;
}
} // namespace

frmPrintEtiket::frmPrintEtiket(QWidget* parent) : OwnedDialog(parent) {
    setObjectName(WindowName::frmPrintEtiket);
    setWindowTitle(QStringLiteral("Afdrukken"));
    setFixedDesignSize(9855, 7125);
    setFont(designFont(false));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, vbColorToQColor(0xE2A981));
    setPalette(palette);
    buildControls();
    Form_Load();
}

frmPrintEtiket::~frmPrintEtiket() = default;

LabelSheetEngine& frmPrintEtiket::engine() {
    return ZirbPrintPreview->engine();
}

void frmPrintEtiket::buildControls() {
    lblAdrukkenWat = whiteLabel(this, "lblAdrukkenWat", QStringLiteral("Wat wilt u afdrukken"),
                                twipsRectToPixels(kLeft, 150, kLeftWidth, 240));
    cmbBron = dropDown(this, "cmbBron", twipsRectToPixels(kLeft, 390, kLeftWidth, kFrmPrintEtiketRowHeight));

    const auto caption = [this](int index, const QString& text, const QRect& place) {
        lblPrint[size_t(index)] = whiteLabel(this, "lblPrint", text, place);
        lblPrint[size_t(index)]->setProperty("Index", index);
        return lblPrint[size_t(index)];
    };
    caption(0, QStringLiteral("Kies formaat etiket/envelop"), twipsRectToPixels(kLeft, 825, kLeftWidth, 240));
    // A list of every format, filled from the table: a list query would offer only the formats that hold the name
    // in the box, which is the chosen format's.
    cmbEtiketformaat =
        dropDown(this, "cmbEtiketformaat", twipsRectToPixels(kLeft, 1065, kLeftWidth, kFrmPrintEtiketRowHeight));

    cmdFont = pictureButton(this, "cmdFont", QStringLiteral("Lettertype"), fontPicture(), kLeft);
    cmdColor = pictureButton(this, "cmdColor", QStringLiteral("Tekstkleur"), colourPicture(), kLeft + 480);
    lblVoorbeeld = new QLabel(QStringLiteral("Voorbeeld tekst"), this);
    lblVoorbeeld->setObjectName(QStringLiteral("lblVoorbeeld"));
    lblVoorbeeld->setAlignment(Qt::AlignCenter);
    lblVoorbeeld->setGeometry(twipsRectToPixels(kLeft + 960, 1500, kLeftWidth - 960, 405));

    caption(1, QStringLiteral("Uitlijning"), twipsRectToPixels(kLeft, 2100, 2000, 240));
    cmbUitlijnen = dropDown(this, "cmbUitlijnen",
                            twipsRectToPixels(2655, 2055, kLeft + kLeftWidth - 2655, kFrmPrintEtiketRowHeight));
    caption(2, QStringLiteral("Beginnen te printen op etiketnummer:"), twipsRectToPixels(kLeft, 2520, 3300, 240));
    cmbStart = dropDown(this, "cmbStart",
                        twipsRectToPixels(kFrmPrintEtiketInputLeft, 2475, kLeft + kLeftWidth - kFrmPrintEtiketInputLeft,
                                          kFrmPrintEtiketRowHeight));

    chkNederland = checkBox(this, "chkNederland", 2910);
    caption(4, QStringLiteral("Nederland op etiket afdrukken?"), twipsRectToPixels(kLeft + 300, 2925, 4035, 240));
    chkVulpagina = checkBox(this, "chkVulpagina", 3270);
    caption(7, QStringLiteral("Pagina helemaal invullen met hetzelfde adres?"),
            twipsRectToPixels(kLeft + 300, 3285, 4035, 240));
    // Shown only for the open card's address.
    chkVulpagina->hide();
    lblPrint[7]->hide();

    caption(6, QStringLiteral("Aantal afdrukken"), twipsRectToPixels(kLeft, 3705, 3300, 240));
    txtAantal = typedBox(this, "txtAantal", ZirbControls::zmCurrency, 3, 3660);
    caption(8, QStringLiteral("Topmarge in % van tekst:"), twipsRectToPixels(kLeft, 4125, 3300, 240));
    txtTopmarge = typedBox(this, "txtTopmarge", ZirbControls::zmNumeric, 2, 4080);

    caption(3, QStringLiteral("Af te drukken pagina's:"), twipsRectToPixels(kLeft, 4545, kLeftWidth, 240));
    list_Pagina = new QListWidget(this);
    list_Pagina->setObjectName(QStringLiteral("list_Pagina"));
    list_Pagina->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_Pagina->setToolTip(QStringLiteral("Selecteer pagina's. Meerdere pagina's met CTRL ingedrukt."));
    list_Pagina->setGeometry(twipsRectToPixels(kLeft, 4785, 2175, 1665));

    caption(5, QStringLiteral("Printer"), twipsRectToPixels(kRight, 150, kRightWidth, 240));
    cmbPrinters = dropDown(this, "cmbPrinters", twipsRectToPixels(kRight, 390, kRightWidth, kFrmPrintEtiketRowHeight));

    ZirbPrintPreview = new ::ZirbPrintPreview(this);
    ZirbPrintPreview->setGeometry(twipsRectToPixels(kRight, 780, kRightWidth, 4995));
    ZirbPrintPreview->hide();
    cmdPrint = button(this, "cmdPrint", QStringLiteral("Afdrukvoorbeeld"), twipsRectToPixels(kRight, 5895, 2370, 375));
    cmdAfdrukken =
        button(this, "cmdAfdrukken", QStringLiteral("Afdrukken"), twipsRectToPixels(kRight + 2505, 5895, 2370, 375));

    cmdEtiket = button(this, "cmdEtiket", QStringLiteral("Etiketindeling"), twipsRectToPixels(kLeft, 6600, 2250, 375));
    cmdEtiketformaat =
        button(this, "cmdEtiketformaat", QStringLiteral("Etiketformaten"), twipsRectToPixels(2655, 6600, 2250, 375));
    cmdPrinter =
        button(this, "cmdPrinter", QStringLiteral("Printer instellen"), twipsRectToPixels(5070, 6600, 2250, 375));
    cmdClose = button(this, "cmdClose", QStringLiteral("Sluiten"), twipsRectToPixels(7440, 6600, 2250, 375));

    connect(cmbBron, &ZirbDrop::Changed, this, &frmPrintEtiket::cmbBron_Changed);
    connect(cmbEtiketformaat, &ZirbDrop::Changed, this, &frmPrintEtiket::cmbEtiketformaat_Changed);
    connect(cmbStart, &ZirbDrop::Changed, this, &frmPrintEtiket::cmbStart_Changed);
    connect(cmbUitlijnen, &ZirbDrop::Changed, this, &frmPrintEtiket::cmbUitlijnen_Changed);
    // Qt reports a box's click only when the user changed it: a value set by code draws nothing.
    connect(chkNederland, &QCheckBox::clicked, this, &frmPrintEtiket::chkNederland_Click);
    connect(chkVulpagina, &QCheckBox::clicked, this, &frmPrintEtiket::chkVulpagina_Click);
    connect(txtTopmarge, &ZirbText::Change, this, &frmPrintEtiket::txtTopmarge_Change);
    connect(cmdFont, &ZirbButton::Click, this, &frmPrintEtiket::cmdFont_Click);
    connect(cmdColor, &ZirbButton::Click, this, &frmPrintEtiket::cmdColor_Click);
    connect(cmdPrint, &ZirbButton::Click, this, &frmPrintEtiket::cmdPrint_Click);
    connect(cmdAfdrukken, &ZirbButton::Click, this, &frmPrintEtiket::cmdAfdrukken_Click);
    connect(cmdEtiket, &ZirbButton::Click, this, &frmPrintEtiket::cmdEtiket_Click);
    connect(cmdEtiketformaat, &ZirbButton::Click, this, &frmPrintEtiket::cmdEtiketformaat_Click);
    connect(cmdPrinter, &ZirbButton::Click, this, &frmPrintEtiket::cmdPrinter_Click);
}

// The main window was disabled when the window loaded (OwnedDialog).
void frmPrintEtiket::Form_Load() {
    guarded("Form_Load", [this] {
        m_bSelectie = FormLoaded(WindowName::frmSelectie);
        if (m_bSelectie) {
            cmbBron->hide();
            lblAdrukkenWat->hide();
        }
        Vul_Gegevens();
        // The framework object first: the navigator joins its key handling.
        oForm = std::make_unique<clsForm>();
        oForm->SetForm(this, false, false, true, false);
        // A position typed keeps its text, to be taken or refused with the rule, not turned into one of the list.
        cmbStart->setDropdownlist(false);
        oNav = std::make_unique<clsNavigation>();
        oNav->SetNavigation(this, {.cmdClose = cmdClose}, {}, QString(), false, false, false);
        // A format's name is one item, whatever it holds.
        cmbEtiketformaat->setSeperator(QString());
        fillFormats();
        readSettings();
        // Never stored yet: the box opens on the first format of its list rather than on none.
        if (cmbEtiketformaat->text().isEmpty())
            cmbEtiketformaat->setText(formatNames().value(0));
        Load_Etiketformaten();
        reportFormatProblem();
        fillStartPositions();
        g_bBezig = false;
        // The program's current printer, while it is there; else the system's default, or the first one: without a
        // default printer on the system the first installed one is the one a print run takes. A printer used last
        // that is gone is named when the window shows.
        const QStringList printers = PrinterCatalog::installedPrinters();
        QString gone;
        const QString shown = PrinterCatalog::offered(printers, gone);
        fillPrinters(printers, shown);
        if (!gone.isEmpty())
            m_sPrinterNote = CupsQueue::replaced(gone, shown);
    });
}

void frmPrintEtiket::fillPrinters(const QStringList& printers, const QString& shown) {
    cmbPrinters->ClearList();
    for (const QString& name : printers)
        cmbPrinters->AddItem(name);
    cmbPrinters->setText(shown);
}

void frmPrintEtiket::Vul_Gegevens() {
    guarded("Vul_Gegevens", [this] {
        for (const char* alignment : {"Links", "Rechts", "Gecentreerd"})
            cmbUitlijnen->AddItem(TranslateWord(QLatin1String(alignment)));
        m_bronItems.clear();
        if (!m_bSelectie)
            m_bronItems << TranslateWord(kFrmPrintEtiketHuidigAdres);
        // Every workstation's mark column is offered as the one item "Markering", this workstation's own. The
        // company column is no selection: choosing it would print every company.
        bool marked = false;
        for (int i = 0; i + 1 < g_aSelectieVelden.size(); ++i) {
            const QString name = g_aSelectieVelden[i].toString();
            if (name.compare(QLatin1String("Bedrijf"), Qt::CaseInsensitive) == 0)
                continue;
            if (!name.contains(QLatin1String("Markering")))
                m_bronItems << name;
            else if (!marked)
                m_bronItems << QStringLiteral("Markering");
            marked = marked || name.contains(QLatin1String("Markering"));
        }
        for (const QString& item : std::as_const(m_bronItems))
            cmbBron->AddItem(item);
        if (!m_bSelectie)
            cmbBron->setText(TranslateWord(kFrmPrintEtiketHuidigAdres));
        txtAantal->setText(QStringLiteral("1"));
        cmbEtiketformaat->setText(ShowOutcome(ReadSetting(SettingKeys::EtiketFormaat(QString()))));
    });
}

void frmPrintEtiket::fillStartPositions() {
    cmbStart->ClearList();
    for (long position = 1; position <= m_lLabelsPerSheet; ++position)
        cmbStart->AddItem(QString::number(position));
    cmbStart->setText(QStringLiteral("1"));
}

void frmPrintEtiket::setVoorbeeld(const QFont& font, qint32 foreColor) {
    m_lForeColor = foreColor;
    lblVoorbeeld->setFont(font);
    QPalette palette = lblVoorbeeld->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, vbColorToQColor(OleColor(foreColor)));
    lblVoorbeeld->setPalette(palette);
    lblVoorbeeld->setAutoFillBackground(true);
    lblVoorbeeld->setText(font.family() + QStringLiteral(" (") + ProgramText::fromNumber(font.pointSizeF()) +
                          QLatin1Char(')'));
}

bool frmPrintEtiket::isActiveControl(const QWidget* control) const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

QString frmPrintEtiket::standardText(const QString& shown) {
    if (shown.isEmpty())
        return shown;
    const Variant standard = ShowOutcome(ReverseTranslateWord(shown));
    return standard.isNull() || standard.isEmpty() ? shown : standard.toString();
}

bool frmPrintEtiket::event(QEvent* e) {
    // Another of the program's windows took the activation (an editor over this one) or another program did; only
    // the return from the program's own windows, and the first showing, activate this one as the program sees it.
    // Which one it was is noted when it takes the activation: an editor is unloaded before this one gets it back.
    if (e->type() == QEvent::WindowDeactivate) {
        QWidget* taker = QApplication::activeWindow();
        m_lostToOwnWindow = taker && taker != this && Forms::loaded().contains(taker);
    }
    const bool handled = OwnedDialog::event(e);
    if (e->type() == QEvent::WindowActivate) {
        if (!m_bActivated || m_lostToOwnWindow) {
            m_bActivated = true;
            Form_Activate();
        }
        m_lostToOwnWindow = false;
    }
    return handled;
}

void frmPrintEtiket::Form_Activate() {
    cmbBron_Changed();
    // Over the window as it shows, once its first activation is done.
    if (!m_sPrinterNote.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (const QString note = std::exchange(m_sPrinterNote, QString()); !note.isEmpty() && isVisible())
                    MsgBox(note, Vb::Information, g_sMelding);
            },
            Qt::QueuedConnection);
}

void frmPrintEtiket::Form_KeyDown(int& KeyCode, int Shift) {
    // Ctrl and A alone; with Shift too the key is left to the control.
    if (Shift == 2 && KeyCode == 65)
        cmdPrint_Click();
}

void frmPrintEtiket::cmdFont_Click() {
    guarded("cmdFont_Click", [this] {
        QFont font = lblVoorbeeld->font();
        cDLG dialog;
        qint32 printerDC = 0;
        qint32 color = 0;
        qint32 flags = 0;
        dialog.VBChooseFont(font, printerDC, this, color, 0, 0, flags, false, nullptr);
        if (dialog.APIReturn() != 1)
            return;
        setVoorbeeld(font, m_lForeColor);
        cmdPrint_Click();
    });
}

void frmPrintEtiket::cmdColor_Click() {
    qint32 color = m_lForeColor;
    cDLG dialog;
    dialog.VBChooseColor(color, true, false, false, this, 0, false, nullptr);
    if (dialog.APIReturn() != 1)
        return;
    setVoorbeeld(lblVoorbeeld->font(), color);
    cmdPrint_Click();
}

void frmPrintEtiket::cmdEtiket_Click() {
    if (QWidget* editor = Forms::load(WindowName::frmEtiketindeling))
        Forms::show(editor, Forms::Modality::Modal, MainListWindow::loadedWindow());
    // The editor gives the main window back when it closes; this window still holds it.
    if (isVisible())
        SetMainWindowEnabled(false);
}

void frmPrintEtiket::cmdEtiketformaat_Click() {
    if (QWidget* editor = Forms::load(WindowName::frmEtiketFormaat))
        Forms::show(editor, Forms::Modality::Modal, MainListWindow::loadedWindow());
    if (isVisible())
        SetMainWindowEnabled(false);
    // Formats made, renamed or deleted there.
    guarded("cmdEtiketformaat_Click", [this] { fillFormats(); });
}

// The printer settings of the printing system the program prints to: the system's printer tool where one is installed
// (it reaches the printing system as the program does), else that printing system's own pages. The printer list
// stays as it is.
void frmPrintEtiket::cmdPrinter_Click() {
    // Without a printing system neither of them has anything to set up.
    QString server;
    if (!CupsQueue::serverAnswers(server)) {
        MsgBox(TranslateWord(QStringLiteral("Er is geen afdruksysteem om printers in te stellen: CUPS antwoordt niet "
                                            "op")) +
                   QLatin1Char(' ') + server + QLatin1Char('.'),
               Vb::Information, g_sMelding);
        return;
    }
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("system-config-printer"));
    if (!tool.isEmpty() && StartDesktopProgram(tool))
        return;
    const QString pages = CupsQueue::serverPages();
    NotOpened why = NotOpened::NoProgram;
    if (!OpenWebAddress(pages, &why))
        MsgBox(NotOpenedText(why, pages), Vb::Exclamation, g_sMelding);
}

void frmPrintEtiket::closeEvent(QCloseEvent* event) {
    // Esc, Sluiten and the close box stop a print run, which sends nothing then; the window closes after it.
    if (m_printing) {
        event->ignore();
        m_stopAsked = true;
        m_closeAfterRun = true;
        return;
    }
    // A read of the addresses, or a document handed to the printing system, is under way in this window's code: the
    // window closes once it is done.
    if (WorkerRunning()) {
        event->ignore();
        WhenWorkersDone([self = QPointer<frmPrintEtiket>(this)] {
            if (self)
                self->close();
        });
        return;
    }
    if (g_bBezig) {
        // Whatever the answer, a running job keeps the window open.
        MsgBox(g_sMsgActieGeannuleerd, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding);
        event->ignore();
        return;
    }
    OwnedDialog::closeEvent(event);
}

void frmPrintEtiket::Form_Unload() {
    guarded("Form_Unload", [this] {
        QString temp = g_clsConfig ? g_clsConfig->TempPad : g_sTempPad;
        DeleteFiles(QStringLiteral("*.*"), temp);
        oNav.reset();
        oForm.reset();
    });
    SelectionWindow::showAgain();
}

void frmPrintEtiket::chooseSource(const QString& source) {
    ControlText::write(cmbBron, source);
    cmbBron_Changed();
    cmbEtiketformaat_Changed();
}

void frmPrintEtiket::chooseCurrentAddress(qint64 key) {
    lAdresID = key;
    chooseSource(TranslateWord(kFrmPrintEtiketHuidigAdres));
}

#include "moc_frmPrintEtiket.cpp"
