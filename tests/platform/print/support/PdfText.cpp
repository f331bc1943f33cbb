/*
 * Reads a PDF back through poppler's command-line tools. Each public function runs pdftotext,
 * pdfinfo or pdftoppm through the shared run helper and parses what the tool prints. pages splits
 * layout text on form feeds, words pulls the bounding-box words out of pdftotext's HTML output
 * with one regular expression, and pageSizes reads pdfinfo's size lines. A tool that is missing or
 * fails records a test failure through QTest::qFail and yields an empty string, so the parser that
 * asked returns nothing.
 */
#include "platform/print/support/PdfText.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {
// The output of one of poppler's tools; a missing or failing tool fails the test that asks.
QString run(const QString& program, const QStringList& arguments) {
    // findExecutable searches PATH; an empty result means the tool is not installed, and the test
    // fails before any process starts.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        QTest::qFail(qPrintable(program + " is missing: scripts/setup installs it with poppler-utils"), __FILE__,
                     __LINE__);
        return QString();
    }
    QProcess process;
    process.start(path, arguments);
    // A run longer than 60 s or a non-zero exit code is a failure, and the tool's standard error
    // goes into the failure message.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        QTest::qFail(qPrintable(program + " failed: " + QString::fromUtf8(process.readAllStandardError())), __FILE__,
                     __LINE__);
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

namespace PdfText {

QStringList pages(const QString& pdf) {
    // "-" sends the text to standard output. pdftotext ends every page with a form feed, so
    // "A\fB\f" splits into "A", "B" and a trailing "".
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // Only the last piece is checked and dropped, and trimmed makes a whitespace-only piece count
    // as empty; the example above ends with two pages.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QList<Word> words(const QString& pdf) {
    QList<Word> words;
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The alternation matches either the start of a page element or a whole word element, with its
    // four coordinates in captures 1 to 4 and its text in capture 5.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
                       "([^<]*)</word>"));
    // Starts at -1 so the first "<page " match brings it to 0, which is how Word counts pages.
    int page = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // Turns the XML entities in pdftotext's word text back into the characters they stand for.
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"));
        words.append({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), text});
    }
    return words;
}

Word firstWord(const QList<Word>& words, const QString& text) {
    for (const Word& w : words)
        if (w.text == text)
            return w;
    // A miss gives page -1 with zero coordinates, which a caller can tell apart from any real word
    // because pages count from 0.
    return {-1, 0, 0, 0, 0, QString()};
}

QList<QSizeF> pageSizes(const QString& pdf) {
    QList<QSizeF> sizes;
    // The page range makes pdfinfo print a numbered size line for each page instead of a single
    // size for the document.
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                         QStringLiteral("-l"), QStringLiteral("100000"), pdf});
    // MultilineOption lets ^ match at every line start, so each "Page N size: W x H pts" line is
    // caught, with W and H in captures 1 and 2.
    static const QRegularExpression size(QStringLiteral("^Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return sizes;
}

bool renderPage(const QString& pdf, int page, const QString& png, int dpi) {
    QString base = png;
    // Example: "/tmp/p.png" becomes the root "/tmp/p", and with -singlefile pdftoppm writes that
    // root plus ".png". The path must therefore end in a four-character suffix.
    base.chop(4); // pdftoppm adds ".png" itself
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"), QString::number(dpi),
         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, base});
    // Success is judged by the file being there, not by run's result, because pdftoppm prints
    // nothing when it writes a file.
    return QFileInfo::exists(png);
}

} // namespace PdfText
