#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/ActionStore.h"
#include "core/AddressDocuments.h"
#include "core/AddressStore.h"
#include "core/ContactLogStore.h"
#include "core/DeletedRows.h"
#include "core/PersonStore.h"
#include "core/QueryRows.h"
#include "core/StoredRecord.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/support/AdresboekFixture.h"
#include "core/support/TemplateCopy.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QTemporaryDir>
#include <QTest>
#endif

namespace {
constexpr qint64 kAddress = 120000001;

// A row of one of the tables whose rows a card edits, as the program makes, reads, deletes and writes it.
struct Road {
    QString table;
    QString key;
    QString field; // a text the other workstation changes
};

Road roadOf(const QString& kind) {
    if (kind == QLatin1String("address"))
        return {QStringLiteral("tblAdres"), QStringLiteral("AdresID"), QStringLiteral("Adresnaam")};
    if (kind == QLatin1String("person"))
        return {QStringLiteral("tblPersoon"), QStringLiteral("PersoonID"), QStringLiteral("Adresnaam")};
    if (kind == QLatin1String("contact"))
        return {QStringLiteral("tblContact"), QStringLiteral("ContactID"), QStringLiteral("Contact")};
    if (kind == QLatin1String("action"))
        return {QStringLiteral("tblBijzondereDagen"), QStringLiteral("BijzondereDagenID"),
                QStringLiteral("Omschrijving")};
    return {QStringLiteral("tblDocumenten"), QStringLiteral("DocumentID"), QStringLiteral("Documentnaam")};
}
} // namespace

// Workstation A makes a row, workstation B reads it, A deletes it and makes one again, and B saves the row it read:
// B's save is refused as of a deleted row, A's new row stays as A made it, under a key never given before.
class TestKeysGivenOnce : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<clsConfig> m_config;
    std::unique_ptr<AdresboekFixture> m_fixture;

    Connection& db() { return m_fixture->db(); }

    // A new row as the program makes it: its key taken in the transaction that writes it.
    qint64 make(const QString& kind, DocumentFolderKey folder) {
        if (kind == QLatin1String("contact"))
            return ContactLogStore(db())
                .add(AddressKey{kAddress}, QDateTime(QDate(2025, 6, 2), QTime(9, 0)), QStringLiteral("Gebeld"), 12)
                .value.value;
        if (kind == QLatin1String("document")) {
            AddressDocuments documents(db());
            if (documents.addDocument(folder, QStringLiteral("/home/jan/offerte.odt"), QDate(2025, 6, 2)).value !=
                AddressDocuments::Written::Yes)
                return 0;
            const QList<DocumentRecord> filed = documents.documents(folder).value;
            return filed.isEmpty() ? 0 : filed.last().key().value;
        }
        const Road road = roadOf(kind);
        if (!db().beginTransaction())
            return 0;
        const qint64 key = g_clsConnection->GetID(road.table, road.key);
        const QString extra = kind == QLatin1String("person") ? QStringLiteral(",Nummer") : QString();
        const bool written =
            key > 0 && db().execute(QStringLiteral("INSERT INTO %1(%2,%3%4) VALUES(?,'Nieuw'%5)")
                                        .arg(road.table, road.key, road.field, extra,
                                             extra.isEmpty() ? QString() : QStringLiteral(",?")),
                                    extra.isEmpty() ? QList<Variant>{key} : QList<Variant>{key, kAddress});
        if (!written || !db().commit()) {
            db().rollback();
            return 0;
        }
        return key;
    }

    bool remove(const QString& kind, qint64 key) {
        if (kind == QLatin1String("address"))
            return AddressStore(db()).remove(AddressKey{key}).value;
        if (kind == QLatin1String("person"))
            return PersonStore(db()).remove(PersonKey{key}).value;
        if (kind == QLatin1String("contact"))
            return ContactLogStore(db()).remove(ContactLogKey{key}).value;
        if (kind == QLatin1String("action"))
            return ActionStore(db()).remove(ActionKey{key}).value;
        return AddressDocuments(db()).removeDocument(DocumentKey{key}).value;
    }

private slots:
    void initTestCase() {
        // Made before the book is open: the workstation number is all it is asked for.
        m_config = std::make_unique<clsConfig>();
        g_clsConfig = m_config.get();
        m_config->lWerkPlekNr = 12;
    }
    void cleanupTestCase() {
        g_clsConfig = nullptr;
        m_config.reset();
    }
    void init() {
        const QString path = m_dir.filePath(QStringLiteral("Adresboek.db3"));
        QFile::remove(path);
        QVERIFY(copyTemplate(path));
        m_fixture = std::make_unique<AdresboekFixture>(path);
        QVERIFY(db().execute("INSERT INTO tblAdres(AdresID,Adresnaam) VALUES(?,'Jansen')", {kAddress}));
    }
    void cleanup() { m_fixture.reset(); }

    void aRowSavedAfterItsKeyWasGivenAgainIsRefused_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"address", "person", "contact", "action", "document"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void aRowSavedAfterItsKeyWasGivenAgainIsRefused() {
        QFETCH(QString, kind);
        const Road road = roadOf(kind);
        QVERIFY(AddressDocuments(db()).addFolder(AddressKey{kAddress}, QStringLiteral("Offertes")).value ==
                AddressDocuments::Written::Yes);
        const DocumentFolderKey folder = AddressDocuments(db()).folders(AddressKey{kAddress}).value.first().key();
        const qint64 first = make(kind, folder);
        QVERIFY(first > 0);

        Connection b;
        QVERIFY(b.open(db().path()));
        const QueryRows read =
            readRows(&b, QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(road.table, road.key), {first});
        QCOMPARE(read.rows.size(), 1);
        StoredRecord row(read.fields, std::vector<Variant>(read.rows.first().cbegin(), read.rows.first().cend()));

        QVERIFY(remove(kind, first));
        const qint64 again = make(kind, folder);
        QVERIFY(again > 0);

        QVERIFY(row.set(road.field, QStringLiteral("Getypt op werkplek B")));
        QCOMPARE(int(RecordWrite::update(b, row).kind), int(WriteResult::Kind::RowDeleted));
        const QueryRows made = readRows(
            &db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(road.field, road.table, road.key), {again});
        QCOMPARE(made.rows.size(), 1);
        QVERIFY(made.rows.first().first().toString() != QStringLiteral("Getypt op werkplek B"));
        QCOMPARE(b.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 'Getypt op werkplek B'")
                              .arg(road.table, road.field))
                     .toLong(),
                 0);
        QVERIFY(again != first);
    }

    // Once no other copy runs, the record of deletes is forgotten; with nothing in it, forgetting writes nothing.
    void theRecordOfDeletesIsForgotten() {
        Connection other;
        QVERIFY(other.open(db().path()));
        const qint64 before = other.scalar("PRAGMA data_version").toLong();
        QVERIFY(DeletedRows::forget(db()));
        QCOMPARE(other.scalar("PRAGMA data_version").toLong(), before);
        QVERIFY(AddressStore(db()).remove(AddressKey{kAddress}).value);
        const qint64 mark = DeletedRows::mark(db());
        QVERIFY(mark > 0);
        QCOMPARE(DeletedRows::since(db(), "tblAdres", kAddress, 0), std::optional<bool>(true));
        QVERIFY(DeletedRows::forget(db()));
        QCOMPARE(DeletedRows::since(db(), "tblAdres", kAddress, 0), std::optional<bool>(false));
        // A delete after the forgetting comes after every mark taken before it.
        QVERIFY(db().execute("INSERT INTO tblAdres(AdresID,Adresnaam) VALUES(?,'Jansen')", {kAddress}));
        QVERIFY(AddressStore(db()).remove(AddressKey{kAddress}).value);
        QCOMPARE(DeletedRows::since(db(), "tblAdres", kAddress, mark), std::optional<bool>(true));
    }
};

QUORVEL_TEST_MAIN(TestKeysGivenOnce)
#include "tst_keysgivenonce.moc"
