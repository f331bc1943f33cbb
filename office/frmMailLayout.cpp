// The mail window's controls at their places: labels in a left column with their fields beside them, the options
// panel and the buttons on the right.
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "framework/WindowControls.h"
#include "office/StatusLineDelegate.h"
#include "office/frmMail.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {
// All positions and sizes below are in twips, turned into pixels by twipsRectToPixels. The label
// column runs from 120 to 1560 and its fields from 1620 to 5820, leaving 60 twips between them.
// The right column starts 180 twips further, at 6000, and ends at 8325.
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 1440;
constexpr int kFieldLeft = 1620;
constexpr int kFieldWidth = 4200;
// Rows of the left column are 345 twips apart (120, 465, 810, ...), so a 285-high box leaves 60
// twips to the next one.
constexpr int kBoxHeight = 285;
constexpr int kRightLeft = 6000;
constexpr int kRightWidth = 2325;
constexpr int kButtonHeight = 315;

// A field of the left column with its label; the label's name is given where other code reaches it.
ZirbText* field(QWidget* window, const char* name, const char* caption, int top, const char* labelName = nullptr) {
    // Without labelName the label's name is "lbl" plus the name after its first three characters:
    // "txtServer" gives "lblServer". A name shorter than three characters has no such tail.
    const QString label = labelName ? QLatin1String(labelName) : QStringLiteral("lbl") + QLatin1String(name + 3);
    // The label sits 30 twips below its box's top and is 255 high, so its text lines up with the
    // 285-high box.
    placeLabel(label, QString::fromUtf8(caption), twipsRectToPixels(kLabelLeft, top + 30, kLabelWidth, 255), window);
    auto* box = new ZirbText(window);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(twipsRectToPixels(kFieldLeft, top, kFieldWidth, kBoxHeight));
    return box;
}

// A check box with its caption on a label beside it, as the window framework shows check boxes.
QCheckBox* checkBox(QWidget* panel, const char* name, const char* caption, const char* tip, int top) {
    auto* box = new QCheckBox(panel);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(QString::fromUtf8(tip));
    // The box is a 240-twip square-ish mark at the panel's left edge; its caption label starts at
    // 270 and fills the rest of the column.
    box->setGeometry(twipsRectToPixels(0, top, 240, 255));
    // The label's name drops the two-character prefix: "ckHtml" gives "lblHtml".
    QLabel* label = placeLabel(QStringLiteral("lbl") + QLatin1String(name + 2), QString::fromUtf8(caption),
                               twipsRectToPixels(270, top + 15, kRightWidth - 270, 240), panel);
    // The caption repeats the box's tip, so hovering either one explains the option.
    label->setToolTip(box->toolTip());
    label->setBuddy(box);
    return box;
}

// Every button fills the right column's width at kRightLeft; a null tip leaves the button without
// one, as for cmdClose.
ZirbButton* button(QWidget* window, const char* name, const char* caption, const char* tip, int top) {
    ZirbButton* b = placeButton(QLatin1String(name), QString::fromUtf8(caption),
                                twipsRectToPixels(kRightLeft, top, kRightWidth, kButtonHeight), window);
    if (tip)
        b->setToolTip(QString::fromUtf8(tip));
    return b;
}
} // namespace

void frmMail::buildControls() {
    txtServer = field(this, "txtServer", "SMTP Server", 120);
    txtPopServer = field(this, "txtPopServer", "POP3 Server", 465, "lblPopServer");
    // field returns only the box, so the label is found back by the object name given on the line
    // above; the two names must stay equal.
    lblPopServer = findChild<QLabel*>(QStringLiteral("lblPopServer"));
    txtFromName = field(this, "txtFromName", "Naam zender", 810);
    txtFrom = field(this, "txtFrom", "Email zender", 1155);
    txtToName = field(this, "txtToName", "Naam ontvanger", 1500);
    txtTo = field(this, "txtTo", "Email ontvanger", 1845);
    txtCcName = field(this, "txtCcName", "Cc: Naam", 2190);
    txtCc = field(this, "txtCc", "Cc: Email", 2535);
    txtBcc = field(this, "txtBcc", "Bcc: Email", 2880);
    txtSubject = field(this, "txtSubject", "Onderwerp", 3225);

    // As for the one-line fields, the label is 30 twips below the box's top (3600 against 3570).
    // The 1650-high box ends at 5220, before the attachment row at 5310.
    placeLabel(QStringLiteral("lblMsg"), QStringLiteral("Tekst"), twipsRectToPixels(kLabelLeft, 3600, kLabelWidth, 255),
               this);
    txtMsg = new QPlainTextEdit(this);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With no horizontal bar, text stays within the box's width and wraps there.
    txtMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus on to the next control instead of typing a tab into the message.
    txtMsg->setTabChangesFocus(true);
    txtMsg->setGeometry(twipsRectToPixels(kFieldLeft, 3570, kFieldWidth, 1650));

    txtAttach = field(this, "txtAttach", "Bijlage", 5310);

    placeLabel(QStringLiteral("lblStatus"), QStringLiteral("Status"),
               twipsRectToPixels(kLabelLeft, 5715, kLabelWidth, 255), this);
    lstStatus = new QListWidget(this);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    lstStatus->setSelectionMode(QAbstractItemView::SingleSelection);
    // A send to thousands of recipients adds thousands of lines, laid out and measured in batches as the list gets
    // them, so that no addition holds the window up; a long line wraps whole, again when the list's width changes.
    lstStatus->setWordWrap(true);
    lstStatus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstStatus->setResizeMode(QListView::Adjust);
    new StatusLineDelegate(lstStatus);
    lstStatus->setLayoutMode(QListView::Batched);
    // Items are laid out 1000 at a time.
    lstStatus->setBatchSize(1000);
    // The list runs from 5685 to 6720; the 420-high progress label below it starts 60 twips lower,
    // room for two rows.
    lstStatus->setGeometry(twipsRectToPixels(kFieldLeft, 5685, kFieldWidth, 1035));
    // Two rows: what a send waits for may take more than one.
    lblProgress = placeLabel(QStringLiteral("lblProgress"), QStringLiteral("Progress  "),
                             twipsRectToPixels(kFieldLeft, 6780, kFieldWidth, 420), this);
    lblProgress->setAlignment(Qt::AlignCenter);
    lblProgress->setWordWrap(true);

    buildOptions();

    // Send, Stop and Reset are 375 twips apart, leaving 60 between 315-high buttons. cmdBrowse at
    // 5295 sits level with the attachment field at 5310, and cmdClose at 6405.
    cmdSend = button(this, "cmdSend", "Verzenden", "Email verzenden", 3570);
    cmdStop = button(this, "cmdStop", "Stoppen", "Verzenden stoppen na het bericht dat nu wordt verzonden", 3945);
    cmdReset = button(this, "cmdReset", "Reset", "Standaard waarden", 4320);
    cmdBrowse = button(this, "cmdBrowse", "Bijlage", "Bijlagen kiezen", 5295);
    cmdClose = button(this, "cmdClose", "Sluiten", nullptr, 6405);
}

void frmMail::buildOptions() {
    fraOptions = new QFrame(this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    fraOptions->setFrameShape(QFrame::NoFrame);
    fraOptions->setGeometry(twipsRectToPixels(kRightLeft, 120, kRightWidth, OptionsHeightShort));

    placeLabel(QStringLiteral("lblPriority"), QStringLiteral("Prioriteit"), twipsRectToPixels(0, 30, 780, 255),
               fraOptions);
    cboPriority = new QComboBox(fraOptions);
    cboPriority->setObjectName(QStringLiteral("cboPriority"));
    cboPriority->setToolTip(QStringLiteral("Sets the Prioirty of the Mail Message"));
    // The combo starts right after its 780-wide label, at 810, and fills the remaining 1515 twips
    // of the column.
    cboPriority->setGeometry(twipsRectToPixels(810, 0, kRightWidth - 810, kButtonHeight));

    const char* const loginTip = "Use Login Authorization When Connecting to a Host";
    // Check boxes are stacked 300 twips apart from 420 down; both login boxes share one tip.
    ckHtml = checkBox(fraOptions, "ckHtml", "Html", "Mail Body is HTML / Plain Text", 420);
    ckReceipt = checkBox(fraOptions, "ckReceipt", "Ontvangsbericht", "Request a Return Receipt", 720);
    ckLogin = checkBox(fraOptions, "ckLogin", "Login", loginTip, 1020);
    ckPopLogin = checkBox(fraOptions, "ckPopLogin", "POP login", loginTip, 1320);

    // Each caption sits directly above its box: the user name label at 1770 to 1995, its box to
    // 2280, the password label from 2310.
    placeLabel(QStringLiteral("lblUserName"), QStringLiteral("Gebruikersnaam"),
               twipsRectToPixels(0, 1770, kRightWidth, 225), fraOptions);
    txtUserName = new ZirbText(fraOptions);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setGeometry(twipsRectToPixels(0, 1995, kRightWidth, kBoxHeight));
    placeLabel(QStringLiteral("lblPassword"), QStringLiteral("Wachtwoord"),
               twipsRectToPixels(0, 2310, kRightWidth, 225), fraOptions);
    txtPassword = new ZirbText(fraOptions);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    // Typed characters show as "*".
    txtPassword->setPasswordChar(QStringLiteral("*"));
    txtPassword->setGeometry(twipsRectToPixels(0, 2535, kRightWidth, kBoxHeight));

    // The encoding comes from the kept settings alone: its option buttons and their labels never show.
    const char* const encodings[][3] = {{"MIME", "Use MIME encoding for Mail & Attachments.", "lblMime"},
                                        {"UUEncode", "Use UU Encoding for Attachments.", "lblUUEncode"}};
    // Each row of encodings holds a caption, a tip and a label name, in that order.
    for (int i = 0; i < 2; ++i) {
        // The options are children of the window, not of the options panel, placed in the right
        // column at 3060 and 3300.
        auto* option = new QRadioButton(this);
        // Both share the object name "optEncodeType" and are told apart by their "Index" property.
        // They are appended to optEncodeType in the same order, so an option's position in the
        // list equals its Index: 0 for MIME, 1 for UUEncode.
        option->setObjectName(QStringLiteral("optEncodeType"));
        option->setProperty("Index", i);
        option->setToolTip(QString::fromUtf8(encodings[i][1]));
        option->setGeometry(twipsRectToPixels(kRightLeft, 3060 + i * 240, 240, 225));
        option->hide();
        QLabel* label = placeLabel(QLatin1String(encodings[i][2]), QString::fromUtf8(encodings[i][0]),
                                   twipsRectToPixels(kRightLeft + 270, 3060 + i * 240, 1200, 225), this);
        label->hide();
        optEncodeType << option;
    }
}
