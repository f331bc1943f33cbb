// The settings dialog's schema pages on generated data in a temporary address book, with the real main window:
// - translation_grid_ms: the page "Vertaling" selected until its grid holds 5,000 texts in 5 languages, median of
//   5; floor_translation_query_ms: the grid's query read as one plain prepared statement, taking turns with the loads;
// - drop_column_50k_ms: an extra field of a book of 50,000 addresses removed, from the confirmed question until
//   the page has listed its fields again, median of 5; floor_drop_column_ms: the same column dropped by SQLite's
//   own statement, taking turns with the removals.
#include "bench/BenchApp.h"
#include "bench/BenchMeasure.h"
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "mainwindow/support/DutchAddresses.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QTreeWidget>
#include <cstdio>

// Named for this benchmark: the benchmarks are compiled together.
namespace configpages_bench {
constexpr int kTexts = 5000;
constexpr int kAddresses = 50000;
constexpr int kRuns = 5;
// The order matches the columns NL, DLD, ENG, FRA and ITA of tblTekst, and the same list, joined
// by commas, is written to tblSystem and to g_clsConfig->Talen.
const QStringList kLanguages = {"NL", "DLD", "ENG", "FRA", "ITA"};

bool exec(Connection& db, const char* sql) {
    return db.executeNative(QString::fromUtf8(sql));
}

// The texts the program would have met, each in every language.
bool addTexts(Connection& db) {
    // The && chain stops at the first failing statement; the BEGIN at its end lets the 5,000
    // inserts below commit as one transaction.
    bool ok = exec(db, "ALTER TABLE tblTekst ADD FRA nvarchar(255) NULL") &&
              exec(db, "ALTER TABLE tblTekst ADD ITA nvarchar(255) NULL") &&
              exec(db, "UPDATE tblSystem SET Waarde='NL,DLD,ENG,FRA,ITA' WHERE Item='Talen'") &&
              exec(db, "DELETE FROM tblTekst") && exec(db, "BEGIN");
    Statement insert = db.prepareNative(
        QStringLiteral("INSERT INTO tblTekst(ID_Taal,Standaard,NL,DLD,ENG,FRA,ITA)VALUES(?,?,?,?,?,?,?)"));
    ok = ok && insert;
    // The loop stops at the first failed insert, because ok is part of its condition. For i = 7,
    // ID_Taal is 8, Standaard is "Melding 0007 over het adres van de relatie" and NL is "NL: "
    // followed by that text.
    for (int i = 0; ok && i < kTexts; ++i) {
        const QString source = QStringLiteral("Melding %1 over het adres van de relatie").arg(i, 4, 10, QChar('0'));
        QList<Variant> values{i + 1, source};
        for (const QString& language : kLanguages)
            values.append(language + QStringLiteral(": ") + source);
        ok = insert.run(values);
    }
    // Commits only if every step succeeded, otherwise rolls back; the result is false if either
    // the inserts or the closing statement failed.
    return exec(db, ok ? "COMMIT" : "ROLLBACK") && ok;
}

double floorTranslationQuery(Connection& connection) {
    return Bench::millis([&] {
        // The statement is prepared inside the timed lambda, so the floor counts preparation as
        // well as stepping; each of the 7 columns is read as UTF-8 and the value is discarded.
        Statement s = connection.prepareNative(
            QStringLiteral("SELECT ID_Taal, Standaard, NL, DLD, ENG, FRA, ITA FROM tblTekst ORDER BY Standaard"));
        while (s.step() == Statement::Step::Row)
            for (int c = 0; c < 7; ++c)
                s.utf8(c);
    });
}
} // namespace configpages_bench

static int configpagesBench(int argc, char** argv) {
    using namespace configpages_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    Bench::exportBinDir();
    MessageBoxSeam::setAutomatic(true);
    ConfigFixture fixture;
    fixture.setUser(true, true);
    Connection& db = fixture.db();
    if (!addTexts(db)) {
        std::fprintf(stderr, "the texts could not be written\n");
        return 1;
    }
    addDutchAddresses(db, kAddresses);
    // Set to the same five languages as tblSystem.
    g_clsConfig->Talen = kLanguages.join(QLatin1Char(','));
    frmConfig* config = fixture.openFromButton();
    if (!config || !ConfigFixture::showDialog()) {
        std::fprintf(stderr, "the settings dialog did not open\n");
        return 1;
    }

    TabStrip* tabs = ConfigFixture::tabs();
    int filled = 0;
    const Bench::Compared grid = Bench::alternated(
        kRuns,
        [&] {
            // Selecting another page first makes each timed selection of "Vertaling" a real
            // switch, so its grid loads again on every run.
            tabs->selectKey(QStringLiteral("Algemeen"));
            const double ms = Bench::millis([&] { tabs->selectKey(QStringLiteral("Vertaling")); });
            const FlexGrid* g = ConfigFixture::control<FlexGrid>("Grid_Vertaling");
            // A run counts as filled only when the grid has two more rows than there are texts and
            // one column per selected field.
            filled += g->rows() == kTexts + 2 && g->cols() == 7;
            return ms;
        },
        [&] { return floorTranslationQuery(db); });

    tabs->selectKey(QStringLiteral("ExtraVelden"));
    auto* txtVeldnaam = ConfigFixture::control<ZirbText>("txtVeldnaam");
    auto* cmbVeldtype = ConfigFixture::control<ZirbDrop>("cmbVeldtype");
    auto* lvExtraVeld = ConfigFixture::control<QTreeWidget>("lvExtraVeld");
    auto* cmdNewExtraVeld = ConfigFixture::control<ZirbButton>("cmdNewExtraVeld");
    auto* cmdDeleteExtraVeld = ConfigFixture::control<ZirbButton>("cmdDeleteExtraVeld");
    int removed = 0;
    const Bench::Compared drop = Bench::alternated(
        kRuns,
        [&] {
            // Each run first creates the field Verjaardag through the page, untimed, so that there
            // is a column to remove.
            txtVeldnaam->setText(QStringLiteral("Verjaardag"));
            cmbVeldtype->setText(QStringLiteral("Datum"));
            cmbVeldtype->setRecordIndex(QStringLiteral("3"));
            ConfigFixture::click(cmdNewExtraVeld);
            const QList<QTreeWidgetItem*> rows = lvExtraVeld->findItems(QStringLiteral("Verjaardag"), Qt::MatchExactly);
            // Returning 0.0 leaves removed unchanged, so the check after both loops fails.
            if (rows.isEmpty())
                return 0.0;
            lvExtraVeld->setCurrentItem(rows.first());
            // The scripted Yes answers the confirmation question, so the timed click goes on to
            // the removal.
            MessageBoxSeam::scriptAnswer(Vb::Yes);
            const double ms = Bench::millis([&] { ConfigFixture::click(cmdDeleteExtraVeld); });
            // Counts only when the list is empty afterwards, so the book must have no other extra
            // fields.
            removed += lvExtraVeld->topLevelItemCount() == 0;
            return ms;
        },
        [&] {
            // The column is added outside the timing; only its removal is timed.
            if (!exec(db, "ALTER TABLE tblAdres ADD Verjaardag DATETIME NULL"))
                return 0.0;
            return Bench::millis([&] { exec(db, "ALTER TABLE tblAdres DROP COLUMN Verjaardag"); });
        });

    // Any run that did not fill the grid or remove the field ends the benchmark with exit code 1,
    // before any figure is printed.
    if (filled != kRuns || removed != kRuns) {
        std::fprintf(stderr, "grid filled %d of %d times, field removed %d of %d times\n", filled, kRuns, removed,
                     kRuns);
        return 1;
    }
    Bench::print("translation_grid_ms", grid.figure);
    Bench::print("floor_translation_query_ms", grid.floor);
    Bench::print("drop_column_50k_ms", drop.figure);
    Bench::print("floor_drop_column_ms", drop.floor);
    return 0;
}

QUORVEL_TEST_ENTRY(configpagesBench)
