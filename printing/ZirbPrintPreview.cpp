/*
 * Builds the label sheet preview: a toolbar with previous and next buttons and a numeric page box,
 * a container that clips a label holding the drawn sheet, and two scroll bars. The engine drives
 * the widget through signals. Drawing shows it, sheetChosen writes the sheet number into the box,
 * and drawn or cleared copies the engine's image into the label and recomputes both scroll ranges.
 * Scroll values are twips, and scrolling only moves the label without redrawing. A resize lays
 * everything out again and asks the engine to redraw.
 */
#include "printing/ZirbPrintPreview.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "framework/FormTranslation.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbText.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>

namespace {
// Sizes are in twips and are converted to pixels only where a widget is placed.
constexpr int kToolbarHeight = 400;
constexpr int kScrollBarWidth = 250;
// The page and picture size a resize starts from, before the redraw gives the picture its real
// size.
constexpr int kStartSize = 500;

// All toolbar buttons share one row 60 twips down; only the left edge differs.
ZirbButton* pageButton(QWidget* parent, const char* name, const QString& caption, const QString& tip, int left) {
    auto* button = new ZirbButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCaption(caption);
    button->setToolTip(tip);
    button->setGeometry(twipsRectToPixels(left, 60, 1320, 285));
    return button;
}

// A scroll bar's range holds 16-bit values.
int asInteger(int twips) {
    // A hidden height of 40000 twips becomes 32767. A negative value stays negative, and the
    // callers raise it to 0.
    return qBound(-32768, twips, 32767);
}
} // namespace

ZirbPrintPreview::ZirbPrintPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ZirbPrintPreview"));
    Toolbar = new QFrame(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setFrameShape(QFrame::NoFrame);
    cmdVorige = pageButton(Toolbar, "cmdVorige", QStringLiteral("Vorige"), QStringLiteral("Vorige pagina"), 60);
    CurrentPage = new ZirbText(Toolbar);
    CurrentPage->setObjectName(QStringLiteral("CurrentPage"));
    CurrentPage->setMask(ZirbControls::zmNumeric);
    CurrentPage->setGeometry(twipsRectToPixels(1455, 60, 675, 285));
    cmdNext = pageButton(Toolbar, "cmdNext", QStringLiteral("Volgende"), QStringLiteral("Volgende pagina"), 2220);

    picContainer = new QWidget(this);
    picContainer->setObjectName(QStringLiteral("picContainer"));
    picContainer->setAutoFillBackground(true);
    picPreview = new QLabel(picContainer);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->setAutoFillBackground(true);
    picPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette white = picPreview->palette();
    white.setColor(QPalette::Window, Qt::white);
    picPreview->setPalette(white);

    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    VScroll->setSingleStep(30);
    VScroll->setPageStep(900);
    HScroll = new QScrollBar(Qt::Horizontal, this);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    HScroll->setSingleStep(1);
    HScroll->setPageStep(1);
    // Given a height here because UserControl_Resize subtracts HScroll's height before it places
    // HScroll.
    HScroll->setGeometry(0, 0, width(), twipsToPixelsY(kScrollBarWidth));

    connect(cmdVorige, &ZirbButton::Click, this, &ZirbPrintPreview::cmdVorige_Click);
    connect(cmdNext, &ZirbButton::Click, this, &ZirbPrintPreview::cmdNext_Click);
    connect(CurrentPage, &ZirbText::Change, this, &ZirbPrintPreview::CurrentPage_Change);
    connect(VScroll, &QScrollBar::valueChanged, this, &ZirbPrintPreview::VScroll_Change);
    connect(HScroll, &QScrollBar::valueChanged, this, &ZirbPrintPreview::HScroll_Change);
    // The widget shows itself as soon as the engine starts drawing, before any picture exists.
    connect(&m_engine, &LabelSheetEngine::drawing, this, &QWidget::show);
    connect(&m_engine, &LabelSheetEngine::sheetChosen, this, &ZirbPrintPreview::sheetChosen);
    // A finished drawing and a cleared one both refresh the picture and the scroll ranges.
    connect(&m_engine, &LabelSheetEngine::drawn, this, &ZirbPrintPreview::showDrawing);
    connect(&m_engine, &LabelSheetEngine::cleared, this, &ZirbPrintPreview::showDrawing);
}

ZirbPrintPreview::~ZirbPrintPreview() {
    m_engine.release();
}

void ZirbPrintPreview::cmdVorige_Click() {
    // showSheet gets the number minus one as it is and decides what happens before the first
    // sheet.
    m_engine.showSheet(m_engine.currentSheet() - 1);
}

void ZirbPrintPreview::cmdNext_Click() {
    m_engine.showSheet(m_engine.currentSheet() + 1);
}

bool ZirbPrintPreview::typingPage() const {
    const QWidget* focus = QApplication::focusWidget();
    // A focus on a widget inside the box also counts as typing in it.
    return focus && (focus == CurrentPage || CurrentPage->isAncestorOf(focus));
}

void ZirbPrintPreview::CurrentPage_Change() {
    // sheetChosen's setText also raises Change. Without this check, that would set the sheet and
    // redraw a second time.
    if (!typingPage())
        return;
    const QString text = CurrentPage->text();
    // The text "12" sets sheet 12. Text that is no number resets the box to 1 without setting the
    // engine's sheet, and the redraw still follows.
    if (Vb::IsNumeric(text))
        m_engine.setCurrentSheet(long(Vb::CLng(Vb::CDbl(text))));
    else
        CurrentPage->setText(QStringLiteral("1"));
    m_engine.redraw();
}

void ZirbPrintPreview::sheetChosen(long sheet) {
    CurrentPage->setText(QString::number(sheet));
    // The whole number is selected, so the next digits typed replace it.
    CurrentPage->setSelStart(0);
    CurrentPage->setSelLength(int(CurrentPage->text().size()));
}

void ZirbPrintPreview::showDrawing() {
    picPreview->setPixmap(QPixmap::fromImage(m_engine.preview()));
    // The label takes the image's size, so the scroll ranges below measure the whole sheet.
    picPreview->resize(m_engine.preview().size());
    HScroll_Change();
    VScroll_Change();
}

void ZirbPrintPreview::VScroll_Change() {
    // For a picture 6000 twips tall in a 4000 twip container, the range is 0 to 2000. A value of
    // 900 moves the picture up by 900 twips in pixels.
    const int hidden = pixelsToTwipsY(picPreview->height()) - pixelsToTwipsY(picContainer->height());
    VScroll->setRange(0, qMax(0, asInteger(hidden)));
    picPreview->move(picPreview->x(), -twipsToPixelsY(VScroll->value()));
    // The bar shows only while the picture is taller than the container.
    VScroll->setVisible(picPreview->height() > picContainer->height());
}

void ZirbPrintPreview::HScroll_Change() {
    const int hidden = pixelsToTwipsX(picPreview->width()) - pixelsToTwipsX(picContainer->width());
    HScroll->setRange(0, qMax(0, asInteger(hidden)));
    picPreview->move(-twipsToPixelsX(HScroll->value()), picPreview->y());
    HScroll->setVisible(picPreview->width() > picContainer->width());
}

void ZirbPrintPreview::UserControl_Resize() {
    // The engine and the picture restart at the start size, and the redraw at the end sets the
    // drawn size through showDrawing.
    m_engine.setPageSize(QSize(kStartSize, kStartSize));
    const int w = pixelsToTwipsX(width());
    const int h = pixelsToTwipsY(height());
    Toolbar->setGeometry(0, 0, width(), twipsToPixelsY(kToolbarHeight));
    // A height of 4000 twips leaves 4000 - 400 - 250 = 3350 twips. At zero or less, the container
    // keeps its previous height.
    const int containerHeight = h - kToolbarHeight - pixelsToTwipsY(HScroll->height());
    picContainer->setGeometry(0, twipsToPixelsY(kToolbarHeight), twipsToPixelsX(w - kScrollBarWidth),
                              containerHeight > 0 ? twipsToPixelsY(containerHeight) : picContainer->height());
    picPreview->setGeometry(0, 0, twipsToPixelsX(kStartSize), twipsToPixelsY(kStartSize));
    const int scrollHeight = h - kToolbarHeight;
    VScroll->setGeometry(twipsToPixelsX(w - kScrollBarWidth), twipsToPixelsY(kToolbarHeight),
                         twipsToPixelsX(kScrollBarWidth),
                         scrollHeight > 0 ? twipsToPixelsY(scrollHeight) : VScroll->height());
    // HScroll lies across the bottom of VScroll's span, over the container's lower edge.
    HScroll->setGeometry(0, VScroll->y() + VScroll->height() - HScroll->height(), width(),
                         twipsToPixelsY(kScrollBarWidth));
    m_engine.redraw();
}

void ZirbPrintPreview::UserControl_Show() {
    // The captions are translated again each time the widget shows.
    cmdVorige->setCaption(TranslateWord(QStringLiteral("Vorige")));
    cmdNext->setCaption(TranslateWord(QStringLiteral("Volgende")));
}

void ZirbPrintPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void ZirbPrintPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UserControl_Show();
}

#include "moc_ZirbPrintPreview.cpp"
