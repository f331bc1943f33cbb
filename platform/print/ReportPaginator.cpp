/*
 * Lays each section out with its row into a Band, growing text boxes and pushing down what lies
 * under them, then deals the bands onto pages. run lays out the page header and footer once and
 * fixes the body between them. It then hands the group header, each detail and the group footer in
 * turn to place, which starts a new page or cuts a band between text lines. Layout is in twips of
 * the printable area divided by the document's scale. Each distinct font is added once to the
 * document, and its measure in m_text sits at the same index.
 */
#include "platform/print/ReportPaginator.h"

#include "platform/print/ReportTextLines.h"
#include "platform/vb/VbFormat.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// Slack in twips for comparing positions and heights that are sums of fractional line heights.
constexpr qreal kEpsilon = 0.01;

// One section laid out with its row: its height after growing and what it holds, from its own top.
struct Band {
    qreal height = 0;
    QList<PlacedText> texts;
    QList<QLineF> lines;
};

class Paginator {
public:
    // The scale only ever shrinks. A layout 12000 twips wide on an area 10000 wide gets 10000 /
    // 12000, about 0.833. The page height is divided by it too (15000 becomes 18000), so the
    // layout paints back to the real height.
    Paginator(const ReportDefinition& definition, const ReportData& data, const QSizeF& printable, const QDate& today)
        : m_definition(definition), m_data(data), m_today(today) {
        m_document.printableSize = printable;
        const int width = definition.width();
        if (width > 0 && printable.width() > 0 && printable.width() < width)
            m_document.scale = printable.width() / width;
        m_height = printable.height() / m_document.scale;
    }

    ReportDocument run() {
        const ReportSection* pageHeader = m_definition.section(ReportSection::Kind::PageHeader);
        const ReportSection* pageFooter = m_definition.section(ReportSection::Kind::PageFooter);
        // Without group rows the group sections still print, their text boxes empty.
        const QList<Variant>* groupRow = m_data.group.rows.isEmpty() ? nullptr : &m_data.group.rows.first();
        if (pageHeader)
            m_pageHeader = layOut(*pageHeader, m_data.group, groupRow);
        if (pageFooter)
            m_pageFooter = layOut(*pageFooter, m_data.group, groupRow);
        m_bodyTop = m_pageHeader.height;
        // A page always keeps some room for its body, however large its header and footer.
        m_bodyBottom = qMax(m_bodyTop + 1, m_height - m_pageFooter.height);
        // Opens the first page, so pages.last() exists for putAt and m_y starts below the header.
        newPage();

        if (const ReportSection* header = m_definition.section(ReportSection::Kind::GroupHeader))
            place(layOut(*header, m_data.group, groupRow), false);
        if (const ReportSection* detail = m_definition.section(ReportSection::Kind::Detail)) {
            // Columns are looked up once for all detail rows, not per row.
            const QList<int> columns = columnsOf(*detail, m_data.detail);
            for (const QList<Variant>& row : m_data.detail.rows)
                place(layOut(*detail, columns, &row), true);
        }
        if (const ReportSection* footer = m_definition.section(ReportSection::Kind::GroupFooter))
            place(layOut(*footer, m_data.group, groupRow), true);
        return std::move(m_document);
    }

private:
    // top and designHeight are the control's design place. growth is how far a growing text box
    // exceeds its design height. shift is how far the box moves down for growing controls above
    // it.
    struct Item {
        qreal top = 0;
        qreal designHeight = 0;
        qreal growth = 0;
        qreal shift = 0;
        bool isLine = false;
        PlacedText text;
        QLineF line;
    };

    // A font not seen before gets its ReportTextLines appended to m_text in step with fonts, so
    // one index serves both.
    int fontIndex(const ReportFont& font) {
        for (int i = 0; i < m_document.fonts.size(); ++i)
            if (m_document.fonts[i] == font)
                return i;
        m_text.push_back(std::make_unique<ReportTextLines>(font));
        m_document.fonts.append(font);
        m_document.lineHeights.append(m_text.back()->lineHeight());
        m_document.ascents.append(m_text.back()->ascent());
        return int(m_document.fonts.size()) - 1;
    }

    // One entry per control, in control order: a text box's column, or -1 for other controls and
    // for fields the rows lack.
    static QList<int> columnsOf(const ReportSection& section, const ReportRows& rows) {
        QList<int> columns;
        for (const ReportControl& c : section.controls)
            columns.append(c.kind == ReportControl::Kind::TextBox ? rows.indexOf(c.dataField) : -1);
        return columns;
    }

    Band layOut(const ReportSection& section, const ReportRows& rows, const QList<Variant>* row) {
        return layOut(section, columnsOf(section, rows), row);
    }

    // Page fields give no text here; the painter draws their numbers once the page count is known.
    QString textOf(const ReportControl& control, int column, const QList<Variant>* row) const {
        switch (control.kind) {
        case ReportControl::Kind::Label:
            return control.caption;
        case ReportControl::Kind::TextBox:
            // A missing row, an unknown field or a row shorter than the field's column gives an
            // empty text.
            if (!row || column < 0 || column >= row->size())
                return QString();
            return Vb::Format(row->at(column), control.format);
        case ReportControl::Kind::Date:
            return Vb::Format(QDateTime(m_today, QTime(0, 0)),
                              control.format.isEmpty() ? QStringLiteral("Short Date") : control.format);
        default:
            return QString();
        }
    }

    // Measures every control first. Then it pushes down what lies wholly below a growing control
    // and makes the band taller by the furthest any control moved or grew.
    Band layOut(const ReportSection& section, const QList<int>& columns, const QList<Variant>* row) {
        std::vector<Item> items;
        items.reserve(size_t(section.controls.size()));
        for (int i = 0; i < section.controls.size(); ++i) {
            const ReportControl& c = section.controls[i];
            Item item;
            item.top = c.top;
            if (c.kind == ReportControl::Kind::Line) {
                item.isLine = true;
                item.line = QLineF(c.left, c.top, c.left + c.width, c.top + c.height);
                // A line drawn upwards counts as having no height when pushing controls below it.
                item.designHeight = qMax(0, c.height);
                items.push_back(item);
                continue;
            }
            item.designHeight = c.height;
            PlacedText& text = item.text;
            text.font = fontIndex(c.font);
            text.alignment = c.alignment;
            text.box = QRectF(c.left, c.top, c.width, c.height);
            if (c.kind == ReportControl::Kind::PageNumber)
                text.field = PlacedText::Field::PageNumber;
            else if (c.kind == ReportControl::Kind::PageCount)
                text.field = PlacedText::Field::PageCount;
            const ReportTextLines& measure = *m_text[size_t(text.font)];
            // value(i, -1) covers a columns list shorter than the controls.
            const QList<ReportTextLines::Line> lines = measure.wrap(textOf(c, columns.value(i, -1), row), c.width);
            qsizetype shown = lines.size();
            if (c.grows) {
                // For example, three lines of 230 twips need 690. In a box of 480 that is a growth
                // of 210 and a box of 690. A box never shrinks below its design height.
                const qreal needed = lines.size() * measure.lineHeight();
                item.growth = qMax<qreal>(0, needed - c.height);
                text.box.setHeight(c.height + item.growth);
            } else {
                // A non-growing box of 480 with lines of 230 shows 2 lines, always at least 1. The
                // slack lets a height of exactly n lines count as n.
                shown = qMin(shown, qMax<qsizetype>(1, qsizetype((c.height + kEpsilon) / measure.lineHeight())));
            }
            for (qsizetype l = 0; l < shown; ++l) {
                text.lines.append(lines[l].text);
                text.widths.append(lines[l].width);
            }
            items.push_back(std::move(item));
        }

        // What lies wholly below a growing control moves down by its growth (and by what moved that one).
        std::vector<size_t> order(items.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Sorting by top, then by height (stably, so ties keep control order), puts every item
        // that could push another before it. Shifts then add up in one pass.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return items[a].top < items[b].top ||
                   (items[a].top == items[b].top && items[a].designHeight < items[b].designHeight);
        });
        qreal extra = 0;
        for (size_t j = 0; j < order.size(); ++j) {
            Item& below = items[order[j]];
            // Example: A at 0, 300 high, grows 200; B at 300, 300 high, grows 100; C at 600. B
            // shifts 200. C shifts max(0 + 200, 200 + 100) = 300. A control overlapping a growing
            // one is not moved.
            for (size_t i = 0; i < j; ++i) {
                const Item& above = items[order[i]];
                if (above.top + above.designHeight <= below.top + kEpsilon)
                    below.shift = qMax(below.shift, above.shift + above.growth);
            }
            extra = qMax(extra, below.shift + below.growth);
        }

        Band band;
        band.height = section.height + extra;
        for (Item& item : items) {
            if (item.isLine) {
                band.lines.append(item.line.translated(0, item.shift));
            } else {
                item.text.box.translate(0, item.shift);
                band.texts.append(std::move(item.text));
            }
        }
        return band;
    }

    qreal lineHeight(const PlacedText& text) const { return m_document.lineHeights[text.font]; }

    // The lowest point not below `available` at which no line of text is cut.
    qreal cutPoint(const Band& band, qreal available) const {
        qreal cut = available;
        for (bool moved = true; moved;) {
            moved = false;
            for (const PlacedText& text : band.texts) {
                const qreal h = lineHeight(text);
                for (qsizetype i = 0; i < text.lines.size(); ++i) {
                    const qreal top = text.box.top() + i * h;
                    if (top < cut - kEpsilon && top + h > cut + kEpsilon) {
                        cut = top;
                        moved = true;
                    }
                }
            }
        }
        return cut;
    }

    // Where a band must be cut to make progress at all: below its first line.
    qreal firstLineBottom(const Band& band) const {
        qreal bottom = band.height;
        for (const PlacedText& text : band.texts)
            if (!text.lines.isEmpty())
                bottom = qMin(bottom, text.box.top() + lineHeight(text));
        return qMax<qreal>(bottom, 1);
    }

    // Takes what lies above the cut out of the band; the rest moves up to begin at the band's top.
    Band takeTop(Band& band, qreal cut) const {
        Band top;
        Band rest;
        top.height = cut;
        rest.height = qMax<qreal>(0, band.height - cut);
        for (PlacedText& text : band.texts) {
            const qreal h = lineHeight(text);
            if (text.lines.isEmpty()) {
                if (text.box.top() < cut - kEpsilon)
                    top.texts.append(text);
                else
                    rest.texts.append(moved(text, -cut));
                continue;
            }
            // Counts the lines whose bottom is within the cut. Example: a box at 100 with lines of
            // 230 and a cut at 560 keeps 2, since 100 + 460 = 560.
            qsizetype kept = 0;
            while (kept < text.lines.size() && text.box.top() + (kept + 1) * h <= cut + kEpsilon)
                ++kept;
            if (kept == text.lines.size()) {
                top.texts.append(text);
                continue;
            }
            if (kept > 0) {
                PlacedText upper = text;
                upper.lines = text.lines.mid(0, kept);
                upper.widths = text.widths.mid(0, kept);
                upper.box.setHeight(kept * h);
                top.texts.append(upper);
            }
            PlacedText lower = text;
            lower.lines = text.lines.mid(kept);
            lower.widths = text.widths.mid(kept);
            // The remainder starts where its first line was, less the cut (0 in the example). It
            // keeps at least the rest of the box's height, so a tall box is not shortened.
            lower.box = QRectF(text.box.left(), qMax<qreal>(0, text.box.top() + kept * h - cut), text.box.width(),
                               qMax<qreal>(lower.lines.size() * h, text.box.height() - kept * h));
            rest.texts.append(lower);
        }
        for (const QLineF& line : band.lines) {
            if (qMin(line.y1(), line.y2()) < cut - kEpsilon)
                top.lines.append(line);
            else
                rest.lines.append(line.translated(0, -cut));
        }
        band = std::move(rest);
        return top;
    }

    static PlacedText moved(PlacedText text, qreal dy) {
        text.box.translate(0, dy);
        return text;
    }

    void putAt(const Band& band, qreal y) {
        // Always draws onto the page opened last.
        ReportPageContent& page = m_document.pages.last();
        for (const PlacedText& text : band.texts)
            page.texts.append(moved(text, y));
        for (const QLineF& line : band.lines)
            page.lines.append(line.translated(0, y));
    }

    void newPage() {
        m_document.pages.append(ReportPageContent());
        putAt(m_pageHeader, 0);
        // The footer goes at the body's bottom, which is the page's height less the footer's,
        // unless a one-twip body pushed it lower.
        putAt(m_pageFooter, m_bodyBottom);
        m_y = m_bodyTop;
    }

    // Loops until the whole band is placed. A band that fits goes at m_y. A detail or group footer
    // that would fit on an empty body first moves to a new page. Otherwise the band is cut at the
    // lowest line boundary in the room left, the top is placed, and the rest goes to a new page.
    void place(Band band, bool mayMoveWhole) {
        const qreal bodyHeight = m_bodyBottom - m_bodyTop;
        for (;;) {
            const qreal available = m_bodyBottom - m_y;
            if (band.height <= available + kEpsilon) {
                putAt(band, m_y);
                m_y += band.height;
                return;
            }
            // Nothing has been placed in the body of this page yet.
            const bool freshPage = m_y <= m_bodyTop + kEpsilon;
            if (mayMoveWhole && !freshPage && band.height <= bodyHeight + kEpsilon) {
                newPage();
                continue;
            }
            qreal cut = cutPoint(band, available);
            if (cut <= kEpsilon) {
                if (!freshPage) {
                    newPage();
                    continue;
                }
                // Here the top part can be taller than the room left and reach past the body into
                // the footer.
                cut = firstLineBottom(band); // a line taller than the page: it is placed all the same
            }
            putAt(takeTop(band, cut), m_y);
            newPage();
        }
    }

    const ReportDefinition& m_definition;
    const ReportData& m_data;
    QDate m_today;
    ReportDocument m_document;
    std::vector<std::unique_ptr<ReportTextLines>> m_text;
    Band m_pageHeader;
    Band m_pageFooter;
    qreal m_height = 0; // of the page as laid out
    qreal m_bodyTop = 0;
    qreal m_bodyBottom = 0;
    qreal m_y = 0;
};
} // namespace

namespace ReportPaginator {
// Each call uses its own Paginator, whose state run consumes into the returned document.
ReportDocument paginate(const ReportDefinition& definition, const ReportData& data, const QSizeF& printableSize,
                        const QDate& today) {
    return Paginator(definition, data, printableSize, today).run();
}
} // namespace ReportPaginator
