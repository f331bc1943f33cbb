#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/ui/TypedTextRules.h"
#include "shared/TestMain.h"

#include <QLineEdit>
#include <QTest>
#endif

using Kind = TypedTextRules::Kind;
using NumberKeys = TypedTextRules::NumberKeys;
using Outcome = TypedTextRules::Outcome;

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(NumberKeys)
Q_DECLARE_METATYPE(Outcome)

namespace {
struct Typing {
    QString text;       // what the box holds when the typing stopped
    int refusedAt = -1; // the key that was refused, the typing stopping there as the user reads why
    Outcome refusal = Outcome::Pass;
};

// Keys typed one by one at the caret, as the box handles those the rules let pass.
Typing typed(TypedTextRules& rules, Kind kind, const QString& keys) {
    Typing typing;
    for (int i = 0; i < keys.size(); ++i) {
        int keyAscii = keys.at(i).unicode();
        const Outcome outcome = rules.characterKey(kind, keyAscii);
        if (TypedTextRules::isRefusal(outcome)) {
            typing.refusedAt = i;
            typing.refusal = outcome;
            break;
        }
        if (outcome == Outcome::Pass)
            rules.replaceSelection(QString(QChar(keyAscii)));
    }
    typing.text = rules.text();
    return typing;
}
} // namespace

// The rules that both text box libraries share, where they could part: what a figure is, and the keys around a
// number's figures. Every other rule is shown by each library's own key tests.
class TestTypedTextRules : public QObject {
    Q_OBJECT

private slots:
    void characterKey_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<NumberKeys>("point");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("key");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("keyAfter");
        QTest::addColumn<QString>("textAfter");

        const QString empty = TypedTextRules::dateTemplate();
        for (const NumberKeys point : {NumberKeys::DecimalComma, NumberKeys::FiguresOnly}) {
            const QString which = point == NumberKeys::DecimalComma ? "decimals: " : "whole numbers: ";
            for (const char* figure : {"0", "9"})
                QTest::addRow("%s figure %s", qPrintable(which), figure)
                    << Kind::Numeric << point << "12" << 2 << figure << Outcome::Pass << figure << "12";
            // Characters that read as a number in some locale, or belong to one, are still no figures: refused, so
            // that the user is told. A minus sign too: such a box holds no number below 0.
            for (const QString other : {"a", "e", "+", "-", " ", "\u0663", "\uFF11"})
                QTest::addRow("%s %s refused", qPrintable(which), qPrintable(other))
                    << Kind::Numeric << point << "12" << 2 << other << Outcome::Refused << other << "12";
            // A command key is no typed character: eaten without a word.
            QTest::addRow("%s Enter eaten", qPrintable(which))
                << Kind::Numeric << point << "12" << 2 << "\r" << Outcome::Eat << "\r"
                << "12";
            QTest::addRow("%s date refuses an Arabic-Indic three", qPrintable(which))
                << Kind::Date << point << empty << 0 << "\u0663" << Outcome::Refused << "\u0663" << empty;
            QTest::addRow("%s an amount takes a point as its comma", qPrintable(which))
                << Kind::Currency << point << "12" << 2 << "." << Outcome::Pass << ","
                << "12";
            // An amount may be negative: a minus sign in front, once.
            QTest::addRow("%s an amount takes a minus in front", qPrintable(which))
                << Kind::Currency << point << "12" << 0 << "-" << Outcome::Pass << "-"
                << "12";
            QTest::addRow("%s a minus behind a figure refused", qPrintable(which))
                << Kind::Currency << point << "12" << 1 << "-" << Outcome::Refused << "-"
                << "12";
            QTest::addRow("%s no second minus", qPrintable(which))
                << Kind::Currency << point << "-12" << 0 << "-" << Outcome::Refused << "-"
                << "-12";
            QTest::addRow("%s a letter in an amount refused", qPrintable(which))
                << Kind::Currency << point << "12" << 2 << "e" << Outcome::Refused << "e"
                << "12";
        }
        QTest::newRow("decimals: a point becomes the comma")
            << Kind::Numeric << NumberKeys::DecimalComma << "12" << 2 << "." << Outcome::Pass << ","
            << "12";
        QTest::newRow("decimals: the comma is the comma")
            << Kind::Numeric << NumberKeys::DecimalComma << "12" << 2 << "," << Outcome::Pass << ","
            << "12";
        QTest::newRow("decimals: no second comma")
            << Kind::Numeric << NumberKeys::DecimalComma << "12,5" << 4 << "." << Outcome::Refused << "."
            << "12,5";
        QTest::newRow("decimals: no second typed comma")
            << Kind::Numeric << NumberKeys::DecimalComma << "12,5" << 4 << "," << Outcome::Refused << ","
            << "12,5";
        QTest::newRow("whole numbers: a point refused")
            << Kind::Numeric << NumberKeys::FiguresOnly << "12" << 2 << "." << Outcome::Refused << "."
            << "12";
        QTest::newRow("whole numbers: a comma refused")
            << Kind::Numeric << NumberKeys::FiguresOnly << "12" << 2 << "," << Outcome::Refused << ","
            << "12";
        // A date's separators stand in its template: one typed on a dash is that dash; one typed elsewhere is
        // refused, and so is a figure behind a whole date.
        const NumberKeys program = NumberKeys::DecimalComma;
        for (const char* separator : {"-", "/", "."}) {
            QTest::addRow("date: %s on the dash", separator)
                << Kind::Date << program << "31-  -    " << 2 << separator << Outcome::Eat << separator << "31-  -    ";
            QTest::addRow("date: %s behind one figure refused", separator)
                << Kind::Date << program << "3 -  -    " << 1 << separator << Outcome::Refused << separator
                << "3 -  -    ";
        }
        QTest::newRow("date: a letter refused")
            << Kind::Date << program << empty << 0 << "a" << Outcome::Refused << "a" << empty;
        QTest::newRow("date: a figure behind a whole date")
            << Kind::Date << program << "31-12-2026" << 10 << "7" << Outcome::TooLong << "7"
            << "31-12-2026";
        QTest::newRow("time: a colon on the colon")
            << Kind::Time << program << "12:__" << 2 << ":" << Outcome::Eat << ":"
            << "12:__";
        QTest::newRow("time: a point refused") << Kind::Time << program << "9___" << 1 << "." << Outcome::Refused << "."
                                               << "9___";
        QTest::newRow("time: a figure behind the minutes")
            << Kind::Time << program << "12:34" << 5 << "5" << Outcome::TooLong << "5"
            << "12:34";
    }

    void characterKey() {
        QFETCH(Kind, kind);
        QFETCH(NumberKeys, point);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, key);
        QFETCH(Outcome, outcome);
        QFETCH(QString, keyAfter);
        QFETCH(QString, textAfter);

        QLineEdit box;
        TypedTextRules rules(&box, point);
        rules.setText(text);
        rules.setSelStart(caret);
        int keyAscii = key.at(0).unicode();
        QCOMPARE(rules.characterKey(kind, keyAscii), outcome);
        QCOMPARE(QString(QChar(keyAscii)), keyAfter);
        QCOMPARE(rules.text(), textAfter);
    }

    // Numbers typed key by key into an empty box. A point is the decimal comma until the keys behind it show a
    // thousands point; a key that would make no number, or pass the box's length, is refused: the typing stops
    // there, as the user reads why, and the box holds what was typed before it.
    void typedNumbers_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<NumberKeys>("point");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("refusedAt");
        QTest::addColumn<Outcome>("refusal");
        const auto row = [](const char* name, Kind kind, NumberKeys point, const char* keys, const char* shown,
                            int refusedAt = -1, int length = 0, Outcome refusal = Outcome::Refused) {
            QTest::newRow(name) << kind << point << length << QString::fromUtf8(keys) << QString::fromUtf8(shown)
                                << refusedAt << (refusedAt < 0 ? Outcome::Pass : refusal);
        };
        const Kind number = Kind::Numeric;
        const Kind amount = Kind::Currency;
        const NumberKeys decimals = NumberKeys::DecimalComma;
        row("number 0,5", number, decimals, "0,5", "0,5");
        row("number 1234,56", number, decimals, "1234,56", "1234,56");
        row("number 12.5", number, decimals, "12.5", "12,5");
        row("number 1.234,56", number, decimals, "1.234,56", "1.234,56");
        row("number 1.234.567", number, decimals, "1.234.567", "1.234.567");
        row("number -3,25", number, decimals, "-3,25", "", 0);
        row("number 1e3", number, decimals, "1e3", "1", 1);
        row("number 1,2,3", number, decimals, "1,2,3", "1,2", 3);
        row("number 1.2.3", number, decimals, "1.2.3", "1,2", 3);
        row("number of 9 places, 10 figures", number, decimals, "1234567890", "123456789", 9, 9, Outcome::TooLong);
        row("amount 1234,56", amount, decimals, "1234,56", "1234,56");
        row("amount 12.5", amount, decimals, "12.5", "12,5");
        row("amount 1.234,56", amount, decimals, "1.234,56", "1.234,56");
        row("amount 1.234", amount, decimals, "1.234", "1.234");
        row("amount 1.234.567,89", amount, decimals, "1.234.567,89", "1.234.567,89");
        row("amount -3,25", amount, decimals, "-3,25", "-3,25");
        row("amount 1e3", amount, decimals, "1e3", "1", 1);
        row("amount 12,345", amount, decimals, "12,345", "12,34", 5);
        row("amount 12,3,4", amount, decimals, "12,3,4", "12,3", 4);
        row("amount of 11 places, 20 figures", amount, decimals, "99999999999999999999", "99999999999", 11, 11,
            Outcome::TooLong);
        row("whole numbers: 1.234,56", number, NumberKeys::FiguresOnly, "1.234,56", "1", 1);
        row("whole numbers: amount 1.234,56", amount, NumberKeys::FiguresOnly, "1.234,56", "1,23", 4);
        row("whole numbers: amount -3,25", amount, NumberKeys::FiguresOnly, "-3,25", "-3,25");
    }
    void typedNumbers() {
        QFETCH(Kind, kind);
        QFETCH(NumberKeys, point);
        QFETCH(int, length);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, refusedAt);
        QFETCH(Outcome, refusal);
        QLineEdit box;
        TypedTextRules rules(&box, point);
        rules.setMaxLength(length);
        const Typing typing = typed(rules, kind, keys);
        QCOMPARE(typing.text, shown);
        QCOMPARE(typing.refusedAt, refusedAt);
        QCOMPARE(typing.refusal, refusal);
    }

    // A text the program sets is the number as stored: a point typed before it counts for nothing there.
    void pointForgottenWhenTheProgramSetsTheText() {
        QLineEdit box;
        TypedTextRules rules(&box, NumberKeys::DecimalComma);
        QCOMPARE(typed(rules, Kind::Currency, "12.7").text, QString("12,7"));
        rules.setText("12,5");
        rules.setSelStart(4);
        const Typing typing = typed(rules, Kind::Currency, "34");
        QCOMPARE(typing.text, QString("12,53"));
        QCOMPARE(typing.refusedAt, 1); // no third decimal: the point that might have been a thousands point is gone
    }
};

QUORVEL_TEST_MAIN(TestTypedTextRules)
#include "tst_typedtextrules.moc"
