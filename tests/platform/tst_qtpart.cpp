#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/ui/QtPart.h"
#include "shared/TestMain.h"

#include <QTest>
#include <QTreeView>
#include <QWidget>
#endif

namespace {
QStringList warnings;

void keepWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg)
        warnings << QStringLiteral("%1: %2").arg(QLatin1String(context.category), text);
}
} // namespace

// A part of Qt's own widgets is reached by the name or type Qt gives it. A miss is a warning of the category that
// fails every test in which it is written, so that a Qt that renames the part fails the tests that reach it.
class TestQtPart : public QObject {
    Q_OBJECT

private slots:
    void aPartIsFoundByNameOrType() {
        QWidget owner;
        new QTreeView(&owner);
        auto* named = new QTreeView(&owner);
        named->setObjectName(QStringLiteral("treeView"));
        QCOMPARE(qtPart<QTreeView>(&owner, "treeView"), named);
        QVERIFY(qtPart<QTreeView>(&owner));
    }

    void aMissIsAWarningOfItsCategory_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("warning");
        QTest::newRow("renamed") << QByteArray("splitter")
                                 << QStringLiteral("quorvel.byname: QWidget has no QTreeView named splitter");
        QTest::newRow("dropped") << QByteArray() << QStringLiteral("quorvel.byname: QWidget has no QTreeView");
    }

    void aMissIsAWarningOfItsCategory() {
        QFETCH(QByteArray, name);
        QFETCH(QString, warning);
        QWidget owner;
        auto* other = new QWidget(&owner);
        other->setObjectName(QStringLiteral("treeView"));
        if (!name.isEmpty())
            new QTreeView(&owner); // a part of the type under another name is no match
        warnings.clear();
        const QtMessageHandler tests = qInstallMessageHandler(keepWarning);
        QTreeView* found = qtPart<QTreeView>(&owner, name.isEmpty() ? nullptr : name.constData());
        qInstallMessageHandler(tests);
        QVERIFY(!found);
        QCOMPARE(warnings, QStringList{warning});
    }
};

QUORVEL_TEST_MAIN(TestQtPart)
#include "tst_qtpart.moc"
