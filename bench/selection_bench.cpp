// The selection window over an address book of 100,000 generated Dutch addresses with 45,000 contact persons (30,000
// addresses have one or two, the others none):
// - selection_address_ms: one address criterion (Plaats BEVAT a town, a tenth of the addresses), from
//   cmdAddCriteria_Click until the result grid is shown with its count and painted;
// - selection_person_ms: one contact-person criterion (Functie BEVAT directeur) the same way;
// - email_list_10k_ms: the recipient list built from the e-mail texts of the town's result (10,000 addresses);
//   email_query_10k_ms is the same with the e-mail texts read from the database by the keys the result grid holds
//   (as the mail button does);
// - page_turn_person_ms: a turn to the next page of the contact-person result.
// Each is the median of 5 runs. The floors are the same final SQL (sSQL_RESULT, a row per address and contact
// person) prepared with its values bound and stepped to its last row as a plain statement on the same connection,
// taking turns with the figures.
#include "BenchAddressBook.h"
#include "BenchApp.h"
#include "BenchFolders.h"
#include "BenchMeasure.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/AddressStore.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "framework/Forms.h"
#include "mainwindow/MainWindowForms.h"
#include "mainwindow/SelectionMail.h"
#include "mainwindow/frmSelectie.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/CardParts.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>

// Named for this benchmark: the benchmarks are compiled together.
namespace selection_bench {
constexpr int kAddresses = 100000;
constexpr int kPersons = 45000;
constexpr int kAddressesWithPersons = 30000;
constexpr int kRuns = 5;
constexpr qint64 kFirstKey = 120000001;

const char* const kFirstNames[] = {"Jan", "Anna", "Pieter", "Sanne", "Kees", "Fleur", "Hendrik", "Lotte", "Willem"};
const char* const kLastNames[] = {"de Vries", "Jansen", "Bakker", "Visser", "Smit",     "Meijer",   "de Boer", "Mulder",
                                  "de Groot", "Bos",    "Vos",    "Peters", "Hendriks", "van Dijk", "Dekker"};
const char* const kTrades[] = {"Bakkerij", "Installatiebedrijf", "Garage", "Drukkerij", "Tuincentrum", "Slagerij"};
const char* const kTowns[] = {"Zwolle",    "Deventer", "Kampen",    "Amersfoort", "Utrecht",
                              "Groningen", "Assen",    "Apeldoorn", "Meppel",     "Leeuwarden"};
const char* const kFunctions[] = {"directeur", "inkoper", "secretaresse", "monteur", "adviseur", "verkoper"};

template <typename T, size_t N> const T& pick(const T (&list)[N], int i) {
    return list[size_t(i) % N];
}

bool generate(Connection& db) {
    if (!db.executeNative(QStringLiteral("BEGIN")))
        return false;
    Statement address =
        db.prepareNative(QStringLiteral("INSERT INTO tblAdres(AdresID, Adresnaam, Voornaam, Achternaam, Geslacht, "
                                        "Contactpersoon, Bedrijf, Postadres, Postcode, Plaats, Land, Telefoon1, "
                                        "Email, Aanhef) VALUES(?,?,?,?,?,?,?,?,?,?,'Nederland',?,?,?)"));
    for (int i = 0; i < kAddresses; ++i) {
        const QString first = QString::fromUtf8(pick(kFirstNames, i));
        const QString last = QString::fromUtf8(pick(kLastNames, i / 3));
        const bool company = i % 3 == 0;
        const QList<Variant> values{
            kFirstKey + i,
            company ? QStringLiteral("%1 %2").arg(QString::fromUtf8(pick(kTrades, i / 3)), last)
                    : last + QStringLiteral(", ") + first,
            first,
            last,
            QString::fromLatin1(i % 2 ? "M" : "V"),
            company ? first + QLatin1Char(' ') + last : QString(),
            company ? QStringLiteral("X") : QString(),
            QStringLiteral("Kerkstraat %1").arg(1 + i % 180),
            QStringLiteral("%1 AB").arg(1000 + i % 8999),
            QString::fromUtf8(pick(kTowns, i)),
            QStringLiteral("038-%1").arg(4200000 + i),
            QStringLiteral("info%1@%2.nl").arg(i).arg(last.toLower().remove(QLatin1Char(' '))),
            QString::fromLatin1(i % 2 ? "Geachte heer" : "Geachte mevrouw"),
        };
        if (!address.run(values)) {
            std::fprintf(stderr, "%s\n", qPrintable(db.engineMessage()));
            return false;
        }
    }

    Statement person = db.prepareNative(QStringLiteral("INSERT INTO tblPersoon(PersoonID, Nummer, Voornaam, "
                                                       "Achternaam, Functie, Email) VALUES(?,?,?,?,?,?)"));
    for (int i = 0; i < kPersons; ++i) {
        if (!person.run({kFirstKey + i, kFirstKey + (qint64(i) * 7919) % kAddressesWithPersons,
                         QString::fromUtf8(pick(kFirstNames, i * 5)), QString::fromUtf8(pick(kLastNames, i * 7)),
                         QString::fromUtf8(pick(kFunctions, i)), QStringLiteral("p%1@voorbeeld.nl").arg(i)})) {
            std::fprintf(stderr, "%s\n", qPrintable(db.engineMessage()));
            return false;
        }
    }
    return db.executeNative(QStringLiteral("COMMIT"));
}

void chooseField(frmSelectie& window, const QString& column) {
    for (const char* name : {"lvAdres", "lvContactpersoon"}) {
        QTreeWidget* list = CardParts::part<QTreeWidget>(&window, name);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            if (item->data(0, 0x0100).toString().section(QLatin1Char('\t'), 0, 0) == column) {
                list->scrollToItem(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
                return;
            }
        }
    }
}

// One criterion from a fresh start, timed from the click on "Criteria toevoegen" until the grid shows its count.
double addCriterion(frmSelectie& window, const QString& column, const QString& value) {
    QTest::mouseClick(CardParts::part<ZirbButton>(&window, "cmdResetCriteria"), Qt::LeftButton);
    chooseField(window, column);
    CardParts::part<ZirbText>(&window, "txtInput")->setText(value);
    QApplication::processEvents();
    return Bench::millis([&] {
        QTest::mouseClick(CardParts::part<ZirbButton>(&window, "cmdAddCriteria"), Qt::LeftButton);
        window.repaint();
    });
}

// The query prepared and stepped to its last row as a plain statement; the rows it read.
int stepToEnd(Connection& db, const BoundQuery& query, double& ms) {
    int rows = 0;
    ms = Bench::millis([&] {
        Statement statement = db.prepare(query.sql, query.params);
        while (statement.step() == Statement::Step::Row)
            ++rows;
    });
    return rows;
}

} // namespace selection_bench

static int selectionBench(int argc, char** argv) {
    using namespace selection_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    MessageBoxSeam::setAutomatic(true);
    QTemporaryDir dir;
    Bench::useFolders(dir);
    if (!Bench::openAddressBookCopy(dir, generate))
        return 1;
    Connection* db = g_clsConnection->Connection();
    Bench::useConfig();
    g_clsUser = new clsUser;
    registerMainWindowForms();

    auto* window = qobject_cast<frmSelectie*>(Forms::load(QStringLiteral("frmSelectie")));
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return 1;

    const QString town = QStringLiteral("Utrecht");
    const QString function = QStringLiteral("directeur");
    addCriterion(*window, QStringLiteral("tblAdres.Plaats"), town); // warms the page cache, outside the runs
    int addressRows = 0, personRows = 0;
    QString addressCount, personCount;
    const Bench::Compared address = Bench::alternated(
        kRuns,
        [&] {
            const double ms = addCriterion(*window, QStringLiteral("tblAdres.Plaats"), town);
            addressCount = CardParts::part<QLabel>(window, "lblNoTranslation")->text();
            return ms;
        },
        [&] {
            double ms = 0;
            addressRows = stepToEnd(*db, window->resultQuery(), ms);
            return ms;
        });
    // The keys the mail button hands over: the address result's, as its grid holds them.
    const QList<qint64> addressKeys = window->resultKeys();
    const Bench::Compared person = Bench::alternated(
        kRuns,
        [&] {
            const double ms = addCriterion(*window, QStringLiteral("tblPersoon.Functie"), function);
            personCount = CardParts::part<QLabel>(window, "lblNoTranslation")->text();
            return ms;
        },
        [&] {
            double ms = 0;
            personRows = stepToEnd(*db, window->resultQuery(), ms);
            return ms;
        });

    QString list, listWithQuery;
    QList<Variant> emails;
    QList<AddressKey> recipients;
    for (const qint64 key : addressKeys)
        recipients.append(AddressKey{key});
    for (const QList<Variant>& row : AddressStore(*db).rows(recipients, QStringList{"Email"}).value.rows)
        emails.append(row.at(0));
    const double email =
        Bench::medianOf(kRuns, [&] { return Bench::millis([&] { list = SelectionMail::recipientList(emails); }); });
    const double emailWithQuery = Bench::medianOf(kRuns, [&] {
        return Bench::millis([&] { listWithQuery = SelectionMail::recipientsOfResult(*db, addressKeys); });
    });

    // Page turns of the contact-person result as the window shows it, the last criterion's.
    addCriterion(*window, QStringLiteral("tblPersoon.Functie"), function);
    ZirbFlexPager* pager = CardParts::part<ZirbFlexPager>(window, "ZirbFlexPager1");
    int turned = 0;
    const double pageTurn = Bench::medianOf(kRuns, [&] {
        const QString before = pager->grid()->textMatrix(3, 0);
        const double ms = Bench::millis([&] { pager->scrollBar()->setValue(pager->scrollBar()->value() + 1); });
        turned += pager->grid()->textMatrix(3, 0) != before;
        return ms;
    });

    std::printf("addresses=%d\npersons=%d\nruns=%d\n", kAddresses, kPersons, kRuns);
    std::printf("address_result_rows=%d\naddress_count_shown=%s\n", addressRows, qPrintable(addressCount));
    std::printf("person_result_rows=%d\nperson_count_shown=%s\n", personRows, qPrintable(personCount));
    Bench::print("selection_address_ms", address.figure);
    Bench::print("floor_selection_address_ms", address.floor);
    Bench::print("selection_person_ms", person.figure);
    Bench::print("floor_selection_person_ms", person.floor);
    std::printf("email_recipients=%lld\n", list.isEmpty() ? 0LL : qint64(list.count(QLatin1Char(';')) + 1));
    Bench::print("email_list_10k_ms", email, 2);
    Bench::print("email_query_10k_ms", emailWithQuery, 2);
    Bench::print("page_turn_person_ms", pageTurn, 2);
    std::printf("page_turns=%d\n", turned);
    std::printf("target_selection_ratio=2\ntarget_email_list_10k_ms=20\n");
    const bool ok = addressRows == addressCount.toInt() && personRows == personCount.toInt() &&
                    addressRows > kAddresses / 10 && emails.size() == addressRows && list == listWithQuery &&
                    list.count(QLatin1Char(';')) + 1 == kAddresses / 10 && turned == kRuns;
    Forms::unloadAll();
    return ok ? 0 : 1;
}

QUORVEL_TEST_ENTRY(selectionBench)
