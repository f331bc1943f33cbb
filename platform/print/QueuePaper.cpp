#include "platform/print/QueuePaper.h"

#include "platform/print/CupsQueue.h"
#include "platform/vb/ProgramText.h"

#include <QLoggingCategory>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPaper, "quorvel.paper")

namespace {
// What the lengths of a format and of a paper may differ by and still be taken as one, millimetres.
constexpr double kSlack = 0.1;

QPageLayout layoutOf(const CupsQueue::Media& paper, QPageLayout::Orientation orientation) {
    const QMarginsF m = paper.margins;
    // Turned a quarter, the paper's edges take each other's places.
    const QMarginsF margins =
        orientation == QPageLayout::Portrait ? m : QMarginsF(m.bottom(), m.left(), m.top(), m.right());
    return QPageLayout(QPageSize(paper.size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch), orientation,
                       margins, QPageLayout::Millimeter);
}

bool within(const QSizeF& inner, const QSizeF& outer) {
    return inner.width() <= outer.width() + kSlack && inner.height() <= outer.height() + kSlack;
}

// How the paper holds the sheet: upright, turned, or not at all.
std::optional<QPageLayout::Orientation> holding(const CupsQueue::Media& paper, const QSizeF& sheet) {
    if (within(sheet, paper.size))
        return QPageLayout::Portrait;
    if (within(sheet, paper.size.transposed()))
        return QPageLayout::Landscape;
    return std::nullopt;
}

// A smaller paper than the other: it lies on the other, upright or turned, and is not of the same size.
bool smaller(const CupsQueue::Media& paper, const CupsQueue::Media& other) {
    const bool same = qAbs(paper.size.width() - other.size.width()) <= kSlack &&
                      qAbs(paper.size.height() - other.size.height()) <= kSlack;
    return !same && (within(paper.size, other.size) || within(paper.size.transposed(), other.size));
}

QString centimetres(double millimetres) {
    return ProgramText::fromNumber(qRound(millimetres) / 10.0);
}
} // namespace

namespace QueuePaper {

QPageLayout of(const QString& queue, QString* media) {
    CupsQueue::Papers papers;
    QString reason;
    if (CupsQueue::papers(queue, papers, reason) && !papers.current.size.isEmpty()) {
        if (media)
            *media = papers.current.name;
        return layoutOf(papers.current, QPageLayout::Portrait);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    if (media)
        *media = printer.pageLayout().pageSize().key();
    return printer.pageLayout();
}

std::optional<QPageLayout> forSheet(const QString& queue, const QSizeF& sheet, QString* media, QString& reason) {
    CupsQueue::Papers papers;
    QString unread;
    if (!CupsQueue::papers(queue, papers, unread)) {
        // Sent anyway, the sheet would come out on whatever the printer holds, a roll of labels too.
        qCWarning(lcPaper).noquote() << "The papers of" << queue << "cannot be read:" << unread;
        reason = CupsQueue::unavailable(queue);
        if (reason.isEmpty())
            reason = QStringLiteral("Van de printer \"%1\" is niet te lezen welk papier hij heeft; daarom wordt het "
                                    "vel er niet op afgedrukt.")
                         .arg(queue);
        return std::nullopt;
    }
    const CupsQueue::Media& current = papers.current;
    QList<CupsQueue::Media> holders;
    for (const CupsQueue::Media& paper : std::as_const(papers.offered))
        if (holding(paper, sheet))
            holders.append(paper);
    if (holders.isEmpty()) {
        reason = QStringLiteral("Het vel van %1 x %2 cm past op geen papier van de printer \"%3\".")
                     .arg(centimetres(sheet.width()), centimetres(sheet.height()), queue);
        return std::nullopt;
    }
    const auto smallerHolder = [&holders](const CupsQueue::Media& paper) {
        return std::any_of(holders.cbegin(), holders.cend(),
                           [&paper](const CupsQueue::Media& other) { return smaller(other, paper); });
    };
    CupsQueue::Media chosen = current;
    if (!holding(current, sheet) || smallerHolder(current)) {
        chosen = holders.first();
        for (const CupsQueue::Media& paper : std::as_const(holders))
            if (paper.size.width() * paper.size.height() < chosen.size.width() * chosen.size.height())
                chosen = paper;
    }
    if (media)
        *media = chosen.name;
    return layoutOf(chosen, *holding(chosen, sheet));
}

QString tooNarrow(const QString& queue, double width, const QString& what) {
    CupsQueue::Papers papers;
    QString unread;
    if (!CupsQueue::papers(queue, papers, unread))
        return QString();
    // Where the queue prints widest, on which paper: upright, as the page is laid out (a roll of labels turned would
    // be metres wide).
    double widest = 0;
    QString widestTitle;
    for (const CupsQueue::Media& paper : std::as_const(papers.offered)) {
        const double across = paper.size.width() - paper.margins.left() - paper.margins.right();
        if (across > widest) {
            widest = across;
            widestTitle = paper.title;
        }
    }
    if (widest + kSlack >= width)
        return QString();
    return QStringLiteral("%1 is %2 cm breed en past op geen papier van de printer \"%3\": die drukt ten hoogste %4 cm "
                          "breed af (op \"%5\").")
        .arg(what, centimetres(width), queue, centimetres(widest), widestTitle);
}

} // namespace QueuePaper
