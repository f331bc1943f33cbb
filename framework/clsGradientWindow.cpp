#include "framework/clsGradientWindow.h"

#include "platform/ui/Twips.h"

#include <QEvent>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>
#include <QtMath>
#include <cstdlib>

namespace {
constexpr OleColor Red = 255;
constexpr OleColor White = 16777215;

QColor opaque(OleColor color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// The size the target is drawn in: its scale size in twips, whole, divided as integers by the whole number of
// twips per pixel.
QSize pixelSize(double scaleWidthTwips, double scaleHeightTwips) {
    const int perPixelX = qMax(1, qRound(twipsPerPixelX()));
    const int perPixelY = qMax(1, qRound(twipsPerPixelY()));
    return QSize(qRound(scaleWidthTwips) / perPixelX, qRound(scaleHeightTwips) / perPixelY);
}

void show(QWidget* target, const QImage& image) {
    QPalette palette = target->palette();
    palette.setBrush(target->backgroundRole(), QBrush(image));
    target->setPalette(palette);
    target->setAutoFillBackground(true);
    target->update();
}
} // namespace

clsGradientWindow::clsGradientWindow(QObject* parent) : QObject(parent) {}

clsGradientWindow::~clsGradientWindow() {
    for (QWidget* target : {evt_Window.data(), evt_Form.data()})
        if (target)
            target->removeEventFilter(this);
}

void clsGradientWindow::ChangeDirection() {
    GRADIENT_FILL_RECT_DIRECTION = ~GRADIENT_FILL_RECT_DIRECTION;
    PaintGradient();
}

void clsGradientWindow::DrawGradient() {
    PaintGradient();
}

void clsGradientWindow::SetGradient(QWidget* r_Window, QWidget* r_Form) {
    attach(evt_Window, r_Window);
    attach(evt_Form, r_Form);
}

void clsGradientWindow::attach(QPointer<QWidget>& slot, QWidget* target) {
    if (slot)
        slot->removeEventFilter(this);
    slot = target;
    if (target)
        target->installEventFilter(this);
}

bool clsGradientWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && (watched == evt_Window || watched == evt_Form))
        PaintGradient();
    return false;
}

QImage clsGradientWindow::render(double scaleWidthTwips, double scaleHeightTwips, OleColor color1, OleColor color2,
                                 bool vertical) {
    const QSize size = pixelSize(scaleWidthTwips, scaleHeightTwips);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // From the centre of the first pixel to the centre of the last, so that both edges show their colour.
    const QPointF start(0.5, 0.5);
    const QPointF end = vertical ? QPointF(0.5, size.height() - 0.5) : QPointF(size.width() - 0.5, 0.5);
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, opaque(color1));
    gradient.setColorAt(1, opaque(color2));
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    return image;
}

void clsGradientWindow::PaintGradient() {
    const OleColor color1 = GRADIENT_COLOR1;
    const OleColor color2 = GRADIENT_COLOR2;
    if (GRADIENT_COLOR1 == 0)
        GRADIENT_COLOR1 = Red;
    if (GRADIENT_COLOR2 == 0)
        GRADIENT_COLOR2 = White;
    const qint64 mode = std::abs(qint64(GRADIENT_FILL_RECT_DIRECTION));
    if (mode > 1)
        return; // no fill of that mode
    const bool vertical = mode == 1;
    // The picture box first, then the window.
    for (QWidget* target : {evt_Window.data(), evt_Form.data()}) {
        if (!target)
            continue;
        const QSize inner = target->contentsRect().size();
        show(target,
             render(inner.width() * twipsPerPixelX(), inner.height() * twipsPerPixelY(), color1, color2, vertical));
    }
}
