// The record navigator over an address book of 100,000 generated Dutch addresses, on an offscreen window of 41
// bound controls of the address card's kinds (typed text boxes, dates, check boxes on selection columns, three
// drop-downs, one with a key lookup, a memo):
// - navigator_bind_fill_ms: SetNavigation on one address until RecordsLoaded, over 100 binds of different rows;
// - navigator_save_ms: cmdSave_Click until RecordOpgeslagen with three fields changed, over 100 saves.
// The floors are the same single-row SELECT by key and UPDATE of three fields by key as plain prepared
// statements on the same connection, taking turns with the figures.
#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "BenchAddressBook.h"
#include "BenchApp.h"
#include "BenchFolders.h"
#include "BenchMeasure.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/AddressStore.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "framework/RichTextBox.h"
#include "framework/clsForm.h"
#include "framework/clsNavigation.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <cstdio>
#endif

// Named for this benchmark: the benchmarks are compiled together.
namespace navigator_bench {
// Keys run from kFirstKey to kFirstKey + 99,999; anyKey() draws from exactly this range.
constexpr int kRows = 100000;
// Addresses point at person kFirstKey + i % kPersons, so every PersoonID they carry was inserted
// before them.
constexpr int kPersons = 5000;
constexpr int kSamples = 100;
// Used both as the first address key and as the first person key.
constexpr qint64 kFirstKey = 120000001;

const char* const kFirstNames[] = {"Jan",    "Anna", "Pieter", "Sanne", "Kees",   "Fleur", "Hendrik", "Lotte",
                                   "Willem", "Emma", "Dirk",   "Julia", "Gerrit", "Femke", "Bram",    "Iris"};
const char* const kLastNames[] = {"de Vries", "Jansen",   "Bakker",   "Visser",  "Smit",        "Meijer",
                                  "de Boer",  "Mulder",   "de Groot", "Bos",     "Vos",         "Peters",
                                  "Hendriks", "van Dijk", "Dekker",   "Brouwer", "van Leeuwen", "Kok"};
const char* const kTrades[] = {"Bakkerij",  "Installatiebedrijf", "Fietsenmakerij",   "Kapsalon",    "Garage",
                               "Drukkerij", "Bloemenhuis",        "Schildersbedrijf", "Tuincentrum", "Slagerij"};
const char* const kStreets[] = {"Kerkstraat",  "Dorpsstraat", "Molenweg",      "Stationsweg", "Schoolstraat",
                                "Nieuwstraat", "Beukenlaan",  "Julianastraat", "Parallelweg", "Raadhuisplein"};
// A town with the four postcode digits its addresses share and the area code their first phone
// number starts with.
struct Town {
    const char* name;
    const char* postcode;
    const char* area;
};
const Town kTowns[] = {{"Zwolle", "8011", "038"},     {"Deventer", "7411", "0570"}, {"Kampen", "8261", "038"},
                       {"Amersfoort", "3811", "033"}, {"Utrecht", "3511", "030"},   {"Groningen", "9711", "050"},
                       {"Leeuwarden", "8911", "058"}, {"Assen", "9401", "0592"},    {"Apeldoorn", "7311", "055"},
                       {"Meppel", "7941", "0522"}};

// Cycles through a list by index modulo its length: pick(kTowns, 23) takes index 3, Amersfoort.
// The index is converted to size_t, so callers pass non-negative values, as all of them here do.
template <typename T, size_t N> const T& pick(const T (&list)[N], int i) {
    return list[size_t(i) % N];
}

// Runs one native SQL text and prints the connection's last error when it fails.
bool run(Connection& db, const char* sql) {
    if (db.executeNative(QString::fromUtf8(sql)))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(db.lastError()));
    return false;
}

// A stored date in the given century's year (offset by `years`), its month and day following the row.
QString dateText(int firstYear, int years, int i) {
    // The day is capped at 28 so every month gives a valid date. dateText(1950, 50, 73) gives year
    // 1950 + 73 % 50 = 1973, month 1 + 73 % 12 = 2 and day 1 + 73 % 28 = 18, which is "1973-02-18
    // 00:00:00".
    return QStringLiteral("%1-%2-%3 00:00:00")
        .arg(firstYear + i % years)
        .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
}

// Persons for the contact-person drop-down, then the addresses.
bool generate(Connection& db) {
    // Adds the three selection columns the card's check boxes bind to. It then opens the
    // transaction that the COMMIT at the end closes, so all 105,000 inserts are committed
    // together.
    if (!run(db, "ALTER TABLE tblAdres ADD Selectie_Klant nvarchar(5) NULL; "
                 "ALTER TABLE tblAdres ADD Selectie_Leverancier nvarchar(5) NULL; "
                 "ALTER TABLE tblAdres ADD Selectie_Nieuwsbrief nvarchar(5) NULL; BEGIN"))
        return false;
    Statement person =
        db.prepareNative(QStringLiteral("INSERT INTO tblPersoon(PersoonID, Voornaam, Achternaam) VALUES(?,?,?)"));
    // Multiplying by 7 and 5 scatters the names over the persons, so the drop-down's list sorted
    // on Achternaam is not in key order.
    for (int i = 0; i < kPersons; ++i)
        person.run({kFirstKey + i, QString::fromUtf8(pick(kFirstNames, i * 7)),
                    QString::fromUtf8(pick(kLastNames, i * 5 + i / 18))});

    // The statement lists 29 columns with Land and Bezoekland fixed to 'Nederland'. That leaves 27
    // placeholders, matched in order by the 27 values below.
    Statement address = db.prepareNative(
        QStringLiteral("INSERT INTO tblAdres(AdresID, Adresnaam, Voornaam, Achternaam, Voorletters, Geslacht, "
                       "Contactpersoon, Bedrijf, PersoonID, Postadres, Postcode, Plaats, Land, Bezoekadres, "
                       "BezoekPostcode, BezoekPlaats, Bezoekland, Telefoon1, GSM, Email, Webadres, InternNummer, "
                       "Invoerdatum, DatumWijziging, Aanhef, Tav, Geboortedatum, Memo, Selectie_Klant) "
                       "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,'Nederland',?,?,?,'Nederland',?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < kRows; ++i) {
        const QString first = QString::fromUtf8(pick(kFirstNames, i));
        const QString last = QString::fromUtf8(pick(kLastNames, i / 3));
        // The town changes every seven rows and the street every eleven, so neighbouring keys
        // share places.
        const Town& town = pick(kTowns, i / 7);
        const bool company = i % 3 == 0;
        const QString street = QStringLiteral("%1 %2").arg(QString::fromUtf8(pick(kStreets, i / 11))).arg(1 + i % 180);
        // For i = 27 the town is pick(kTowns, 3), Amersfoort. The letters are 'A' + 27 % 26 = 'B'
        // and 'A' + (27 / 26) % 26 = 'B', giving "3811 BB".
        const QString postcode = QStringLiteral("%1 %2%3")
                                     .arg(QString::fromLatin1(town.postcode))
                                     .arg(QChar('A' + i % 26))
                                     .arg(QChar('A' + (i / 26) % 26));
        // The last name lower-cased without spaces ("de Vries" becomes "devries"). With the row
        // number appended, every e-mail and web address differs.
        const QString slug = last.toLower().remove(QLatin1Char(' '));
        // Companies (every third row) get "Trade Lastname" as the address name, a contact person,
        // Bedrijf 'X' and a t.a.v. line; the others get "Lastname, Firstname" with these fields
        // empty or null. Every fourth row is selected as a customer.
        const QList<Variant> values{
            kFirstKey + i,
            company ? QStringLiteral("%1 %2").arg(QString::fromUtf8(pick(kTrades, i)), last)
                    : last + QStringLiteral(", ") + first,
            first,
            last,
            first.left(1) + QLatin1Char('.'),
            QString::fromLatin1(i % 2 ? "M" : "V"),
            company ? first + QLatin1Char(' ') + last : QString(),
            company ? Variant("X") : Variant::null(),
            kFirstKey + i % kPersons,
            street,
            postcode,
            QString::fromUtf8(town.name),
            street,
            postcode,
            QString::fromUtf8(town.name),
            QStringLiteral("%1-%2").arg(QString::fromLatin1(town.area)).arg(4200000 + i % 99991),
            QStringLiteral("06-%1").arg(12000000 + i * 7 % 87000000),
            QStringLiteral("info@%1%2.nl").arg(slug).arg(i),
            QStringLiteral("www.%1%2.nl").arg(slug).arg(i),
            QStringLiteral("K%1").arg(i, 6, 10, QLatin1Char('0')),
            dateText(2010, 15, i),
            dateText(2025, 1, i),
            QString::fromLatin1(i % 2 ? "De heer" : "Mevrouw"),
            company ? QStringLiteral("t.a.v. ") + first + QLatin1Char(' ') + last : QString(),
            dateText(1950, 50, i),
            QStringLiteral("Klant sinds %1; levert op dinsdag, bellen na tienen.").arg(1990 + i % 35),
            i % 4 == 0 ? Variant("X") : Variant::null(),
        };
        // A failing insert returns before the COMMIT with the engine's message printed.
        if (!address.run(values)) {
            std::fprintf(stderr, "%s\n", qPrintable(db.engineMessage()));
            return false;
        }
    }
    return run(db, "COMMIT");
}

// The address card's bound controls: 31 typed text boxes, three dates, four check boxes, three drop-downs and
// the memo, with the navigator's buttons.
class BenchCard : public QWidget {
    Q_OBJECT

public:
    BenchCard() {
        setObjectName(QStringLiteral("frmAdres"));
        resize(1000, 720);
        // The text fields in placement order; the indexes the constructor looks up at its end
        // depend on this order.
        const QStringList texts = {"Adresnaam",
                                   "Voornaam",
                                   "Tussenvoegsel",
                                   "Achternaam",
                                   "Voorletters",
                                   "Titel",
                                   "Contactpersoon",
                                   "Postadres",
                                   "Postcode",
                                   "Plaats",
                                   "Bezoekadres",
                                   "BezoekPostcode",
                                   "BezoekPlaats",
                                   "Bezoekland",
                                   "Factuuradres",
                                   "Factuurpostcode",
                                   "Factuurplaats",
                                   "Factuurland",
                                   "Afleveradres",
                                   "Afleverpostcode",
                                   "Afleverplaats",
                                   "Afleverland",
                                   "Telefoon1",
                                   "Telefoon2",
                                   "Fax",
                                   "GSM",
                                   "Email",
                                   "Webadres",
                                   "InternNummer",
                                   "Aanhef",
                                   "Tav"};
        // Numbers each placed control ctl0, ctl1, … in placement order and lays it on a grid of
        // four columns and 30-pixel rows. ctl9 lands at column 1, row 2, which is (255, 70). The
        // 41 placed controls end at row 10, above the memo at y = 400.
        int n = 0;
        const auto place = [this, &n](QWidget* control, const QString& tag) {
            control->setObjectName(QStringLiteral("ctl%1").arg(n));
            control->setProperty("Tag", tag);
            control->setGeometry(10 + (n % 4) * 245, 10 + (n / 4) * 30, 235, 24);
            ++n;
        };
        for (const QString& field : texts)
            place(new ZirbText(this), QLatin1Char('|') + field + (field == "Adresnaam" ? "|*Verplicht*" : "|"));
        // The entry and change dates carry *Locked*; the birth date does not.
        place(new ZirbText(this), QStringLiteral("|Invoerdatum|*Locked*"));
        place(new ZirbText(this), QStringLiteral("|DatumWijziging|*Locked*"));
        place(new ZirbText(this), QStringLiteral("|Geboortedatum|"));
        // Bedrijf and the three selection columns added by generate() are bound as check boxes.
        for (const char* field : {"Bedrijf", "Selectie_Klant", "Selectie_Leverancier", "Selectie_Nieuwsbrief"})
            place(new QCheckBox(QString::fromLatin1(field), this), QStringLiteral("|%1|").arg(QLatin1String(field)));
        // Each drop-down carries a SELECT between # signs in its tag. The PersoonID one selects
        // the key first, with setFirstColumnIndex(true).
        place(new ZirbDrop(this), QStringLiteral("|Geslacht|#SELECT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null#"));
        place(new ZirbDrop(this), QStringLiteral("|Land|#SELECT DISTINCT Land FROM tblAdres ORDER BY Land#"));
        auto* person = new ZirbDrop(this);
        person->setFirstColumnIndex(true);
        place(person, QStringLiteral("|PersoonID|#SELECT PersoonID, Achternaam FROM tblPersoon ORDER BY Achternaam#"));
        // The memo takes its own name and is not numbered by place.
        auto* memo = new RichTextBox(this);
        memo->setObjectName(QStringLiteral("Memo"));
        memo->setProperty("Tag", QStringLiteral("|Memo|"));
        memo->setGeometry(10, 400, 480, 120);
        int left = 10;
        // Each button is created through a pointer to its NavigationButtons member, so the buttons
        // value handed to SetNavigation holds them.
        for (ZirbButton** button :
             {&buttons.cmdNew, &buttons.cmdSave, &buttons.cmdEdit, &buttons.cmdDelete, &buttons.cmdUndo}) {
            *button = new ZirbButton(this);
            (*button)->setGeometry(left, 660, 110, 28);
            left += 120;
        }
        // The placement indexes: Telefoon1 is the 23rd text field (ctl22), Email the 27th (ctl26)
        // and Plaats the 10th (ctl9).
        Telefoon1 = findChild<ZirbText*>(QStringLiteral("ctl22"));
        Email = findChild<ZirbText*>(QStringLiteral("ctl26"));
        Plaats = findChild<ZirbText*>(QStringLiteral("ctl9"));
        oForm.SetForm(this, false, false, false, false);
        // A first SetNavigation with an empty query, before any address is bound.
        oNav.SetNavigation(this, buttons, {}, QString(), false, false, false);
    }

    NavigationButtons buttons;
    clsForm oForm;
    clsNavigation oNav;
    // The three text boxes the save samples change.
    ZirbText* Telefoon1;
    ZirbText* Email;
    ZirbText* Plaats;
};

// Binds the card to the address and returns the milliseconds until RecordsLoaded.
double bindAndFill(BenchCard& card, qint64 key) {
    QEventLoop loop;
    // Connected before SetNavigation. If RecordsLoaded is emitted during that call, quit() comes
    // before exec() and would not end the loop; the recordsLoaded() check below covers that case.
    const QMetaObject::Connection done =
        QObject::connect(&card.oNav, &clsNavigation::RecordsLoaded, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    // Loads the card query for this one key, with AdresID as the key column.
    card.oNav.SetNavigation(&card, card.buttons, AddressStore::cardQuery(AddressKey{key}), QStringLiteral("AdresID"),
                            false, true, false);
    if (!card.oNav.recordsLoaded())
        loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    // The signal connection is removed before the loop goes out of scope, so later loads do not
    // reach it.
    QObject::disconnect(done);
    return ms;
}

} // namespace navigator_bench

static int navigatorBench(int argc, char** argv) {
    using namespace navigator_bench;
    // Set before QApplication is constructed, since the platform plugin is chosen there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Dutch as default locale for the card's typed controls.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    MessageBoxSeam::setAutomatic(true);
    QTemporaryDir dir;
    Bench::useFolders(dir);
    if (!Bench::openAddressBookCopy(dir, generate))
        return 1;
    // The floors' prepared statements run on the same connection the navigator uses.
    Connection* db = g_clsConnection->Connection();
    Bench::useConfig()->lWerkPlekNr = 12;
    // A user who may add, edit and delete; it is deleted again at the end.
    g_clsUser = new clsUser;
    g_clsUser->bNew = g_clsUser->bEdit = g_clsUser->bDelete = true;

    BenchCard card;
    card.show();
    if (!QTest::qWaitForWindowExposed(&card))
        return 1;
    bindAndFill(card, kFirstKey); // the table's Status column is added once, outside the measurement

    // A fixed seed draws the same sequence of keys in every run. bounded(kRows) yields 0 to
    // 99,999, so each key exists.
    QRandomGenerator random(16);
    const auto anyKey = [&] { return kFirstKey + random.bounded(kRows); };

    // The floor reads every text column's UTF-8 bytes and adds their length to `selected`, so
    // reading a row does real work; `selected` must be positive at the end.
    Statement select = db->prepareNative(QStringLiteral("SELECT * FROM tblAdres WHERE AdresID=?"));
    qint64 selected = 0;
    const Bench::Compared bind = Bench::alternated(
        kSamples, [&] { return bindAndFill(card, anyKey()); },
        [&] {
            const qint64 key = anyKey();
            return Bench::millis([&] {
                select.bind({key});
                while (select.step() == Statement::Step::Row)
                    for (int c = 0; c < select.columnCount(); ++c)
                        if (select.columnType(c) == Statement::ColumnType::Text)
                            selected += select.utf8(c).size();
                // Reset so the statement can be bound again for the next sample.
                select.reset();
            });
        });
    select = Statement();

    Statement update =
        db->prepareNative(QStringLiteral("UPDATE tblAdres SET Telefoon1=?, Email=?, Plaats=? WHERE AdresID=?"));
    int saved = 0, failed = 0, step = 0;
    double savedAt = 0;
    QElapsedTimer clock;
    // cmdSave_Click runs without an event loop, so only a RecordOpgeslagen emitted during that
    // call sets savedAt. The -1 written before each save stays when the signal does not come.
    QObject::connect(&card.oNav, &clsNavigation::RecordOpgeslagen, &card, [&] {
        savedAt = clock.nsecsElapsed() / 1e6;
        ++saved;
    });
    const Bench::Compared save = Bench::alternated(
        kSamples,
        [&] {
            const qint64 key = anyKey();
            bindAndFill(card, key);
            ++step;
            card.Telefoon1->setText(QStringLiteral("038-42%1").arg(10000 + step));
            card.Email->setText(QStringLiteral("post%1@voorbeeld.nl").arg(step));
            card.Plaats->setText(step % 2 ? QStringLiteral("Hattem") : QStringLiteral("Heerde"));
            savedAt = -1;
            clock.start();
            card.oNav.cmdSave_Click();
            // A save also counts as failed when the stored Email differs from the text box, which
            // catches a signal without a write.
            if (savedAt < 0 ||
                db->scalar(QStringLiteral("SELECT Email FROM tblAdres WHERE AdresID=?"), {Variant(key)}).toString() !=
                    card.Email->text())
                ++failed;
            return savedAt;
        },
        [&] {
            const qint64 key = anyKey();
            ++step;
            return Bench::millis([&] {
                if (!update.run({QStringLiteral("038-42%1").arg(10000 + step),
                                 QStringLiteral("post%1@voorbeeld.nl").arg(step),
                                 step % 2 ? QStringLiteral("Hattem") : QStringLiteral("Heerde"), key}))
                    ++failed;
            });
        });
    update = Statement();

    std::printf("rows=%d\ncontrols=%d\nsamples=%d\n", kRows, 41, kSamples);
    Bench::print("navigator_bind_fill_ms", bind.figure, 3);
    Bench::print("floor_select_ms", bind.floor, 3);
    Bench::print("navigator_save_ms", save.figure, 3);
    Bench::print("floor_update_ms", save.floor, 3);
    std::printf("target_navigator_bind_fill_ms=15\ntarget_navigator_save_ms=15\n");
    // Only the figure's saves emit RecordOpgeslagen, so exactly kSamples saves are expected, next
    // to no failure and a non-empty select.
    const bool ok = failed == 0 && saved == kSamples && selected > 0;
    card.hide();
    delete g_clsUser;
    g_clsUser = nullptr;
    delete g_clsConfig;
    g_clsConfig = nullptr;
    return ok ? 0 : 1;
}

#include "navigator_bench.moc"

QUORVEL_TEST_ENTRY(navigatorBench)
