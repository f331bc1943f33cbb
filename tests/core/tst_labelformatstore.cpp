/*
 * Checks how LabelFormatStore lists formats, reads one by name and tells whether a name is taken,
 * plus how it reports a failing connection. initTestCase copies the template named by
 * QUORVEL_BIN_DIR into a temporary folder and inserts the two extra rows once. Every test then
 * opens its own store over that shared connection and only reads. The last test uses an unopened
 * connection instead.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/LabelFormatStore.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#endif

// The label formats as the format editor and the print dialog read them, on a copy of the address-book template
// with two formats of its own added: one whose name holds quotes, one with measures missing.
class TestLabelFormatStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Connection m_db;
    static constexpr qint64 kQuoted = 200000001;
    static constexpr qint64 kPartial = 200000002;
    const QString kQuotedName = QStringLiteral("Bakker's 'rond' 2x4");

private slots:
    void initTestCase() {
        const QString path = m_dir.filePath("Adresboek.db3");
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", path));
        // Owner read and write permission lets the inserts below succeed even if the template file
        // itself is read-only.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(m_db.open(path));
        QVERIFY(m_db.execute("INSERT INTO tblEtiketFormaat(Id,Naam,Doorlopend,Topmarge,Hoogte,Breedte,Aantal_Kolommen,"
                             "Aantal_Rijen)VALUES(?,?,?,?,?,?,?,?)",
                             {Variant(kQuoted), Variant(kQuotedName), Variant(qint64(-1)), Variant(1.25), Variant(6.0),
                              Variant(9.5), Variant(qint64(2)), Variant(qint64(4))}));
        // Only Id and Naam are given, so every measure of this format stays null.
        QVERIFY(m_db.execute("INSERT INTO tblEtiketFormaat(Id,Naam)VALUES(?,?)",
                             {Variant(kPartial), Variant(QString("Zonder maten"))}));
    }

    void namesInTheirOrder() {
        LabelFormatStore store(m_db);
        const CoreOutcome<QStringList> read = store.names();
        QVERIFY(!read.failed());
        const QStringList& names = read.value;
        QVERIFY(names.contains(kQuotedName));
        // Besides holding the quoted name, the list must equal its own case-insensitive sort, with
        // "Zonder maten" last.
        QCOMPARE(names.last(), QString("Zonder maten"));
        QStringList sorted = names;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(names, sorted);
    }

    // A name is a value, quotes and all, compared without regard to case as the column compares; a measure that is
    // not stored reads as 0.
    void formatByName() {
        LabelFormatStore store(m_db);
        // The upper-cased name still finds the row, quotes included.
        const std::optional<LabelFormatRecord> quoted = store.readNamed(kQuotedName.toUpper()).value;
        QVERIFY(quoted);
        QCOMPARE(quoted->key(), LabelFormatKey{kQuoted});
        QCOMPARE(quoted->naam(), kQuotedName);
        QCOMPARE(quoted->measure("TopMarge"), 1.25);
        // Doorlopend is stored as -1 and reads back as the measure -1.0.
        QCOMPARE(quoted->measure("Doorlopend"), -1.0);
        QCOMPARE(quoted->measure("Aantal_Rijen"), 4.0);
        QCOMPARE(quoted->measure("Linkermarge"), 0.0);
        QCOMPARE(store.readNamed("Zonder maten").value->measure("Hoogte"), 0.0);
        // A prefix of a name and a quote-laden text each find no row and report no failure,
        // because the name is compared as a value.
        for (const QString& name : {QString("Bakker's"), QString("' OR ''='")}) {
            const CoreOutcome<std::optional<LabelFormatRecord>> none = store.readNamed(name);
            QVERIFY(!none.value && !none.failed());
        }
    }

    void nameTakenByAnotherFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("except");
        QTest::addColumn<bool>("taken");
        // except 0 stands for a new format, so every row counts; with except kQuoted, that
        // format's own row is left out of the check.
        QTest::newRow("new format, name in use") << kQuotedName << qint64(0) << true;
        QTest::newRow("new format, other case") << QString("zonder MATEN") << qint64(0) << true;
        QTest::newRow("new format, free name") << QString("Nieuw") << qint64(0) << false;
        QTest::newRow("its own name kept") << kQuotedName << kQuoted << false;
        QTest::newRow("renamed to another's name") << QString("Zonder maten") << kQuoted << true;
    }
    void nameTakenByAnotherFormat() {
        QFETCH(QString, name);
        QFETCH(qint64, except);
        QFETCH(bool, taken);
        LabelFormatStore store(m_db);
        QCOMPARE(store.nameTaken(name, LabelFormatKey{except}).value, std::optional<bool>(taken));
    }

    void failureIsReported() {
        // On a connection never opened, both calls report failure; names gives an empty list with
        // a nonzero number and a description.
        Connection closed;
        LabelFormatStore store(closed);
        QVERIFY(store.nameTaken("x", {}).failed());
        const CoreOutcome<QStringList> names = store.names();
        QVERIFY(names.value.isEmpty());
        QVERIFY(names.failure->number != 0);
        QVERIFY(!names.failure->description.isEmpty());
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestLabelFormatStore)
#include "tst_labelformatstore.moc"
