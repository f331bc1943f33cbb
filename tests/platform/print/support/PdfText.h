#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// What poppler's tools read from a PDF file. A missing tool fails the test that asks.
namespace PdfText {
struct Word {
    int page = 0; // from 0
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};
// The text laid out as on the pages, one string per page.
QStringList pages(const QString& pdf);
// Every word with its place, in the order of the pages.
QList<Word> words(const QString& pdf);
// The first word of that text, in the order of the pages; one on page -1 when there is none.
Word firstWord(const QList<Word>& words, const QString& text);
// The size of every page in points, as pdfinfo reports it.
QList<QSizeF> pageSizes(const QString& pdf);
// Renders a page (from 1) to a PNG file at that resolution with pdftoppm; false when it did not.
bool renderPage(const QString& pdf, int page, const QString& png, int dpi = 96);
} // namespace PdfText
