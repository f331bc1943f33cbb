#include "platform/print/LineBreaking.h"

#include "platform/vb/VbText.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

namespace {
const QChar kNoBreakSpace(0x00A0);

// The longest start of the text, whole characters, that fits the width; one character at least.
qsizetype fittingStart(const QString& text, const QFontMetricsF& metrics, double width) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype fitting = characters.toNextBoundary();
    for (qsizetype end = characters.toNextBoundary(); end > 0 && end < text.size(); end = characters.toNextBoundary())
        if (metrics.horizontalAdvance(text.left(end)) <= width)
            fitting = end;
        else
            break;
    return fitting;
}

// A word wider than the width in pieces that fit: broken at its non-breaking spaces (the blanks of a company's name)
// where it has them, and a part still too wide where it must.
QStringList brokenWord(const QString& word, const QFontMetricsF& metrics, double width) {
    QStringList pieces;
    QString current;
    for (const QString& part : word.split(kNoBreakSpace)) {
        const QString joined = current.isEmpty() ? part : current + kNoBreakSpace + part;
        if (metrics.horizontalAdvance(joined) <= width) {
            current = joined;
            continue;
        }
        if (!current.isEmpty())
            pieces << current;
        current = part;
        while (metrics.horizontalAdvance(current) > width && current.size() > 1) {
            const qsizetype end = fittingStart(current, metrics, width);
            pieces << current.left(end);
            current = current.mid(end);
        }
    }
    pieces << current;
    return pieces;
}

} // namespace

namespace LineBreaking {

QStringList broken(const QString& line, const QFontMetricsF& metrics, double width) {
    QStringList pieces;
    QString current;
    for (const QString& word : line.split(QLatin1Char(' '))) {
        const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(Vb::RTrim(joined)) <= width) {
            current = joined;
            continue;
        }
        if (!Vb::Trim(current).isEmpty())
            pieces << Vb::RTrim(current);
        const QStringList parts = brokenWord(word, metrics, width);
        pieces << parts.mid(0, parts.size() - 1);
        current = parts.last();
    }
    pieces << Vb::RTrim(current);
    return pieces;
}
} // namespace LineBreaking
