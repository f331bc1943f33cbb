/*
 * Converts a window's frame between pixels, twips and the stored "Left|Top|Width|Height" text, and
 * places windows from such text. Stored placements come from frameTwips or normalTwips and then
 * text; restoring goes the other way: fromText, apply, inPixels, keptOnScreen, placeFrame. Both
 * normalTwips and placeFrame use frameMargins, so the stored outer size and the placed outer size
 * agree. Before the window is first shown the margins are zero, so placeFrame then gives the inner
 * area the whole frame size.
 */
#include "platform/ui/WindowPlacement.h"

#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <cmath>
#include <limits>

namespace {
// What the frame adds to the window's own area; nothing before the window was first shown.
QMargins frameMargins(const QWidget* window) {
    // frameGeometry includes the border and title bar and geometry does not; each margin is the
    // gap on one side, e.g. frame left 100 and inner left 108 give a left margin of 8.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

// X and width go through the horizontal conversion, and Y and height through the vertical one.
QRect inTwips(const QRect& pixels) {
    return QRect(pixelsToTwipsX(pixels.x()), pixelsToTwipsY(pixels.y()), pixelsToTwipsX(pixels.width()),
                 pixelsToTwipsY(pixels.height()));
}

// The comma becomes a point so that "1440,5" and "1440.5" both read as 1440.5; blanks around the
// part are allowed.
std::optional<double> number(QString part) {
    part = part.trimmed();
    part.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = part.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}
} // namespace

namespace WindowPlacement {
QRect frameTwips(const QWidget* window) {
    return inTwips(window->frameGeometry());
}

QRect normalTwips(const QWidget* window) {
    QRect inner = window->geometry();
    // normalGeometry only holds the restored place in these states; an invalid one, e.g. from a
    // window never shown normally, falls back to the current geometry.
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        const QRect normal = window->normalGeometry();
        if (normal.isValid())
            inner = normal;
    }
    return inTwips(inner.marginsAdded(frameMargins(window)));
}

QString text(const QRect& twips) {
    return QStringList{QString::number(twips.x()), QString::number(twips.y()), QString::number(twips.width()),
                       QString::number(twips.height())}
        .join(QLatin1Char('|'));
}

std::optional<QRect> fromText(const QString& text) {
    // The appended "|" makes "1|2|3" split into four parts with an empty last one, which number
    // rejects; parts past the fourth are ignored.
    const QStringList parts = (text + QLatin1Char('|')).split(QLatin1Char('|'));
    if (parts.size() < 4)
        return std::nullopt;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> value = number(parts[i]);
        // The 2e9 bound keeps every value inside int before the sums below.
        if (!value || !std::isfinite(*value) || std::abs(*value) > 2e9)
            return std::nullopt;
        values[i] = *value;
    }
    // A rectangle keeps its far edges as whole numbers too: a stored text whose edge lies beyond them is no placement.
    constexpr double kLastEdge = std::numeric_limits<int>::max();
    // E.g. left 2e9 with width 2e9 ends at 4e9, past 2147483647, and is rejected; negative left or
    // top stay allowed. int() drops fractions, so "12,7" gives 12.
    if (values[2] <= 0 || values[3] <= 0 || values[0] + values[2] > kLastEdge || values[1] + values[3] > kLastEdge)
        return std::nullopt;
    return QRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
}

QRect screenAreaOf(const QRect& framePixels) {
    QRect best;
    qint64 bestOverlap = 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const QRect overlap = screen->availableGeometry().intersected(framePixels);
        // The area is counted in qint64 because width times height can pass int. On a tie the
        // earlier screen keeps its place.
        const qint64 size = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        if (size > bestOverlap) {
            bestOverlap = size;
            best = screen->availableGeometry();
        }
    }
    if (best.isEmpty())
        if (const QScreen* primary = QGuiApplication::primaryScreen())
            best = primary->availableGeometry();
    return best;
}

QRect inside(const QRect& framePixels, const QRect& area) {
    if (area.isEmpty())
        return framePixels;
    // The size is cut first, so the upper bound of qBound is never below its lower bound.
    QRect kept(framePixels.topLeft(), framePixels.size().boundedTo(area.size()));
    // right() is left plus width minus 1, hence the +1; e.g. area 0..1919 with a 400-wide frame at
    // 1800 moves it to 1520.
    kept.moveLeft(qBound(area.left(), kept.left(), area.right() - kept.width() + 1));
    kept.moveTop(qBound(area.top(), kept.top(), area.bottom() - kept.height() + 1));
    return kept;
}

QRect keptOnScreen(const QRect& framePixels) {
    return inside(framePixels, screenAreaOf(framePixels));
}

namespace {
void placeFrame(QWidget* window, const QRect& frame) {
    window->move(frame.topLeft());
    // resize sets the inner size, so the frame margins are taken off the outer size.
    window->resize(frame.size().shrunkBy(frameMargins(window)));
}

std::optional<QRect> inPixels(const QRect& twips) {
    return placementInPixels(twips.x(), twips.y(), twips.width(), twips.height());
}
} // namespace

void setFrame(QWidget* window, const QRect& twips) {
    if (const std::optional<QRect> frame = inPixels(twips))
        placeFrame(window, *frame);
}

// Unlike setFrame, this also pulls the frame onto the screen it overlaps most.
void apply(QWidget* window, const QRect& twips) {
    if (const std::optional<QRect> frame = inPixels(twips))
        placeFrame(window, keptOnScreen(*frame));
}
} // namespace WindowPlacement
