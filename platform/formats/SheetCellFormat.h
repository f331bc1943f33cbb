#pragma once

#include <QList>
#include <QString>

// A number format code of a workbook ("#,##0.00", "d-m-yyyy", "0%;[Red]-0%", …) and the text a cell shows
// under it, as a spreadsheet with Dutch settings shows it: "," as decimal point, "." between thousands, Dutch
// month and day names. The code is read once; formatting a cell then only walks its pieces.
class SheetCellFormat {
public:
    // General: numbers to 11 significant digits.
    SheetCellFormat() : SheetCellFormat(QString()) {}
    explicit SheetCellFormat(const QString& code);

    // The code of a built-in format number (0 to 49) as a Dutch spreadsheet shows it; "General" for a number
    // without a code of its own.
    static QString builtInCode(int id);

    // The text of a number. date1904: the workbook counts its days from 1904-01-01 instead of 1900-01-00.
    QString number(double value, bool date1904 = false) const;
    // The text of a text cell: the "@" of the code's text section replaced by it, or the text itself.
    QString text(const QString& value) const;
    // True when the code shows numbers as dates or times.
    bool isDate() const;

    // A number as the General format shows it: up to 11 significant digits, very large and very small numbers
    // in scientific notation.
    static QString general(double value);

    // The code as read: sections of pieces.
    enum class Kind : quint8 {
        Literal,
        Zero,  // 0: a digit, always shown
        Hash,  // #: a digit, shown when significant
        Blank, // ?: a digit, a blank when not significant
        Point,
        Comma,
        Percent,
        Exponent, // E+ or E-
        Text,     // @
        General,
        Year,
        Month,
        Day,
        Hour,
        Minute,
        Second,
        Fraction, // the digits after the seconds: s.00
        Elapsed,  // [h], [m], [s]: count is 1, 2 or 3 for hours, minutes or seconds; width in `width`
        AmPm,     // AM/PM; count 1 for A/P
    };
    struct Piece {
        Kind kind = Kind::Literal;
        int count = 1;
        int width = 1;
        QString literal;
    };
    enum class Condition : quint8 { None, Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
    struct Section {
        QList<Piece> pieces;
        Condition condition = Condition::None;
        double conditionValue = 0;
        bool date = false;
        bool text = false;
        bool twelveHour = false;
    };

    static bool isDigit(Kind k);
    static bool isDateOrTime(Kind k);

private:
    const Section* sectionFor(double value, bool& negativeShown) const;

    QList<Section> m_sections;
};
