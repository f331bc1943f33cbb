#pragma once

#include <QString>
#include <QStringList>

class QFontMetricsF;

// A line of text broken into pieces that fit a width in a font, as labels break their long lines: at its blanks; a
// word too wide by itself at its non-breaking spaces (the blanks of a company's name), and a part still too wide
// where it must, between two characters.
namespace LineBreaking {
// The least size in points an address is printed in on a label: smaller, it is hardly read.
constexpr int LeastPoints = 6;

// The pieces, each without the blanks it ends or starts on, those within it kept; an empty line is one empty piece.
QStringList broken(const QString& line, const QFontMetricsF& metrics, double width);
} // namespace LineBreaking
