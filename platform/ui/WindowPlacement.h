#pragma once

#include <QRect>
#include <QString>
#include <optional>

class QWidget;

// A window's placement as the settings keep it: "Left|Top|Width|Height" in twips, the frame's position and outer
// size.
namespace WindowPlacement {
// The window's frame as it stands, in twips.
QRect frameTwips(const QWidget* window);
// The placement the window returns to when it is shown normally: a minimised or maximised window gives its
// normal place and size, never the place the desktop parked it at.
QRect normalTwips(const QWidget* window);
QString text(const QRect& twips);

// The text read as the program always read it: a "|" appended, split at "|", parts 0 to 3 as Left, Top, Width
// and Height. Empty when a part is no number or a size is not positive.
std::optional<QRect> fromText(const QString& text);

// The available area of the screen a frame rectangle in pixels belongs to: the screen it overlaps most, else the
// primary screen.
QRect screenAreaOf(const QRect& framePixels);
// The frame rectangle moved, and where it is larger cut, so that it lies wholly within the area.
QRect inside(const QRect& framePixels, const QRect& area);
// A frame rectangle in pixels moved wholly onto the available area of the screen it belongs to (and cut to its
// size); one wholly on it as it is.
QRect keptOnScreen(const QRect& framePixels);

// Places the window's frame at the placement in twips; a placement that no window system can address
// (placementInPixels) leaves the window where it is.
void setFrame(QWidget* window, const QRect& twips);
// The same for a stored placement, kept on a screen.
void apply(QWidget* window, const QRect& twips);
} // namespace WindowPlacement
