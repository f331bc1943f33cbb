#include "platform/ui/TypedTextRules.h"
#include "shared/TestMain.h"

#include <QLineEdit>
#include <QTest>

using Kind = TypedTextRules::Kind;
using NumericPoint = TypedTextRules::NumericPoint;
using Outcome = TypedTextRules::Outcome;

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(NumericPoint)
Q_DECLARE_METATYPE(Outcome)

// The rules that both text box libraries share, where they could part: what a figure is, and the point typed in
// a numeric box. Every other rule is shown by each library's own key tests.
class TestTypedTextRules : public QObject {
    Q_OBJECT

private slots:
    void characterKey_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<NumericPoint>("point");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("key");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("keyAfter");
        QTest::addColumn<QString>("textAfter");

        const QString empty = TypedTextRules::dateTemplate();
        for (const NumericPoint point : {NumericPoint::BecomesComma, NumericPoint::Refused}) {
            const QString which = point == NumericPoint::BecomesComma ? "decimals: " : "whole numbers: ";
            for (const char* figure : {"0", "9"})
                QTest::addRow("%s figure %s", qPrintable(which), figure)
                    << Kind::Numeric << point << "12" << 2 << figure << Outcome::Pass << figure << "12";
            // Characters that read as a number in some locale, or belong to one, are still no figures.
            for (const QString other : {"a", "+", "-", " ", ",", "\u0663", "\uFF11"})
                QTest::addRow("%s %s refused", qPrintable(which), qPrintable(other))
                    << Kind::Numeric << point << "12" << 2 << other << Outcome::Eat << other << "12";
            QTest::addRow("%s date refuses an Arabic-Indic three", qPrintable(which))
                << Kind::Date << point << empty << 0 << "\u0663" << Outcome::Eat << "\u0663" << empty;
            QTest::addRow("%s an amount takes a point as its comma", qPrintable(which))
                << Kind::Currency << point << "12" << 2 << "." << Outcome::Pass << ","
                << "12";
        }
        QTest::newRow("decimals: a point becomes the comma")
            << Kind::Numeric << NumericPoint::BecomesComma << "12" << 2 << "." << Outcome::Pass << ","
            << "12";
        QTest::newRow("decimals: no second comma")
            << Kind::Numeric << NumericPoint::BecomesComma << "12,5" << 4 << "." << Outcome::Eat << "."
            << "12,5";
        QTest::newRow("whole numbers: a point refused")
            << Kind::Numeric << NumericPoint::Refused << "12" << 2 << "." << Outcome::Eat << "."
            << "12";
    }

    void characterKey() {
        QFETCH(Kind, kind);
        QFETCH(NumericPoint, point);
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
};

QUORVEL_TEST_MAIN(TestTypedTextRules)
#include "tst_typedtextrules.moc"
