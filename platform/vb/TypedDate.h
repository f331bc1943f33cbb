#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The one reader of typed dates: day-month-year as the program's key masks give them ("31-12-2026", "31/12/26",
// "5-3"), year-month-day ("2026-12-31"), either followed by a time of day ("10:30", "10:30:15"), a time alone (on
// 1899-12-30) or a date with its month named ("5 januari 2027"). Besides the moment it tells how the text was
// written, so that each place that reads dates keeps to the forms it accepts.
struct TypedDate {
    QDateTime moment; // invalid when the text reads as no date

    bool named = false;        // its month named
    bool timeAlone = false;    // a time of day without a date
    bool yearFirst = false;    // year-month-day
    int yearFigures = 0;       // 0 when no year was typed (this year's date)
    int dayMonthFigures = 0;   // the most figures of its day or month
    QString separators;        // between the date's parts, as typed ("--", "/-")
    bool blanksInDate = false; // blanks around the date's separators ("12 - 5 - 2026")
    bool withTime = false;     // a time of day after the date
    int hourFigures = 0;       // the figures of the time's hour, minutes and seconds (0 without seconds)
    int minuteFigures = 0;
    int secondFigures = 0;
    bool swapped = false; // read month first, as only that order gives a date

    // Every separator between the parts of the date is one of `allowed`.
    bool separatedBy(QStringView allowed) const;
    // One kind of separator throughout.
    bool oneSeparator() const;
};

// Reads the text, day before month unless monthFirst. A two-figure year lies in 1930-2029; no year past 9999.
// Month names come from `names`. With swapWhenOnlyOtherOrder a day and month that give no date are read the other
// way round when that gives one.
TypedDate readTypedDate(const QString& text, bool monthFirst, const QLocale& names,
                        bool swapWhenOnlyOtherOrder = false);
