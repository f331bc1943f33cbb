#pragma once

#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

// A banded report as it is designed: sections of a design height holding labels, text boxes bound to fields,
// lines and page fields. Every length is in twips from the top left corner of the section.

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double points = 8.25;
    bool bold = false;

    bool operator==(const ReportFont& other) const {
        return family == other.family && points == other.points && bold == other.bold;
    }
};

struct ReportControl {
    enum class Kind {
        Label,      // its caption
        TextBox,    // the value of its data field in the section's row
        Line,       // from (left, top) to (left + width, top + height)
        PageNumber, // the number of the page it is printed on
        PageCount,  // the number of pages of the report
        Date,       // today, by its format
    };
    Kind kind = Kind::Label;
    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString caption;
    QString dataField;
    // VB's Format pattern of a text box's value or of the date; empty for the value's own form.
    QString format;
    Qt::Alignment alignment = Qt::AlignLeft;
    ReportFont font;
    // Takes the height of its wrapped text (never less than its design height) and pushes down whatever lies
    // below it in the section. A box that does not grow shows the lines that fit its height.
    bool grows = false;
};

struct ReportSection {
    enum class Kind {
        PageHeader,  // at the top of every page
        GroupHeader, // once, before the first detail
        Detail,      // once per detail row
        GroupFooter, // once, after the last detail
        PageFooter,  // at the bottom of every page
    };
    Kind kind = Kind::Detail;
    QString name;
    int height = 0;
    QList<ReportControl> controls;
};

struct ReportDefinition {
    QString title;
    QList<ReportSection> sections;

    // The width the controls reach from the left edge; twips.
    int width() const {
        int right = 0;
        for (const ReportSection& s : sections)
            for (const ReportControl& c : s.controls)
                right = qMax(right, c.left + c.width);
        return right;
    }

    // The first section of that kind, or null.
    const ReportSection* section(ReportSection::Kind kind) const {
        for (const ReportSection& s : sections)
            if (s.kind == kind)
                return &s;
        return nullptr;
    }
};

// Rows a report is bound to, by field name.
struct ReportRows {
    QStringList fields;
    QList<QList<Variant>> rows;

    // The field's column, its name compared without regard to case; -1 when there is none.
    int indexOf(const QString& field) const {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// The group sections show the group's first row (empty values when it has none); one detail per detail row.
struct ReportData {
    ReportRows group;
    ReportRows detail;
};
