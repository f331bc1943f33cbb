/*
 * Builds an address book for the record card reports, with the clock fixed and the printing
 * windows registered. fillAddresses writes three addresses and then, from the tables below, their
 * persons, contacts and actions through addPerson, addContact and addAction. childTextsOf reads
 * the same tables to give the texts a report should show for one address, so data and expectations
 * cannot drift apart. open loads a report window and shows it for an address. pdf goes through
 * open and writes the result into the fixture's temporary folder, and printed gathers the text
 * laid out on the report's pages.
 */
#include "printing/support/StamkaartFixture.h"

#include "core/clsConnection.h"
#include "framework/Forms.h"
#include "platform/db/Connection.h"
#include "platform/db/DateText.h"
#include "platform/vb/Clock.h"
#include "printing/DataEnvironment1.h"
#include "printing/PrintingForms.h"
#include "printing/StamkaartReport.h"

#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {
// One row for tblPersoon; adres is the number it is linked by.
struct Person {
    int id;
    int adres;
    const char* name;
    const char* phone;
    const char* email;
};
// Three persons belong to kAdres and one to kOther, while kNoChildren has none.
const Person kPersons[] = {
    {200000001, StamkaartFixture::kAdres, "Jan van der Meulen", "0343-412345", "jan@vandermeulen.nl"},
    {200000002, StamkaartFixture::kAdres, "Marieke de Boer", "0343-412350", "marieke@vandermeulen.nl"},
    {200000003, StamkaartFixture::kAdres, "Kees Jansen", "06-24681357", "kees.jansen@ziggo.nl"},
    {200000004, StamkaartFixture::kOther, "Pieter de Vries", "0515-431122", "pieter@garagedevries.nl"},
};

struct Contact {
    int id;
    int adres;
    const char* moment;
    const char* text;
};
// The moments are text that parseCanonicalDate reads. There are three contacts for kAdres and one
// for kOther.
const Contact kContacts[] = {
    {300000001, StamkaartFixture::kAdres, "2026-11-03 10:15:00", "Offerte voor de kerstpakketten besproken."},
    {300000002, StamkaartFixture::kAdres, "2026-12-01 14:30:00", "Telefonisch: levering verschoven naar vrijdag."},
    {300000003, StamkaartFixture::kOther, "2026-12-02 11:00:00", "Onderhoud bedrijfswagen ingepland."},
    {300000004, StamkaartFixture::kAdres, "2027-01-04 09:00:00", "Nieuwjaarswensen gestuurd."},
};

// Day, start and end are kept apart because addAction writes them into separate columns.
struct Action {
    int id;
    int adres;
    QDate day;
    QTime start;
    QTime end;
    const char* text;
};
// The first action's start has seconds, 9:05:37. addAction drops them from the moment but keeps
// them in Starttijd.
const Action kActions[] = {
    {400000001, StamkaartFixture::kAdres, QDate(2027, 1, 12), QTime(9, 5, 37), QTime(10, 0), "Bezoek aan de bakkerij"},
    {400000002, StamkaartFixture::kOther, QDate(2027, 1, 13), QTime(8, 0), QTime(8, 30), "APK keuring"},
    {400000003, StamkaartFixture::kAdres, QDate(2027, 2, 2), QTime(13, 30), QTime(14, 15), "Evaluatie levering"},
};

} // namespace

StamkaartFixture::StamkaartFixture() {
    // Set before the program is made, so everything it reads from Clock, from start-up on, sees
    // the same moment.
    Clock::set(QDateTime(QDate(2027, 1, 5), QTime(9, 30)));
    m_program = std::make_unique<MainWindowFixture>();
    registerPrintingForms();
}

StamkaartFixture::~StamkaartFixture() {
    m_program.reset();
    // The next test's address book is another file: its first card makes a new data environment.
    DataEnvironment1::release();
}

Connection& StamkaartFixture::db() {
    return m_program->db();
}

void StamkaartFixture::fillAddresses() {
    const QString insert = QStringLiteral(
        "INSERT INTO tblAdres(AdresID,Adresnaam,Postadres,Postcode,Plaats,Land,Email,Webadres,Telefoon1,Telefoon2,Fax,"
        "GSM,Memo)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // Only this address fills every column. The two after it leave several as Variant::null().
    db().execute(insert, {kAdres, "Bakkerij Van der Meulen B.V.", "Dorpsstraat 12", "3941 JK", "Doorn", "Nederland",
                          "info@vandermeulen.nl", "www.vandermeulen.nl", "0343-412345", "0343-412346", "0343-412347",
                          "06-12345678", "Levert elke dinsdag brood voor de kantine."});
    db().execute(insert, {kOther, "Garage De Vries", "Industrieweg 4", "8601 CD", "Sneek", "Nederland",
                          "info@garagedevries.nl", "www.garagedevries.nl", "0515-431122", Variant::null(),
                          Variant::null(), "06-87654321", Variant::null()});
    db().execute(insert, {kNoChildren, "Jansen, Petra", "Lindelaan 27", "5611 AB", "Eindhoven", "Nederland",
                          "petra.jansen@gmail.com", Variant::null(), "040-2123456", Variant::null(), Variant::null(),
                          Variant::null(), Variant::null()});
    // The related rows come after the addresses they point to.
    for (const Person& p : kPersons)
        addPerson(p.id, p.adres, QString::fromUtf8(p.name), QString::fromUtf8(p.phone), QString::fromUtf8(p.email));
    for (const Contact& c : kContacts)
        addContact(c.id, c.adres, parseCanonicalDate(QString::fromLatin1(c.moment)), QString::fromUtf8(c.text));
    for (const Action& a : kActions)
        addAction(a.id, a.adres, a.day, a.start, a.end, QString::fromUtf8(a.text));
}

void StamkaartFixture::addPerson(int id, int adresId, const QString& name, const QString& phone, const QString& email) {
    // The GSM number is derived from the id: 12340000 plus its last three digits. So id 200000001
    // gives 06-12340001 and 200000004 gives 06-12340004.
    QVERIFY(db().execute(QStringLiteral("INSERT INTO tblPersoon(PersoonID,Nummer,Adresnaam,Telefoon1,GSM,Email)"
                                        "VALUES(?,?,?,?,?,?)"),
                         {id, adresId, name, phone, QStringLiteral("06-%1").arg(12340000 + id % 1000), email}));
}

void StamkaartFixture::addContact(int id, int adresId, const QDateTime& moment, const QString& text) {
    QVERIFY(db().execute(QStringLiteral("INSERT INTO tblContact(ContactID,AdresID,Datum,Contact)VALUES(?,?,?,?)"),
                         {id, adresId, canonicalDateText(moment), text}));
}

void StamkaartFixture::addAction(int id, int adresId, const QDate& day, const QTime& start, const QTime& end,
                                 const QString& text) {
    // The moment is the day with only the start's hour and minute. Starttijd and Eindtijd carry
    // the full times on timeOnlyDay(), and Einddatum is the day alone. For 9:05:37 the moment
    // holds 9:05, while Starttijd keeps the seconds.
    QVERIFY(db().execute(QStringLiteral("INSERT INTO tblBijzondereDagen(BijzondereDagenID,AdresID,DatumAgendapunt,"
                                        "Starttijd,Eindtijd,Einddatum,Omschrijving)VALUES(?,?,?,?,?,?,?)"),
                         {id, adresId, canonicalDateText(QDateTime(day, QTime(start.hour(), start.minute()))),
                          canonicalDateText(QDateTime(timeOnlyDay(), start)),
                          canonicalDateText(QDateTime(timeOnlyDay(), end)), canonicalDateText(day), text}));
}

StamkaartReport* StamkaartFixture::open(const QString& report, qint64 adresId, const QString& memo) {
    auto* window = qobject_cast<StamkaartReport*>(Forms::load(report));
    // Null when the loaded form is not a StamkaartReport, or when ShowStamkaart returns false for
    // the address.
    if (!window || !window->ShowStamkaart(AddressKey{adresId}, memo))
        return nullptr;
    return window;
}

QString StamkaartFixture::pdf(const QString& report, qint64 adresId, const QString& memo) {
    StamkaartReport* window = open(report, adresId, memo);
    if (!window)
        return QString();
    // The counter rises before use, even when printing then fails. So the first file for rptAdres
    // is rptAdres-1.pdf and the next is rptAdres-2.pdf, and no file of this fixture is written
    // over.
    const QString path = m_pdfFolder.filePath(QStringLiteral("%1-%2.pdf").arg(report).arg(++m_pdfs));
    return window->printToPdf(path) ? path : QString();
}

QStringList StamkaartFixture::childTextsOf(const QString& report, int adresId) {
    QStringList texts;
    // Any report name other than rptAdres and rptAdresContacten falls through to the actions.
    // kNoChildren gets an empty list in every case.
    if (report == QLatin1String("rptAdres")) {
        for (const Person& p : kPersons)
            if (p.adres == adresId)
                texts << QString::fromUtf8(p.name);
    } else if (report == QLatin1String("rptAdresContacten")) {
        for (const Contact& c : kContacts)
            if (c.adres == adresId)
                texts << QString::fromUtf8(c.text);
    } else {
        for (const Action& a : kActions)
            if (a.adres == adresId)
                texts << QString::fromUtf8(a.text);
    }
    return texts;
}

QString StamkaartFixture::printed(const StamkaartReport* report) {
    QStringList lines;
    // Pages in order, and within a page each placed text with all its lines, everything joined by
    // single newlines.
    for (const ReportPageContent& page : report->document().pages)
        for (const PlacedText& text : page.texts)
            lines += text.lines;
    return lines.join('\n');
}
