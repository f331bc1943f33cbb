#pragma once

#include "platform/print/ReportDefinition.h"

#include <QFont>
#include <QList>
#include <QString>

// Text of a report in one font, measured in twips: the font is sized in twips as pixels, so that a painter whose
// unit is one twip draws it at its size in points, and lines wrap the same way on every printer.
class ReportTextLines {
public:
    struct Line {
        QString text;
        qreal width = 0;
    };

    explicit ReportTextLines(const ReportFont& font);

    static QFont fontFor(const ReportFont& font);

    const QFont& font() const { return m_font; }
    qreal lineHeight() const { return m_lineHeight; }
    qreal ascent() const { return m_ascent; }

    // The text broken into lines no wider than the width: at its line breaks (CR LF, CR or LF), then between
    // words, and within a word that is wider than the line on its own. An empty text has no lines.
    QList<Line> wrap(const QString& text, qreal width) const;
    qreal widthOf(const QString& line) const;

private:
    QFont m_font;
    qreal m_lineHeight = 0;
    qreal m_ascent = 0;
};
