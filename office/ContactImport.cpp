#include "office/ContactImport.h"

#include "core/ImportStatements.h"
#include "core/RecordNumbering.h"
#include "platform/db/Connection.h"
#include "platform/db/DateText.h"
#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QElapsedTimer>
#include <QHash>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A column of the address book and the list column (from 1) whose text it receives.
struct Mapping {
    const char* column;
    int listColumn;
};

constexpr int kCompanyColumn = 1;
constexpr int kEmailColumn = 2;
constexpr int kFullNameColumn = 7;

// The country of the address the import writes comes with it (the list's column 21 or 22, the country as the book
// keeps it: empty for the home country).
const Mapping kPrivate[] = {{"Adresnaam", 7}, {"Voornaam", 3},   {"Tussenvoegsel", 4}, {"Achternaam", 5},
                            {"Functie", 6},   {"Postadres", 8},  {"Postcode", 9},      {"Plaats", 10},
                            {"Land", 21},     {"Telefoon1", 17}, {"Telefoon2", 18},    {"Fax", 19},
                            {"GSM", 20}};
const Mapping kCompany[] = {{"Adresnaam", 1}, {"Contactpersoon", 7}, {"Postadres", 11},
                            {"Postcode", 12}, {"Plaats", 13},        {"Land", 22}};
const Mapping kPersoon[] = {{"Adresnaam", 7},  {"Voornaam", 3}, {"Tussenvoegsel", 4},
                            {"Achternaam", 5}, {"Functie", 6},  {"Telefoon1", 17},
                            {"Telefoon2", 18}, {"Fax", 19},     {"GSM", 20}};

// A transaction holds the write lock that other workstations wait for: it ends after this many contacts or this
// long, and the lock then stays free a moment, so that a workstation waiting for it gets it.
constexpr int kBatchContacts = 5000;
constexpr qint64 kContactBatchMs = 100;
constexpr int kContactPauseMs = 5;

// One prepared statement, run again and again with new values.
class Prepared {
public:
    Prepared(Connection& db, const QString& sql) : m_db(db), m_statement(db.prepareNative(sql)) {}
    explicit operator bool() const { return bool(m_statement); }

    // Runs it; false, with the database's message in the connection, when it failed.
    bool run(const QList<Variant>& values) { return finish(m_statement.run(values)); }
    // The first column of the first row as a key; 0 when there is none.
    qint64 first(const QList<Variant>& values, bool* ok) {
        m_statement.reset();
        m_statement.clearBindings();
        if (!m_statement.bind(values)) {
            *ok = finish(false);
            return 0;
        }
        const Statement::Step step = m_statement.step();
        const qint64 key = step == Statement::Step::Row ? m_statement.integer(0) : 0;
        *ok = finish(step != Statement::Step::Failed);
        return key;
    }

private:
    // Leaves the statement reset, so that it holds nothing open; the message of a failure is kept first.
    bool finish(bool ok) {
        if (!ok)
            m_db.setLastError(m_db.engineMessage());
        m_statement.reset();
        return ok;
    }

    Connection& m_db;
    Statement m_statement;
};

QString cut(const QString& text, int size) {
    return size > 0 ? text.left(size) : text;
}

// A mapped column that the table has, with the size its texts are cut to (0: not cut).
struct MappedColumn {
    QString name;
    int listColumn;
    int size;
    bool emptyIsNull = false; // an empty text is written as Null
};

// The text columns of a table with their defined sizes (0 for other columns), by lower-case name.
class TableColumns {
public:
    bool read(Connection& db, const QString& table) {
        const Statement probe = db.prepareNative(ImportStatements::describe(table));
        if (!probe)
            return false;
        for (const Field& f : probe.fields())
            m_sizes.insert(f.name.toLower(), AdoType::isText(f.type) ? f.definedSize : 0);
        return true;
    }
    int size(const char* column) const { return m_sizes.value(QString::fromLatin1(column).toLower()); }
    // The mapped columns that the table has.
    QList<MappedColumn> present(const Mapping* begin, const Mapping* end) const {
        QList<MappedColumn> list;
        for (const Mapping* m = begin; m != end; ++m) {
            const QString name = QString::fromLatin1(m->column);
            if (m_sizes.contains(name.toLower()))
                list << MappedColumn{name, m->listColumn, m_sizes.value(name.toLower()), false};
        }
        return list;
    }

private:
    QHash<QString, int> m_sizes;
};

QStringList namesOf(const QList<MappedColumn>& columns) {
    QStringList names{QStringLiteral("Email")};
    for (const MappedColumn& c : columns)
        names << c.name;
    return names;
}

// Writes one contact at a time within the transaction its caller holds.
class ContactWriter {
public:
    // The entry date goes in as the text the database keeps, made once.
    ContactWriter(Connection& db, const ContactImportJob& job)
        : m_db(db), m_job(job), m_entryDate(canonicalDateText(job.entryDate)) {}

    // Reads the tables' columns and prepares the statements; false when the book cannot be read so.
    bool prepare() {
        TableColumns adres, persoon;
        if (!adres.read(m_db, QStringLiteral("tblAdres")) || !persoon.read(m_db, QStringLiteral("tblPersoon")))
            return false;
        m_privateColumns = adres.present(std::begin(kPrivate), std::end(kPrivate));
        // A private address without a mobile number holds Null there.
        for (MappedColumn& c : m_privateColumns)
            c.emptyIsNull = c.name == QLatin1String("GSM");
        m_companyColumns = adres.present(std::begin(kCompany), std::end(kCompany));
        m_persoonColumns = persoon.present(std::begin(kPersoon), std::end(kPersoon));
        m_sizes = {adres.size("Email"),    adres.size("Adresnaam"),     adres.size("Contactpersoon"),
                   adres.size("Voornaam"), adres.size("Tussenvoegsel"), adres.size("Achternaam"),
                   persoon.size("Email"),  persoon.size("Adresnaam")};
        const QString tblAdres = QStringLiteral("tblAdres");
        const QString tblPersoon = QStringLiteral("tblPersoon");
        const QStringList privateNames = namesOf(m_privateColumns);
        const QStringList companyNames = namesOf(m_companyColumns) << QStringLiteral("Bedrijf");
        const QStringList persoonNames = namesOf(m_persoonColumns);
        // A new row's own columns come last, where an update has its key.
        const QStringList newAdres{QStringLiteral("Invoerdatum"), QStringLiteral("AdresID")};
        const QStringList newPersoon{QStringLiteral("Nummer"), QStringLiteral("PersoonID")};
        const QString sql[] = {
            ImportStatements::addressByEmail(),
            ImportStatements::personByEmail(),
            ImportStatements::privateAddressByName(true),
            ImportStatements::privateAddressByName(false),
            ImportStatements::companyByName(),
            ImportStatements::personByName(),
            ImportStatements::insert(tblAdres, privateNames + newAdres),
            ImportStatements::insert(tblAdres, companyNames + newAdres),
            ImportStatements::insert(tblPersoon, persoonNames + newPersoon),
            ImportStatements::update(tblAdres, QStringLiteral("AdresID"), privateNames),
            ImportStatements::update(tblAdres, QStringLiteral("AdresID"), companyNames),
            ImportStatements::update(tblPersoon, QStringLiteral("PersoonID"), persoonNames),
        };
        m_statements.reserve(std::size(sql));
        for (const QString& text : sql) {
            m_statements.emplace_back(m_db, text);
            if (!m_statements.back())
                return false;
        }
        return true;
    }

    // A new transaction numbers its new rows afresh: meanwhile another workstation may have added some.
    void newBatch() { m_adresNumbered = m_persoonNumbered = false; }

    // Writes the contact; false, with the database's message in the connection, when it could not be written (its
    // transaction then holds part of it).
    bool write(const ContactImport::Row& row) { return writeContact(row); }

private:
    enum Which {
        AdresByEmail,
        PersoonByEmail,
        PrivateByName,
        PrivateByEmptyName,
        CompanyByName,
        PersoonByName,
        AddPrivate,
        AddCompany,
        AddPersoon,
        SetPrivate,
        SetCompany,
        SetPersoon,
    };
    Prepared& statement(Which which) { return m_statements[size_t(which)]; }

    // A new row's key: the next record number of the workstation, read once per transaction.
    bool nextKey(const QString& table, const QString& key, RecordNumbering& numbering, bool& numbered, qint64& next) {
        if (!numbered) {
            QString error;
            if (!numbering.start(m_db, table, key, m_job.workstation, &error)) {
                m_db.setLastError(error);
                return false;
            }
            numbered = true;
        }
        next = numbering.peek();
        return true;
    }

    // The number of the row just written is taken: the book's counter moves past it in the same transaction.
    bool took(RecordNumbering& numbering) {
        QString error;
        if (numbering.take(&error) != 0)
            return true;
        m_db.setLastError(error);
        return false;
    }

    bool writeContact(const ContactImport::Row& row) {
        const auto text = [&](int listColumn, int size) { return cut(row.value(listColumn - 1), size); };
        const QString email = text(kEmailColumn, m_sizes.email);
        const bool company = !row.value(kCompanyColumn - 1).isEmpty();

        bool ok = true;
        qint64 adresId = 0;
        if (!email.isEmpty()) {
            adresId = statement(AdresByEmail).first({Variant(email)}, &ok);
        } else if (company) {
            adresId = statement(CompanyByName)
                          .first({Variant(text(kCompanyColumn, m_sizes.name)),
                                  Variant(text(kFullNameColumn, m_sizes.contact))},
                                 &ok);
        } else {
            const QString name = text(kFullNameColumn, m_sizes.name);
            adresId = statement(name.isEmpty() ? PrivateByEmptyName : PrivateByName)
                          .first({Variant(name), Variant(text(3, m_sizes.first)), Variant(text(4, m_sizes.middle)),
                                  Variant(text(5, m_sizes.last))},
                                 &ok);
        }
        if (!ok)
            return false;

        const QList<MappedColumn>& columns = company ? m_companyColumns : m_privateColumns;
        QList<Variant> values;
        values.reserve(columns.size() + 4);
        values << Variant(email);
        for (const MappedColumn& c : columns) {
            const QString value = text(c.listColumn, c.size);
            values << (value.isEmpty() && c.emptyIsNull ? Variant::null() : Variant(value));
        }
        if (company)
            values << Variant(QStringLiteral("X"));
        if (adresId != 0) {
            if (!statement(company ? SetCompany : SetPrivate).run(values << Variant(adresId)))
                return false;
        } else {
            if (!nextKey(QStringLiteral("tblAdres"), QStringLiteral("AdresID"), m_adresNumbers, m_adresNumbered,
                         adresId))
                return false;
            if (!statement(company ? AddCompany : AddPrivate).run(values << m_entryDate << Variant(adresId)) ||
                !took(m_adresNumbers))
                return false;
        }
        return !company || writePerson(row, email, adresId);
    }

    bool writePerson(const ContactImport::Row& row, const QString& email, qint64 adresId) {
        const auto text = [&](int listColumn, int size) { return cut(row.value(listColumn - 1), size); };
        bool ok = true;
        qint64 persoonId =
            email.isEmpty() ? statement(PersoonByName)
                                  .first({Variant(adresId), Variant(text(kFullNameColumn, m_sizes.persoonName))}, &ok)
                            : statement(PersoonByEmail).first({Variant(email)}, &ok);
        if (!ok)
            return false;
        QList<Variant> values;
        values.reserve(m_persoonColumns.size() + 3);
        values << Variant(cut(email, m_sizes.persoonEmail));
        for (const MappedColumn& c : std::as_const(m_persoonColumns))
            values << Variant(text(c.listColumn, c.size));
        if (persoonId != 0)
            return statement(SetPersoon).run(values << Variant(persoonId));
        // Only a person added now is placed under the address; one found stays where it is.
        if (!nextKey(QStringLiteral("tblPersoon"), QStringLiteral("PersoonID"), m_persoonNumbers, m_persoonNumbered,
                     persoonId))
            return false;
        return statement(AddPersoon).run(values << Variant(adresId) << Variant(persoonId)) && took(m_persoonNumbers);
    }

    Connection& m_db;
    const ContactImportJob& m_job;
    const Variant m_entryDate;
    QList<MappedColumn> m_privateColumns, m_companyColumns, m_persoonColumns;
    // The sizes of the columns the lookups compare.
    struct {
        int email, name, contact, first, middle, last, persoonEmail, persoonName;
    } m_sizes{};
    std::vector<Prepared> m_statements; // by Which
    RecordNumbering m_adresNumbers, m_persoonNumbers;
    bool m_adresNumbered = false;
    bool m_persoonNumbered = false;
};

// The contacts in short transactions. A contact is written whole or not at all: when one fails, its transaction goes
// back whole and the contacts before it in that transaction are written again, so that a contact needs no savepoint
// of its own (which cost a fifth of the run).
class Batches {
public:
    Batches(Connection& db, ContactWriter& writer, const QList<ContactImport::Row>& rows, ContactImportResult& result)
        : m_db(db), m_writer(writer), m_rows(rows), m_result(result) {}

    // Writes contact i, in the transaction under way or a new one.
    bool write(int i) {
        if (!m_open) {
            if (!m_db.beginTransaction())
                return false;
            m_open = true;
            m_first = i;
            m_since.start();
            m_writer.newBatch();
        }
        if (!m_writer.write(m_rows.at(i)))
            return false;
        ++m_pending;
        return true;
    }
    int writtenSoFar() const { return m_result.written + m_pending; }
    bool full() const { return m_open && (m_pending >= kBatchContacts || m_since.elapsed() >= kContactBatchMs); }

    // A transaction that cannot commit is rolled back whole, with the database's message.
    bool commit() {
        if (!m_open)
            return true;
        if (m_db.commit()) {
            m_open = false;
            m_result.written += std::exchange(m_pending, 0);
            return true;
        }
        abandon();
        return false;
    }

    // Contact i could not be written: the contacts before it stay written, nothing of it does.
    ContactImportResult& failedAt(int i, const QString& failure) {
        const int first = m_open ? m_first : i;
        abandon();
        for (int j = first; j < i; ++j) {
            if (!write(j)) {
                abandon();
                return end(ContactImportResult::Outcome::Failed, m_db.lastError());
            }
        }
        return end(ContactImportResult::Outcome::Failed, failure);
    }

    // What ends the run: the contacts of the transaction under way are kept when it still commits.
    ContactImportResult& end(ContactImportResult::Outcome outcome, const QString& failure) {
        if (commit()) {
            m_result.outcome = outcome;
            m_result.failure = failure;
        } else {
            m_result.outcome = ContactImportResult::Outcome::Failed;
            m_result.failure = outcome == ContactImportResult::Outcome::Failed ? failure : m_db.lastError();
        }
        return m_result;
    }

private:
    // Rolls the transaction under way back, keeping the database's message.
    void abandon() {
        if (!m_open)
            return;
        m_open = false;
        m_pending = 0;
        const QString message = m_db.lastError();
        m_db.rollback();
        m_db.setLastError(message);
    }

    Connection& m_db;
    ContactWriter& m_writer;
    const QList<ContactImport::Row>& m_rows;
    ContactImportResult& m_result;
    bool m_open = false;
    int m_first = 0;   // the first contact of the transaction under way
    int m_pending = 0; // written in the transaction under way
    QElapsedTimer m_since;
};

} // namespace

ContactImportResult ContactImport::run(const QList<Row>& rows) {
    ContactImportResult result;
    Connection db;
    if (!db.open(m_job.addressBook)) {
        result.failure = db.lastError();
        return result;
    }
    ContactWriter writer(db, m_job);
    if (!writer.prepare()) {
        result.failure = db.lastError();
        return result;
    }
    Batches batches(db, writer, rows, result);
    const int total = int(rows.size());
    for (int i = 0; i < total; ++i) {
        const bool ending = m_job.ending && m_job.ending->load();
        if (ending || (m_job.stop && m_job.stop->load())) {
            // The question waits with the write lock given up and what was written committed.
            if (!batches.commit())
                return batches.end(ContactImportResult::Outcome::Failed, db.lastError());
            if (ending || !m_job.askStop || m_job.askStop())
                return batches.end(ContactImportResult::Outcome::Stopped, QString());
        }
        if (!batches.write(i))
            return batches.failedAt(i, db.lastError());
        if (m_job.contactDone)
            m_job.contactDone(batches.writtenSoFar(), total);
        if (batches.full()) {
            if (!batches.commit())
                return batches.end(ContactImportResult::Outcome::Failed, db.lastError());
            std::this_thread::sleep_for(std::chrono::milliseconds(kContactPauseMs));
        }
    }
    return batches.end(ContactImportResult::Outcome::Completed, QString());
}
