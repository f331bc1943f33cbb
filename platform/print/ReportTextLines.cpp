/*
 * Measures and wraps report text in one font sized in twips. The constructor keeps its line height
 * and ascent, and wrap returns each line with its width. Text with no line break that fits the
 * width comes back as one line; anything else goes through QTextLayout.
 */
#include "platform/print/ReportTextLines.h"

#include "platform/print/TwipsScale.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace {
bool hasLineBreak(const QString& text) {
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r')
            return true;
    return false;
}
} // namespace

ReportTextLines::ReportTextLines(const ReportFont& font) : m_font(fontFor(font)) {
    const QFontMetricsF metrics(m_font);
    // In twips, since the font's pixel size is in twips.
    m_lineHeight = metrics.height();
    m_ascent = metrics.ascent();
}

QFont ReportTextLines::fontFor(const ReportFont& font) {
    QFont f(font.family);
    f.setBold(font.bold);
    // The sizes reports use are whole numbers of twips (8.25 points are 165).
    return TwipsScale::sized(f, font.points);
}

qreal ReportTextLines::widthOf(const QString& line) const {
    return QFontMetricsF(m_font).horizontalAdvance(line);
}

QList<ReportTextLines::Line> ReportTextLines::wrap(const QString& text, qreal width) const {
    QList<Line> lines;
    if (text.isEmpty())
        return lines;
    if (!hasLineBreak(text)) {
        const qreal w = widthOf(text);
        if (w <= width) {
            lines.append({text, w});
            return lines;
        }
    }
    QString laid = text;
    // CR LF becomes LF first, so it makes one break and not two. Then CR and LF become line
    // separators, at which QTextLayout breaks.
    laid.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    laid.replace(QLatin1Char('\r'), QChar::LineSeparator);
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line is laid out to the full width. Its trailing separator is dropped from the
        // text, and its width is the natural width of what it holds.
        line.setLineWidth(width);
        QString part = laid.mid(line.textStart(), line.textLength());
        while (part.endsWith(QChar::LineSeparator))
            part.chop(1);
        lines.append({part, line.naturalTextWidth()});
    }
    layout.endLayout();
    // A text that ends in a line break opens no empty line after it.
    if (lines.size() > 1 && lines.last().text.isEmpty() && laid.endsWith(QChar::LineSeparator))
        lines.removeLast();
    return lines;
}
