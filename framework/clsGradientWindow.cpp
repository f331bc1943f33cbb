#include "framework/clsGradientWindow.h"

#include "platform/ui/Twips.h"

#include <QEvent>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>
#include <QtMath>
#include <algorithm>
#include <cstdlib>
#include <vector>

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

// The memory of fills no longer shown, kept for the next paint: a window being resized paints a fill of nearly
// the same size again and again, and memory fresh from the system is slow to write. User-interface thread only.
class FillMemory {
public:
    static QImage image(const QSize& size) {
        const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
        const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
        Block* block = take(size, bytes);
        return QImage(block->bits(), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32, &release, block);
    }

private:
    // Memory that Qt allocates itself: Qt's painting threads read and write it, which the race checks leave to Qt.
    using Block = QImage;
    static constexpr size_t kKept = 2;

    // Never destroyed: a fill may be released while the program ends.
    static std::vector<Block*>& kept() {
        static auto* blocks = new std::vector<Block*>;
        return *blocks;
    }
    // The smallest kept block that holds the fill, else a new one.
    static Block* take(const QSize& size, size_t bytes) {
        std::vector<Block*>& blocks = kept();
        auto best = blocks.end();
        for (auto it = blocks.begin(); it != blocks.end(); ++it)
            if (size_t((*it)->sizeInBytes()) >= bytes &&
                (best == blocks.end() || (*it)->sizeInBytes() < (*best)->sizeInBytes()))
                best = it;
        if (best == blocks.end())
            return new Block(size, QImage::Format_RGB32);
        Block* block = *best;
        blocks.erase(best);
        return block;
    }
    static void release(void* info) {
        auto* block = static_cast<Block*>(info);
        std::vector<Block*>& blocks = kept();
        blocks.push_back(block);
        if (blocks.size() > kKept) {
            // The smallest goes.
            auto smallest = std::min_element(blocks.begin(), blocks.end(), [](const Block* a, const Block* b) {
                return a->sizeInBytes() < b->sizeInBytes();
            });
            delete *smallest;
            blocks.erase(smallest);
        }
    }
};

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
    m_direction = ~m_direction;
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
    QImage image = size.isEmpty() ? QImage() : FillMemory::image(size);
    if (image.isNull())
        return image;
    // One line across the fill, from the centre of its first pixel to the centre of the last, so that both edges
    // show their colour; every other line is the same.
    const int length = vertical ? size.height() : size.width();
    QImage line(length, 1, QImage::Format_RGB32);
    QLinearGradient gradient(QPointF(0.5, 0.5), QPointF(length - 0.5, 0.5));
    gradient.setColorAt(0, opaque(color1));
    gradient.setColorAt(1, opaque(color2));
    {
        QPainter painter(&line);
        painter.fillRect(line.rect(), gradient);
    }
    const auto* colours = reinterpret_cast<const QRgb*>(line.constBits());
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (vertical)
            std::fill(row, row + size.width(), colours[y]);
        else
            std::copy(colours, colours + size.width(), row);
    }
    return image;
}

void clsGradientWindow::PaintGradient() {
    const OleColor color1 = m_color1;
    const OleColor color2 = m_color2;
    if (m_color1 == 0)
        m_color1 = Red;
    if (m_color2 == 0)
        m_color2 = White;
    const qint64 mode = std::abs(qint64(m_direction));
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

#include "moc_clsGradientWindow.cpp"
