#include "office/ContactImport.h"

#include "core/clsConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/vb/Clock.h"

#include <sqlite3.h>

namespace {

// A column of the address book and the list column (from 1) whose text it receives.
struct Mapping {
    const char* column;
    int listColumn;
};

constexpr int kCompanyColumn = 1;
constexpr int kEmailColumn = 2;

const Mapping kPrivate[] = {{"Adresnaam", 7},  {"Voornaam", 3},   {"Tussenvoegsel", 4}, {"Achternaam", 5},
                            {"Functie", 6},    {"Postadres", 8},  {"Postcode", 9},      {"Plaats", 10},
                            {"Telefoon1", 17}, {"Telefoon2", 18}, {"Fax", 19},          {"GSM", 20}};
const Mapping kCompany[] = {
    {"Adresnaam", 1}, {"Contactpersoon", 7}, {"Postadres", 11}, {"Postcode", 12}, {"Plaats", 13}};
const Mapping kPersoon[] = {{"Adresnaam", 7},  {"Voornaam", 3}, {"Tussenvoegsel", 4},
                            {"Achternaam", 5}, {"Functie", 6},  {"Telefoon1", 17},
                            {"Telefoon2", 18}, {"Fax", 19},     {"GSM", 20}};

constexpr int kBatch = 500;

// One prepared statement, run again and again with new values.
class Prepared {
public:
    Prepared(Connection& db, const QString& sql) : m_db(db), m_statement(db.prepareNative(sql)) {}
    explicit operator bool() const { return bool(m_statement); }

    // Runs it; false when it failed.
    bool run(const QList<Variant>& values) { return finish(m_statement.run(values)); }
    // The first column of the first row; Null when there is none.
    Variant first(const QList<Variant>& values, bool* ok) {
        *ok = start(values);
        if (!*ok)
            return Variant::null();
        const int rc = sqlite3_step(m_statement.get());
        const Variant v =
            rc == SQLITE_ROW ? Variant(qint64(sqlite3_column_int64(m_statement.get(), 0))) : Variant::null();
        *ok = finish(rc == SQLITE_ROW || rc == SQLITE_DONE);
        return v;
    }
    const QString& error() const { return m_error; }

private:
    bool start(const QList<Variant>& values) {
        sqlite3_clear_bindings(m_statement.get());
        return finish(m_statement.bind(values));
    }
    // Leaves the statement reset, so that it holds nothing open; the message of a failure is kept first.
    bool finish(bool ok) {
        if (!ok)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db.handle()));
        sqlite3_reset(m_statement.get());
        return ok;
    }

    Connection& m_db;
    Statement m_statement;
    QString m_error;
};

QString cut(const QString& text, int size) {
    return size > 0 ? text.left(size) : text;
}

} // namespace

// The statements of one run, prepared once; a mapped column that the table does not have is left out.
struct ContactImport::Statements {
    QList<Mapping> privateColumns, companyColumns, persoonColumns;
    Prepared findAdres;
    Prepared findPersoon;
    // A contact without e-mail address is found by its names among the rows that have none either.
    Prepared findPrivateByName;
    Prepared findCompanyByName;
    Prepared findPersoonByName;
    Prepared addAdres;
    Prepared addPersoon;
    Prepared setPrivate;
    Prepared setCompany;
    Prepared setPersoon;

    static QList<Mapping> present(const Mapping* begin, const Mapping* end, const QHash<QString, int>& sizes) {
        QList<Mapping> list;
        for (const Mapping* m = begin; m != end; ++m)
            if (sizes.contains(QString::fromLatin1(m->column).toLower()))
                list << *m;
        return list;
    }
    static QString update(const QString& table, const QString& key, const QList<Mapping>& columns,
                          const QString& extra) {
        QStringList sets{QStringLiteral("Email=?")};
        for (const Mapping& m : columns)
            sets << QString::fromLatin1(m.column) + QStringLiteral("=?");
        if (!extra.isEmpty())
            sets << extra;
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(table, sets.join(QLatin1Char(',')), key);
    }

    Statements(Connection& db, const QHash<QString, int>& adres, const QHash<QString, int>& persoon)
        : privateColumns(present(std::begin(kPrivate), std::end(kPrivate), adres)),
          companyColumns(present(std::begin(kCompany), std::end(kCompany), adres)),
          persoonColumns(present(std::begin(kPersoon), std::end(kPersoon), persoon)),
          findAdres(db, QStringLiteral("SELECT AdresID FROM tblAdres WHERE Email=? ORDER BY AdresID LIMIT 1")),
          findPersoon(db, QStringLiteral("SELECT PersoonID FROM tblPersoon WHERE Email=? ORDER BY PersoonID LIMIT 1")),
          findPrivateByName(db, QStringLiteral("SELECT AdresID FROM tblAdres WHERE IFNULL(Email,'')='' AND "
                                               "IFNULL(Bedrijf,'')<>'X' AND IFNULL(Adresnaam,'')=? AND "
                                               "IFNULL(Voornaam,'')=? AND IFNULL(Tussenvoegsel,'')=? AND "
                                               "IFNULL(Achternaam,'')=? ORDER BY AdresID LIMIT 1")),
          findCompanyByName(db, QStringLiteral("SELECT AdresID FROM tblAdres WHERE IFNULL(Email,'')='' AND "
                                               "Bedrijf='X' AND IFNULL(Adresnaam,'')=? AND "
                                               "IFNULL(Contactpersoon,'')=? ORDER BY AdresID LIMIT 1")),
          findPersoonByName(db, QStringLiteral("SELECT PersoonID FROM tblPersoon WHERE IFNULL(Email,'')='' AND "
                                               "Nummer=? AND IFNULL(Adresnaam,'')=? ORDER BY PersoonID LIMIT 1")),
          addAdres(db, QStringLiteral("INSERT INTO tblAdres(AdresID,Invoerdatum)VALUES(?,?)")),
          addPersoon(db, QStringLiteral("INSERT INTO tblPersoon(PersoonID,Nummer)VALUES(?,?)")),
          setPrivate(db, update(QStringLiteral("tblAdres"), QStringLiteral("AdresID"), privateColumns, QString())),
          setCompany(db, update(QStringLiteral("tblAdres"), QStringLiteral("AdresID"), companyColumns,
                                QStringLiteral("Bedrijf='X'"))),
          setPersoon(db, update(QStringLiteral("tblPersoon"), QStringLiteral("PersoonID"), persoonColumns, QString())) {
    }

    bool ready() const {
        return findAdres && findPersoon && findPrivateByName && findCompanyByName && findPersoonByName && addAdres &&
               addPersoon && setPrivate && setCompany && setPersoon;
    }
};

ContactImport::ContactImport(Connection& db) : m_db(db) {}

// The text columns of both tables with their defined sizes, by lower-case name.
bool ContactImport::readSizes() {
    const struct {
        const char* sql;
        QHash<QString, int>* sizes;
    } tables[] = {{"SELECT * FROM tblAdres WHERE AdresID=0", &m_adresSizes},
                  {"SELECT * FROM tblPersoon WHERE PersoonID=0", &m_persoonSizes}};
    for (const auto& t : tables) {
        Statement s = m_db.prepareNative(QString::fromLatin1(t.sql));
        if (!s)
            return false;
        for (const Field& f : FieldInfo::describe(s.get()))
            t.sizes->insert(f.name.toLower(), AdoType::isText(f.type) ? f.definedSize : 0);
    }
    return true;
}

QString ContactImport::run(const QList<Row>& rows) {
    if (!readSizes())
        return m_db.lastError();
    Statements s(m_db, m_adresSizes, m_persoonSizes);
    if (!s.ready())
        return m_db.lastError();
    // A batch that cannot be committed is rolled back whole; the connection is left without a transaction.
    const auto commitBatch = [this] {
        if (m_db.commit())
            return true;
        const QString failure = m_db.lastError();
        m_db.rollback();
        m_db.setLastError(failure);
        return false;
    };
    if (!m_db.beginTransaction())
        return m_db.lastError();
    m_nextAdresID = m_nextPersoonID = 0;
    int inBatch = 0;
    for (const Row& row : rows) {
        // Each contact in a savepoint of its own: one that fails leaves nothing behind.
        if (!m_db.beginTransaction()) {
            const QString failure = m_db.lastError();
            return commitBatch() ? failure : m_db.lastError();
        }
        if (!importOne(row, s)) {
            const QString failure = m_db.lastError();
            m_db.rollback();
            return commitBatch() ? failure : m_db.lastError();
        }
        if (!m_db.commit()) {
            const QString failure = m_db.lastError();
            m_db.rollback();
            m_db.rollback();
            return failure;
        }
        if (++inBatch == kBatch) {
            inBatch = 0;
            m_nextAdresID = m_nextPersoonID = 0;
            if (!commitBatch() || !m_db.beginTransaction())
                return m_db.lastError();
        }
    }
    return commitBatch() ? QString() : m_db.lastError();
}

// The first key of a batch comes from GetID; while the batch holds the address book's write lock nobody else adds a
// row, so the keys after it are the ones GetID would give, counted on without asking the table each time.
qint64 ContactImport::newKey(const QString& table, const QString& key, qint64& next) {
    if (next <= 0)
        next = qint64(g_clsConnection->GetID(table, key));
    return next > 0 ? next++ : 0;
}

bool ContactImport::importOne(const Row& row, Statements& s) {
    const auto text = [&](int listColumn) { return row.value(listColumn - 1); };
    const QString email = cut(text(kEmailColumn), m_adresSizes.value(QStringLiteral("email")));
    const bool company = !text(kCompanyColumn).isEmpty();
    const auto failed = [&](Prepared& p) {
        m_db.setLastError(p.error());
        return false;
    };

    const auto sized = [&](const char* column, int listColumn) {
        return Variant(cut(text(listColumn), m_adresSizes.value(QString::fromLatin1(column).toLower())));
    };
    bool ok = true;
    Prepared& findAdres = !email.isEmpty() ? s.findAdres : company ? s.findCompanyByName : s.findPrivateByName;
    const QList<Variant> adresKey = !email.isEmpty() ? QList<Variant>{Variant(email)}
                                    : company        ? QList<Variant>{sized("Adresnaam", 1), sized("Contactpersoon", 7)}
                                                     : QList<Variant>{sized("Adresnaam", 7), sized("Voornaam", 3),
                                                                      sized("Tussenvoegsel", 4), sized("Achternaam", 5)};
    Variant adresId = findAdres.first(adresKey, &ok);
    if (!ok)
        return failed(findAdres);
    if (adresId.isNull()) {
        const qint64 key = newKey(QStringLiteral("tblAdres"), QStringLiteral("AdresID"), m_nextAdresID);
        if (key <= 0)
            return false;
        adresId = Variant(key);
        if (!s.addAdres.run({adresId, Variant(Clock::today())}))
            return failed(s.addAdres);
    }

    const QList<Mapping>& columns = company ? s.companyColumns : s.privateColumns;
    QList<Variant> values{Variant(email)};
    for (const Mapping& m : columns) {
        const QString value = cut(text(m.listColumn), m_adresSizes.value(QString::fromLatin1(m.column).toLower()));
        const bool noMobile = !company && qstrcmp(m.column, "GSM") == 0 && value.isEmpty();
        values << (noMobile ? Variant::null() : Variant(value));
    }
    values << adresId;
    Prepared& setAdres = company ? s.setCompany : s.setPrivate;
    if (!setAdres.run(values))
        return failed(setAdres);
    if (!company)
        return true;

    const Variant fullName(cut(text(7), m_persoonSizes.value(QStringLiteral("adresnaam"))));
    Prepared& findPersoon = email.isEmpty() ? s.findPersoonByName : s.findPersoon;
    Variant persoonId =
        email.isEmpty() ? findPersoon.first({adresId, fullName}, &ok) : findPersoon.first({Variant(email)}, &ok);
    if (!ok)
        return failed(findPersoon);
    if (persoonId.isNull()) {
        const qint64 key = newKey(QStringLiteral("tblPersoon"), QStringLiteral("PersoonID"), m_nextPersoonID);
        if (key <= 0)
            return false;
        persoonId = Variant(key);
        // Only a person added now is placed under the address; one found stays where it is.
        if (!s.addPersoon.run({persoonId, adresId}))
            return failed(s.addPersoon);
    }
    QList<Variant> person{Variant(cut(email, m_persoonSizes.value(QStringLiteral("email"))))};
    for (const Mapping& m : s.persoonColumns)
        person << Variant(cut(text(m.listColumn), m_persoonSizes.value(QString::fromLatin1(m.column).toLower())));
    person << persoonId;
    if (!s.setPersoon.run(person))
        return failed(s.setPersoon);
    return true;
}
