#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// What a DYMO LabelWriter receives from its driver, read back as the printer's technical reference describes it:
// escape commands with arguments of fixed length, raster lines sent as they are (SYN and the line's bytes, as many
// as the last ESC D set, after the ESC B dot tab's white bytes) or run-length compressed (ETB, then runs of one
// colour, bit 7 black, bits 0 to 6 the run's length in dots less one), blank lines skipped (ESC f 1 n), and a form
// feed (ESC E or ESC G) after each label.
namespace LabelWriterStream {
// One picture a label, a pixel a dot, black on white: from the first line fed to the last, each line from the print
// head's first dot. Empty, with the reason, on a byte the reference does not describe.
QList<QImage> decode(const QByteArray& stream, QString& problem);
// The columns and lines of the picture's black dots; a null rectangle on a white picture.
QRect inkOf(const QImage& label);
} // namespace LabelWriterStream
