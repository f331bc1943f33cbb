/*
 * Builds the fixed-size Info dialog from twips positions, fills its text with name, version and
 * release date in Form_Load, and opens the web address when the link label is clicked. The clsForm
 * helper is made in Form_Load and released in closeEvent once a close is accepted. The dialog
 * deletes itself on close and centres on the main list window only on its first show.
 */
#include "mainwindow/frmAbout.h"

#include "controls/ZirbButton.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/NotOpenedText.h"
#include "framework/WindowControls.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "framework/clsForm.h"
#include "mainwindow/ProgramVersion.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/VbError.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int kMajorVersion = 3;
} // namespace

const QString frmAbout::kWebAddress = QStringLiteral("www.quorvel.nl");

// With WA_DeleteOnClose the dialog is freed after closing, so no pointer to it may be used
// afterwards. The whole dialog is 7905 by 5520 twips, converted to pixels.
frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(WindowName::frmAbout);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixelsX(7905), twipsToPixelsY(5520));

    // A solid, borderless rounded panel behind the text; lblTekst is raised at the end of
    // Form_Load so that it stays above it.
    Shape1 = new Shape(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(twipsRectToPixels(1425, 1320, 5040, 2295));
    Shape1->setShapeKind(Shape::vbShapeRoundedRectangle);
    Shape1->setBorderStyle(Shape::vbTransparent);
    Shape1->setFillStyle(Shape::vbFSSolid);
    Shape1->setFillColor(vbRgb(129, 169, 226));

    lblTekst = placeLabel(QStringLiteral("lblTekst"), QString(), twipsRectToPixels(2130, 1725, 4095, 1575), this);
    lblTekst->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdClose = placeButton(QStringLiteral("cmdClose"), QStringLiteral("Sluiten"),
                           twipsRectToPixels(6120, 4920, 1575, 375), this);
    lblWWWBrenvik =
        placeLabel(QStringLiteral("lblWWWBrenvik"), kWebAddress, twipsRectToPixels(210, 4965, 5700, 285), this);
    lblWWWBrenvik->setAlignment(Qt::AlignCenter);
    lblWWWBrenvik->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so clicks on the link reach lblWWWBrenvik_Click through this
    // dialog's eventFilter.
    lblWWWBrenvik->installEventFilter(this);

    connect(cmdClose, &ZirbButton::Click, this, &frmAbout::cmdClose_Click);
    // Called last, after every control exists, because Form_Load styles the labels and fills
    // lblTekst.
    Form_Load();
}

frmAbout::~frmAbout() = default;

namespace {
// The theme's two background colours, taken together, as light (true) or dark.
bool lightTheme() {
    // With no configuration the theme counts as light. Otherwise each background colour adds half
    // its lightness, giving their average: 0.9 and 0.3 give 0.6, which is light, while exactly 0.5
    // counts as dark.
    if (!g_clsConfig)
        return true;
    double lightness = 0;
    for (const long colour : {g_clsConfig->lBackColor, g_clsConfig->lBackColor2})
        lightness += vbColorToQColor(OleColor(colour)).lightnessF() / 2;
    return lightness > 0.5;
}

OleColor linkColour() {
    return lightTheme() ? vbRgb(0, 51, 153) : vbRgb(255, 255, 255);
}
} // namespace

void frmAbout::Form_Load() {
    // A failure in any step shows the standard error box naming this window and Form_Load, and the
    // remaining steps are skipped.
    catchVbError(
        [this] {
            oForm = std::make_unique<clsForm>();
            // The fonts and link colour below are set after SetForm so that they are what remains
            // once the theme has been applied.
            oForm->SetForm(this, false, false, true, false);
            // The theme makes labels its own; the text stays bold and the link bold and underlined, white on a dark
            // theme and dark blue on a light one, so that it can be read on either.
            for (QLabel* label : {lblTekst, lblWWWBrenvik}) {
                QFont font = label->font();
                font.setBold(true);
                font.setUnderline(label == lblWWWBrenvik);
                label->setFont(font);
            }
            ControlProperty::setForeColor(lblWWWBrenvik, linkColour());

            // Eight entries joined with CR LF, with the empty ones giving blank lines. The heading
            // is the major version followed by ".0", so 3 gives "3.0". Only the two field names
            // are translated; the version number and date are shown as given.
            const QString lines[] = {
                QStringLiteral("Quorvel ") + QString::number(kMajorVersion) + QStringLiteral(".0") +
                    QStringLiteral(" Pro"),
                QString(),
                TranslateWord(QStringLiteral("Versie:")) + QLatin1Char(' ') + ProgramVersion::number(),
                QString(),
                TranslateWord(QStringLiteral("Uitgavedatum:")) + QLatin1Char(' ') + ProgramVersion::releaseDate(),
                QString(),
                QString(),
                QStringLiteral("Gemaakt door het Quorvel2-project"),
            };
            lblTekst->setText(QStringList(std::begin(lines), std::end(lines)).join(QStringLiteral("\r\n")));
            lblTekst->raise();
        },
        [](long number, const QString& description) {
            ShowErrorBox(number, description, WindowName::frmAbout, QStringLiteral("Form_Load"));
        });
}

void frmAbout::cmdClose_Click() {
    Forms::unload(this);
}

void frmAbout::lblWWWBrenvik_Click() {
    const QString address = QStringLiteral("https://") + kWebAddress;
    NotOpened why = NotOpened::NoProgram;
    if (!OpenWebAddress(address, &why))
        MsgBox(NotOpenedText(why, address), Vb::Exclamation, g_sMelding);
}

// A left-button release inside the label counts as a click, so pressing on the link and releasing
// elsewhere opens nothing. Every event still goes on to QDialog's filter.
bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblWWWBrenvik && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        lblWWWBrenvik->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        lblWWWBrenvik_Click();
    return QDialog::eventFilter(watched, event);
}

// m_bCentred lets the dialog centre on the main list window only the first time, so later shows do
// not move it back after the user has moved it.
void frmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_bCentred)
        return;
    m_bCentred = true;
    CentreOnOwner(this, MainListWindow::loadedWindow());
}

// The clsForm helper is released only when the close is accepted, so a refused close leaves the
// form working.
void frmAbout::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    if (event->isAccepted())
        oForm.reset();
}

#include "moc_frmAbout.cpp"
