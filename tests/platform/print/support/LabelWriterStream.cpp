#include "platform/print/support/LabelWriterStream.h"

#include <QVector>

namespace {
constexpr char kEsc = 0x1b;
constexpr char kSyn = 0x16;
constexpr char kEtb = 0x17;

// The argument bytes of an escape command; -1 for a command the reference does not list.
int argumentsOf(char command) {
    switch (command) {
    case 'B': // dot tab: white bytes before each line's data
    case 'D': // bytes per line
    case 'q': // roll of a twin printer
        return 1;
    case 'L': // label length
    case 'Q': // print head position
    case 'f': // skip lines: 1 and the number of lines
        return 2;
    case '@': // reset
    case 'A': // status
    case 'E': // form feed
    case 'G': // short form feed
    case 'V': // version
    case '*': // defaults
    case 'h': // text mode
    case 'i': // graphics mode
    case 'c': // densities
    case 'd':
    case 'e':
    case 'g':
    case 'y': // resolutions
    case 'z':
    case kEsc: // the escape bytes a job begins with, to bring the printer in step
        return 0;
    default:
        return -1;
    }
}

// One label's lines, each a dot a byte: 1 black, 0 white.
using Lines = QList<QByteArray>;

QImage pictureOf(const Lines& lines) {
    qsizetype width = 1;
    for (const QByteArray& line : lines)
        width = qMax(width, line.size());
    QImage picture(int(width), int(qMax<qsizetype>(1, lines.size())), QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    for (int y = 0; y < lines.size(); ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < lines[y].size(); ++x)
            if (lines[y][x])
                row[x] = 0;
    }
    return picture;
}
} // namespace

namespace LabelWriterStream {

QList<QImage> decode(const QByteArray& stream, QString& problem) {
    QList<QImage> labels;
    Lines lines;
    int bytesPerLine = 0;
    int dotTab = 0;
    qsizetype i = 0;
    const auto fail = [&](const QString& what) {
        problem = QStringLiteral("%1 at byte %2 of %3").arg(what).arg(i).arg(stream.size());
        return QList<QImage>();
    };
    while (i < stream.size()) {
        const char byte = stream[i];
        if (byte == kEsc) {
            if (i + 1 >= stream.size())
                return fail(QStringLiteral("an escape without its command"));
            const char command = stream[i + 1];
            const int arguments = argumentsOf(command);
            if (arguments < 0 || i + 2 + arguments > stream.size())
                return fail(QStringLiteral("the unknown command ESC %1").arg(QLatin1Char(command)));
            const auto argument = [&](int n) { return int(uchar(stream[i + 2 + n])); };
            if (command == 'D')
                bytesPerLine = argument(0);
            else if (command == 'B')
                dotTab = argument(0);
            else if (command == 'f')
                for (int n = 0; n < argument(1); ++n)
                    lines.append(QByteArray());
            else if ((command == 'E' || command == 'G') && !lines.isEmpty()) {
                labels.append(pictureOf(lines));
                lines.clear();
            }
            i += 2 + arguments;
        } else if (byte == kSyn) {
            if (i + 1 + bytesPerLine > stream.size())
                return fail(QStringLiteral("a raster line cut short"));
            QByteArray line((dotTab + bytesPerLine) * 8, 0);
            for (int b = 0; b < bytesPerLine; ++b)
                for (int bit = 0; bit < 8; ++bit)
                    line[(dotTab + b) * 8 + bit] = char((uchar(stream[i + 1 + b]) >> (7 - bit)) & 1);
            lines.append(line);
            i += 1 + bytesPerLine;
        } else if (byte == kEtb) {
            ++i;
            QByteArray dots;
            while (dots.size() < bytesPerLine * 8) {
                if (i >= stream.size())
                    return fail(QStringLiteral("a compressed line cut short"));
                const uchar run = uchar(stream[i++]);
                dots.append((run & 0x7f) + 1, char(run >> 7));
            }
            if (dots.size() != bytesPerLine * 8)
                return fail(QStringLiteral("a compressed line of %1 dots").arg(dots.size()));
            lines.append(QByteArray(dotTab * 8, 0) + dots);
        } else {
            return fail(QStringLiteral("the byte %1").arg(int(uchar(byte))));
        }
    }
    if (!lines.isEmpty())
        return fail(QStringLiteral("a label without its form feed"));
    return labels;
}

QRect inkOf(const QImage& label) {
    QRect ink;
    for (int y = 0; y < label.height(); ++y) {
        const uchar* row = label.constScanLine(y);
        for (int x = 0; x < label.width(); ++x)
            if (row[x] == 0)
                ink |= QRect(x, y, 1, 1);
    }
    return ink;
}

} // namespace LabelWriterStream
