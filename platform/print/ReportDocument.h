#pragma once

#include "platform/print/ReportDefinition.h"

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

// A report laid out on its pages: what each page holds and where, in twips from the corner of the printable area.
// Only the page fields are left to fill in when the pages are painted.

struct PlacedText {
    enum class Field { None, PageNumber, PageCount };
    QRectF box;
    int font = 0; // into ReportDocument::fonts
    Qt::Alignment alignment = Qt::AlignLeft;
    // The wrapped lines from the box's top down, each one line height below the one before, with its own width.
    QStringList lines;
    QList<qreal> widths;
    Field field = Field::None;
};

struct ReportPageContent {
    QList<PlacedText> texts;
    QList<QLineF> lines;
};

struct ReportDocument {
    QSizeF printableSize;
    // The pages are laid out on the printable area divided by this and painted at it: below 1 where the layout is
    // wider than the area, so that margins never push text off the paper.
    qreal scale = 1;
    QList<ReportFont> fonts;
    QList<qreal> lineHeights; // per font
    QList<qreal> ascents;     // per font
    QList<ReportPageContent> pages;

    int pageCount() const { return int(pages.size()); }
};
