#include "platform/ui/TypedTextRules.h"
#include "shared/TestMain.h"

#include <QLineEdit>
#include <QTest>

using Kind = TypedTextRules::Kind;
using NumberKeys = TypedTextRules::NumberKeys;
using Outcome = TypedTextRules::Outcome;

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(NumberKeys)
Q_DECLARE_METATYPE(Outcome)

namespace {
// Keys typed one by one at the caret, as the box handles those the rules let pass.
QString typed(TypedTextRules& rules, Kind kind, const QString& keys) {
    for (const QChar key : keys) {
        int keyAscii = key.unicode();
        if (rules.characterKey(kind, keyAscii) == Outcome::Pass)
            rules.replaceSelection(QString(QChar(keyAscii)));
    }
    return rules.text();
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
            // Characters that read as a number in some locale, or belong to one, are still no figures.
            for (const QString other : {"a", "+", "-", " ", "\u0663", "\uFF11"})
                QTest::addRow("%s %s refused", qPrintable(which), qPrintable(other))
                    << Kind::Numeric << point << "12" << 2 << other << Outcome::Eat << other << "12";
            QTest::addRow("%s date refuses an Arabic-Indic three", qPrintable(which))
                << Kind::Date << point << empty << 0 << "\u0663" << Outcome::Eat << "\u0663" << empty;
            QTest::addRow("%s an amount takes a point as its comma", qPrintable(which))
                << Kind::Currency << point << "12" << 2 << "." << Outcome::Pass << ","
                << "12";
        }
        QTest::newRow("decimals: a point becomes the comma")
            << Kind::Numeric << NumberKeys::DecimalComma << "12" << 2 << "." << Outcome::Pass << ","
            << "12";
        QTest::newRow("decimals: the comma is the comma")
            << Kind::Numeric << NumberKeys::DecimalComma << "12" << 2 << "," << Outcome::Pass << ","
            << "12";
        QTest::newRow("decimals: no second comma")
            << Kind::Numeric << NumberKeys::DecimalComma << "12,5" << 4 << "." << Outcome::Eat << "."
            << "12,5";
        QTest::newRow("decimals: no second typed comma")
            << Kind::Numeric << NumberKeys::DecimalComma << "12,5" << 4 << "," << Outcome::Eat << ","
            << "12,5";
        QTest::newRow("whole numbers: a point refused")
            << Kind::Numeric << NumberKeys::FiguresOnly << "12" << 2 << "." << Outcome::Eat << "."
            << "12";
        QTest::newRow("whole numbers: a comma refused")
            << Kind::Numeric << NumberKeys::FiguresOnly << "12" << 2 << "," << Outcome::Eat << ","
            << "12";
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
    // thousands point; what stays is read when the box is saved, so nothing typed is dropped unseen.
    void typedNumbers_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<NumberKeys>("point");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        const auto row = [](const char* name, Kind kind, NumberKeys point, const char* keys, const char* shown) {
            QTest::newRow(name) << kind << point << QString::fromUtf8(keys) << QString::fromUtf8(shown);
        };
        const Kind number = Kind::Numeric;
        const Kind amount = Kind::Currency;
        const NumberKeys decimals = NumberKeys::DecimalComma;
        row("number 0,5", number, decimals, "0,5", "0,5");
        row("number 1234,56", number, decimals, "1234,56", "1234,56");
        row("number 12.5", number, decimals, "12.5", "12,5");
        row("number 1.234,56", number, decimals, "1.234,56", "1.234,56");
        row("number 1.234.567", number, decimals, "1.234.567", "1.234.567");
        row("number -3,25", number, decimals, "-3,25", "3,25");
        row("number 1,2,3", number, decimals, "1,2,3", "1,23");
        row("number 1.2.3", number, decimals, "1.2.3", "1,23");
        row("amount 1234,56", amount, decimals, "1234,56", "1234,56");
        row("amount 12.5", amount, decimals, "12.5", "12,5");
        row("amount 1.234,56", amount, decimals, "1.234,56", "1.234,56");
        row("amount 1.234", amount, decimals, "1.234", "1.234");
        row("amount 1.234.567,89", amount, decimals, "1.234.567,89", "1.234.567,89");
        row("amount 12,345", amount, decimals, "12,345", "12,34");
        row("amount 12,3,4", amount, decimals, "12,3,4", "12,34");
        row("whole numbers: 1.234,56", number, NumberKeys::FiguresOnly, "1.234,56", "123456");
        row("whole numbers: amount 1.234,56", amount, NumberKeys::FiguresOnly, "1.234,56", "1,23");
    }
    void typedNumbers() {
        QFETCH(Kind, kind);
        QFETCH(NumberKeys, point);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QLineEdit box;
        TypedTextRules rules(&box, point);
        QCOMPARE(typed(rules, kind, keys), shown);
    }

    // A text the program sets is the number as stored: a point typed before it counts for nothing there.
    void pointForgottenWhenTheProgramSetsTheText() {
        QLineEdit box;
        TypedTextRules rules(&box, NumberKeys::DecimalComma);
        QCOMPARE(typed(rules, Kind::Currency, "12.7"), QString("12,7"));
        rules.setText("12,5");
        rules.setSelStart(4);
        QCOMPARE(typed(rules, Kind::Currency, "34"), QString("12,53"));
    }
};

QUORVEL_TEST_MAIN(TestTypedTextRules)
#include "tst_typedtextrules.moc"
