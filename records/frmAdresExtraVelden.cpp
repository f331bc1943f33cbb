// The address card's tab "Extra velden": a caption and an input for every column an administrator added to the
// address table, stacked on a panel that scrolls when it is taller than its frame. The inputs carry their column in
// their tags, so the navigator fills and saves them with the rest of the address.
#include "controls/ZirbText.h"
#include "core/ExtraFields.h"
#include "core/clsConnection.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowNames.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbText.h"
#include "records/frmAdres.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {
const QString kFrmAdresExtraVeldenSource = WindowName::frmAdres;
constexpr int kFrameWidth = 8895;
constexpr int kFrameHeight = 5235;
constexpr int kScrollBarWidth = 255;
constexpr int kLeft = 120;
// The rows: the first input's top, the caption's distance above its input and the gap below each input; one step
// of the scroll bar moves the panel by that gap.
constexpr int kFirstRowTop = 200;
constexpr int kCaptionAbove = 220;
constexpr int kRowGap = 300;
constexpr int kSingleLineWidth = 2000;
constexpr int kTextMaxLength = 255;

const QString kTekst = QStringLiteral("Tekst");
const QString kMemo = QStringLiteral("Memo");
const QString kDatum = QStringLiteral("Datum");
const QString kNumeriek = QStringLiteral("Numeriek");
const QString kValuta = QStringLiteral("Valuta");

// The single-line input of each type that has one, with its typing template.
std::optional<ZirbControls::ZirbMask> singleLineMask(const QString& type) {
    if (type == kTekst)
        return ZirbControls::zmNoMask;
    if (type == kDatum)
        return ZirbControls::zmDateMask;
    if (type == kNumeriek)
        return ZirbControls::zmNumeric;
    if (type == kValuta)
        return ZirbControls::zmCurrency;
    return std::nullopt;
}

int heightInTwips(const QWidget* control) {
    return pixelsToTwipsY(control->height());
}
} // namespace

void frmAdres::buildExtraVeldPanel() {
    picExtraVeld = new QWidget(fraExtraVeld);
    picExtraVeld->setObjectName(QStringLiteral("picExtraVeld"));
    picExtraVeld->setGeometry(twipsRectToPixels(0, 0, kFrameWidth - kScrollBarWidth, kFrameHeight));
    vsExtra = new QScrollBar(Qt::Vertical, fraExtraVeld);
    vsExtra->setObjectName(QStringLiteral("vsExtra"));
    vsExtra->setGeometry(twipsRectToPixels(kFrameWidth - kScrollBarWidth, 0, kScrollBarWidth, kFrameHeight));
    vsExtra->setRange(0, 0);

    // Element 0 of each array, as designed; the rows take it or a copy of it.
    auto* caption = new QLabel(QStringLiteral("....."), picExtraVeld);
    caption->setObjectName(QStringLiteral("lblExtraVeld"));
    caption->setProperty("Index", 0);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setGeometry(twipsRectToPixels(kLeft, 0, 7635, 285));
    caption->hide();
    lblExtraVeld.insert(0, caption);
    auto* line = new ZirbText(picExtraVeld);
    line->setObjectName(QStringLiteral("txtExtra"));
    line->setProperty("Index", 0);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    line->setTextFont(font);
    line->setGeometry(twipsRectToPixels(kLeft, 0, 1335, 285));
    line->hide();
    txtExtra.insert(0, line);
    auto* memo = new QPlainTextEdit(picExtraVeld);
    memo->setObjectName(QStringLiteral("txtExtraMemo"));
    memo->setProperty("Index", 0);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setGeometry(twipsRectToPixels(kLeft, 0, 7695, 795));
    memo->hide();
    txtExtraMemo.insert(0, memo);
}

void frmAdres::LoadExtraVelden() {
    // The order in which the fields were added.
    Connection* connection = ProgramConnection();
    if (!connection)
        return;
    const CoreOutcome<std::optional<QList<ExtraFields::Field>>> registered = ExtraFields(*connection).cardFields();
    if (ShowFailure(registered, kFrmAdresExtraVeldenSource, QStringLiteral("LoadExtraVelden")))
        return;
    const std::optional<QList<ExtraFields::Field>>& fields = registered.value;
    ZirbText* line0 = txtExtra.value(0);
    QPlainTextEdit* memo0 = txtExtraMemo.value(0);
    QLabel* caption0 = lblExtraVeld.value(0);
    int rowTop = kFirstRowTop;
    for (int i = 0; i < fields->size(); ++i) {
        const QString name = QString(fields->at(i).name).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString& type = fields->at(i).type;
        const QString tag = QLatin1Char('|') + name + QLatin1Char('|');
        const bool isMemo = type == kMemo;
        if (const std::optional<ZirbControls::ZirbMask> mask = singleLineMask(type)) {
            ZirbText* box = line0;
            if (i > 0) {
                box = new ZirbText(picExtraVeld);
                box->setObjectName(line0->objectName());
                box->setProperty("Index", i);
                box->setTextFont(line0->textFont());
                box->setGeometry(line0->geometry());
                box->setMaxLength(line0->maxLength());
                txtExtra.insert(i, box);
            }
            const double width = type == kTekst ? pixelsToTwipsX(memo0->width()) / 2.0 : kSingleLineWidth;
            box->setGeometry(twipsRectToPixels(kLeft, rowTop, width, heightInTwips(line0)));
            box->setMask(*mask);
            if (type == kTekst)
                box->setMaxLength(kTextMaxLength);
            // An amount is shown and stored as one.
            box->setProperty("Tag", type == kValuta ? tag + QStringLiteral("*Prijs*") : tag);
            box->show();
        } else if (isMemo) {
            QPlainTextEdit* box = memo0;
            if (i > 0) {
                box = new QPlainTextEdit(picExtraVeld);
                box->setObjectName(memo0->objectName());
                box->setProperty("Index", i);
                box->setVerticalScrollBarPolicy(memo0->verticalScrollBarPolicy());
                box->setGeometry(memo0->geometry());
                txtExtraMemo.insert(i, box);
            }
            box->move(box->x(), twipsToPixelsY(rowTop));
            box->setProperty("Tag", tag);
            box->show();
        }
        QLabel* caption = caption0;
        if (i > 0) {
            caption = new QLabel(picExtraVeld);
            caption->setObjectName(caption0->objectName());
            caption->setProperty("Index", i);
            caption->setAlignment(caption0->alignment());
            caption->setGeometry(caption0->geometry());
            lblExtraVeld.insert(i, caption);
        }
        caption->move(caption->x(), twipsToPixelsY(rowTop - kCaptionAbove));
        caption->setText(QString(name).replace(QLatin1Char('_'), QLatin1Char(' ')));
        caption->show();
        // A row without an input takes the height of a single-line one.
        rowTop += (isMemo ? heightInTwips(memo0) : heightInTwips(line0)) + kRowGap;
    }
    picExtraVeld->resize(picExtraVeld->width(), twipsToPixelsY(rowTop));
}

void frmAdres::vsExtra_Change() {
    const int panel = heightInTwips(picExtraVeld);
    const int frame = heightInTwips(fraExtraVeld);
    // A panel shorter than its frame needs no scrolling: the bar then stands at 0, the panel at the top.
    const int maximum = Vb::CInt((panel - frame) / double(kRowGap));
    {
        const QSignalBlocker quiet(vsExtra);
        vsExtra->setRange(0, qMax(0, maximum));
    }
    picExtraVeld->move(picExtraVeld->x(), twipsToPixelsY(-double(kRowGap) * vsExtra->value()));
    vsExtra->setVisible(panel > frame);
}

void frmAdres::vsExtra_Scroll() {
    vsExtra_Change();
}
