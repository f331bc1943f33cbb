/*
 * Tests the message-name lookup: numbers with an entry in the table, numbers that share two names
 * joined by a slash, names marked "(obsolete)", and the range texts given to numbers without an
 * entry. The cleanup slot releases the table after every case, so each case starts with no table.
 * One case relies on that to show that a lookup before InitMessageNames still gives range texts
 * and leaves the table empty. The last case builds the table twice and checks its size and the
 * form of its keys.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/ui/MessageNames.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

// The message-name table and the texts of numbers without an entry.
class TestMessageNames : public QObject {
    Q_OBJECT

private slots:
    // Releasing after every case keeps the cases independent of their order; without it,
    // rangeTextsBeforeTheTableIsBuilt would see a table left over from an earlier case.
    void cleanup() { ReleaseMessageNames(); }

    void namesAndRanges_data() {
        QTest::addColumn<qint32>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("paint") << 0xF << "WM_PAINT";
        QTest::newRow("button check") << 0xF0 << "BM_GETCHECK";
        QTest::newRow("list add") << 0x180 << "LB_ADDSTRING";
        QTest::newRow("null") << 0x0 << "WM_NULL";
        // A number with two names gives both, joined by a slash with no spaces, as in this row and
        // the mouse rows below.
        QTest::newRow("two names, key") << 0x100 << "WM_KEYFIRST/WM_KEYDOWN";
        QTest::newRow("key last") << 0x108 << "WM_KEYLAST";
        QTest::newRow("two names, mouse") << 0x200 << "WM_MOUSEFIRST/WM_MOUSEMOVE";
        QTest::newRow("mouse last") << 0x209 << "WM_MBUTTONDBLCLK/WM_MOUSELAST";
        QTest::newRow("ini change") << 0x1A << "WM_WININICHANGE";
        QTest::newRow("obsolete") << 0x42 << "WM_OTHERWINDOWCREATED (obsolete)";
        QTest::newRow("comm notify") << 0x44 << "WM_COMMNOTIFY (obsolete)";
        QTest::newRow("non-client destroy") << 0x82 << "WM_NCDESTROY";
        QTest::newRow("pen first") << 0x380 << "WM_PENWINFIRST";
        QTest::newRow("pen last") << 0x38F << "WM_PENWINLAST";
        QTest::newRow("dde first") << 0x3E0 << "WM_DDE_FIRST";
        QTest::newRow("edit limit") << 0xC5 << "EM_LIMITTEXT";
        QTest::newRow("combo max") << 0x15B << "CB_MSGMAX";
        QTest::newRow("list max") << 0x1A8 << "LB_MSGMAX";
        QTest::newRow("mci notify") << 0x3B9 << "MM_MCINOTIFY";
        QTest::newRow("mci string") << 0x3CA << "MM_MCISYSTEM_STRING";
        QTest::newRow("scroll bar range") << 0xE6 << "SBM_SETRANGEREDRAW";
        // Numbers up to 0x3FF with no entry get the range 1 text: 0x20A has no name, 0x4 falls in
        // a gap, and 0x3FF is the last number of the range.
        QTest::newRow("wheel has none") << 0x20A << "Range 1 message reserved for Windows";
        QTest::newRow("gap in the table") << 0x4 << "Range 1 message reserved for Windows";
        QTest::newRow("end of range 1") << 0x3FF << "Range 1 message reserved for Windows";
        // 0x400 is the only number in this row's range that is expected to have a name; from 0x401
        // to 0x7FFF the text is the private-class one.
        QTest::newRow("user") << 0x400 << "WM_USER";
        QTest::newRow("private, first") << 0x401 << "Reserved for private window classes";
        QTest::newRow("private, last") << 0x7FFF << "Reserved for private window classes";
        QTest::newRow("range 3, first") << 0x8000 << "Range 3 message reserved for Windows";
        QTest::newRow("range 3, last") << 0xBFFF << "Range 3 message reserved for Windows";
        QTest::newRow("string, first") << 0xC000 << "String message for use by applications";
        QTest::newRow("string, last") << 0xFFFF << "String message for use by applications";
        // Outside 0 to 0xFFFF, the text is "Unknown message" followed by the number in decimal
        // with no space: 0x10000 gives 65536 and -1 gives -1.
        QTest::newRow("above") << 0x10000 << "Unknown message65536";
        QTest::newRow("negative") << -1 << "Unknown message-1";
    }

    void namesAndRanges() {
        QFETCH(qint32, number);
        QFETCH(QString, name);
        // The table is built again for each row, because cleanup released it after the previous
        // row.
        InitMessageNames();
        QCOMPARE(GetMessageName(number), name);
    }

    void rangeTextsBeforeTheTableIsBuilt() {
        // 0xF would be WM_PAINT once the table is built; before that, only its range text is
        // expected.
        QCOMPARE(GetMessageName(0xF), QString("Range 1 message reserved for Windows"));
        QCOMPARE(GetMessageName(0x400), QString("Reserved for private window classes"));
        // Looking up a name must not build the table as a side effect.
        QVERIFY(MessageNames().isEmpty());
    }

    void builtOnce() {
        InitMessageNames();
        InitMessageNames();
        // After two builds, the expected count is still the size of one full table.
        QCOMPARE(MessageNames().size(), 285);
        // Every key is the number in capitals without leading zeros.
        for (auto it = MessageNames().cbegin(); it != MessageNames().cend(); ++it) {
            bool ok = false;
            // For example, the key "F" parses to 15, prints back as "f" and becomes "F" again; a
            // key such as "0F" or "f" would not compare equal.
            QCOMPARE(QString::number(it.key().toUInt(&ok, 16), 16).toUpper(), it.key());
            QVERIFY(ok);
        }
        QVERIFY(MessageNames().contains("3C9"));
    }
};

QUORVEL_TEST_MAIN(TestMessageNames)
#include "tst_messagenames.moc"
