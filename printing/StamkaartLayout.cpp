/*
 * Builds a record card's ReportDefinition from a Design by putting five sections in a fixed order:
 * page header, address header, detail, an empty address footer and the page footer. Small
 * factories fill ReportControls at positions given in twips, and each control is one 285-twip row
 * high unless the caller changes it afterwards. The address header takes its fixed caption and
 * value pairs from a table. The Design supplies the title, the memo's size and the detail columns,
 * whose headings go in the address header and whose fields go in the detail. setCaption lets a
 * caller change one label's text after build, as the memo's.
 */
#include "printing/StamkaartLayout.h"

namespace {
using Kind = ReportControl::Kind;

// Each control starts this high; lines set 0, and the title and the memo set heights of their own.
constexpr int kRowHeight = 285;
// The address header's lines run across the card, as wide as the memo of the widest card.
constexpr int kCardLeft = 142;
// The lines span from twip 142 to 10207, so each is 10065 twips wide.
constexpr int kCardRight = 142 + 10065;

ReportFont caption() {
    ReportFont font;
    font.bold = true;
    return font;
}

ReportFont value() {
    return ReportFont();
}

ReportControl control(Kind kind, const QString& name, int left, int top, int width, ReportFont font,
                      Qt::Alignment alignment = Qt::AlignLeft) {
    ReportControl c;
    c.kind = kind;
    c.name = name;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = kRowHeight;
    c.font = font;
    c.alignment = alignment;
    return c;
}

ReportControl label(const QString& name, const QString& text, int left, int top, int width, ReportFont font,
                    Qt::Alignment alignment = Qt::AlignLeft) {
    ReportControl c = control(Kind::Label, name, left, top, width, font, alignment);
    c.caption = text;
    return c;
}

ReportControl textBox(const QString& field, int left, int top, int width, bool grows = false,
                      const QString& format = QString()) {
    // The control is named after its field, so textBox("Plaats", ...) gives txtPlaats bound to
    // Plaats, in the plain value font.
    ReportControl c = control(Kind::TextBox, QStringLiteral("txt") + field, left, top, width, value());
    c.dataField = field;
    c.grows = grows;
    c.format = format;
    return c;
}

ReportControl line(const QString& name, int top) {
    ReportControl c = control(Kind::Line, name, kCardLeft, top, kCardRight - kCardLeft, value());
    // A zero height makes the line run level across the card at its top.
    c.height = 0;
    return c;
}

// A field of the page footer.
ReportControl footerField(Kind kind, const QString& name, int left, int width, Qt::Alignment alignment,
                          const QString& format = QString()) {
    // Every footer field sits at top 283, level with lblProduct and the slash label.
    ReportControl c = control(kind, name, left, 283, width, value(), alignment);
    c.format = format;
    return c;
}

ReportSection section(ReportSection::Kind kind, const QString& name, int height) {
    ReportSection s;
    s.kind = kind;
    s.name = name;
    s.height = height;
    return s;
}

ReportSection pageHeader(const StamkaartLayout::Design& design) {
    ReportSection s = section(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 660);
    ReportFont titleFont;
    titleFont.points = 14.25;
    titleFont.bold = true;
    ReportControl title = label(QStringLiteral("lblTitel"), design.title, 142, 142, design.titleWidth, titleFont);
    title.height = 435;
    s.controls.append(title);
    return s;
}

ReportSection addressHeader(const StamkaartLayout::Design& design) {
    ReportSection s = section(ReportSection::Kind::GroupHeader, QStringLiteral("Stamkaart_Header"), 4155);
    struct Row {
        int top;
        const char* leftCaption;
        const char* leftField;
        bool leftGrows; // the name and the address may take several lines
        const char* rightCaption;
        const char* rightField;
    };
    static const Row kRows[] = {
        {142, "Adresnaam", "Adresnaam", true, "Email", "Email"},
        {567, "Adres", "Postadres", true, "Internetadres", "Webadres"},
        {992, "Postcode", "Postcode", false, "Telefoon 1", "Telefoon1"},
        {1417, "Plaats", "Plaats", false, "Telefoon 2", "Telefoon2"},
        {1843, "Land", "Land", false, "Fax", "Fax"},
        {2268, nullptr, nullptr, false, "GSM", "GSM"},
    };
    for (const Row& row : kRows) {
        // The last row has no left pair, so at top 2268 only the GSM caption and its value are
        // placed.
        if (row.leftCaption) {
            const QString name = QString::fromLatin1(row.leftField);
            s.controls.append(label(QStringLiteral("lbl") + name, QString::fromUtf8(row.leftCaption), 142, row.top,
                                    1276 - 142, caption()));
            // Left captions span 142 to 1276 (1134 twips) and their values start at 1276; a value
            // that grows gets 3685 twips against 3405 for the others.
            s.controls.append(textBox(name, 1276, row.top, row.leftGrows ? 3685 : 3405, row.leftGrows));
        }
        const QString name = QString::fromLatin1(row.rightField);
        // Right captions span 5244 to 6520, and their values run 3405 twips from 6520 to 9925.
        s.controls.append(label(QStringLiteral("lbl") + name, QString::fromUtf8(row.rightCaption), 5244, row.top,
                                6520 - 5244, caption()));
        s.controls.append(textBox(name, 6520, row.top, 3405));
    }
    s.controls.append(line(QStringLiteral("Line1"), 2551));
    s.controls.append(
        label(QStringLiteral("lblMemoCaption"), QStringLiteral("Memo"), 142, 2693, 1276 - 142, caption()));
    // lblMemo starts with no text; setCaption later fills it by this name in Stamkaart_Header.
    // memoHeight gives its first height, and grows lets it take more.
    ReportControl memo = label(QStringLiteral("lblMemo"), QString(), 142, 2976, design.memoWidth, value());
    memo.height = design.memoHeight;
    memo.grows = true;
    s.controls.append(memo);
    s.controls.append(line(QStringLiteral("Line2"), 3543));
    // Each heading uses its column's left and width, so it stands over the detail text box of the
    // same column. It sits at top 3684, between Line2 at 3543 and Line3 at 4110.
    for (const StamkaartLayout::Column& column : design.columns)
        s.controls.append(
            label(QStringLiteral("lblKop") + column.field, column.heading, column.left, 3684, column.width, caption()));
    s.controls.append(line(QStringLiteral("Line3"), 4110));
    return s;
}

ReportSection detail(const StamkaartLayout::Design& design) {
    ReportSection s = section(ReportSection::Kind::Detail, design.detailName, 427);
    for (const StamkaartLayout::Column& column : design.columns)
        s.controls.append(textBox(column.field, column.left, 142, column.width, column.grows, column.format));
    return s;
}

ReportSection addressFooter() {
    // A height of 0 keeps the address footer empty, so it adds no space after a card's rows.
    return section(ReportSection::Kind::GroupFooter, QStringLiteral("Stamkaart_Footer"), 0);
}

ReportSection pageFooter() {
    ReportSection s = section(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 569);
    ReportControl product = label(QStringLiteral("lblProduct"), QStringLiteral("Quorvel"), 142, 283, 1275, caption());
    s.controls.append(product);
    s.controls.append(
        footerField(Kind::Date, QStringLiteral("fldDatum"), 1417, 1440, Qt::AlignLeft, QStringLiteral("Short Date")));
    // The page number is right-aligned so that it meets the centred slash, and the page count is
    // left-aligned after it, giving for example 3/7.
    s.controls.append(footerField(Kind::PageNumber, QStringLiteral("fldPagina"), 8788, 285, Qt::AlignRight));
    ReportControl slash =
        label(QStringLiteral("lblDeelteken"), QStringLiteral("/"), 9071, 283, 180, value(), Qt::AlignHCenter);
    s.controls.append(slash);
    s.controls.append(footerField(Kind::PageCount, QStringLiteral("fldPaginas"), 9213, 285, Qt::AlignLeft));
    return s;
}
} // namespace

namespace StamkaartLayout {

ReportDefinition build(const Design& design) {
    ReportDefinition definition;
    definition.title = design.title;
    // The list puts the page header first and the page footer last, with the address header, the
    // detail and the address footer between them in that order.
    definition.sections = {pageHeader(design), addressHeader(design), detail(design), addressFooter(), pageFooter()};
    return definition;
}

bool setCaption(ReportDefinition& definition, const QString& section, const QString& control, const QString& caption) {
    // Only sections with that name are searched, and the first control with a matching name wins;
    // false comes back too when no section has the name.
    for (ReportSection& s : definition.sections) {
        if (s.name != section)
            continue;
        for (ReportControl& c : s.controls)
            if (c.name == control) {
                c.caption = caption;
                return true;
            }
    }
    return false;
}

} // namespace StamkaartLayout
