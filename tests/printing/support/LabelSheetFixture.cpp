/*
 * Sets up the program the label sheet engine's tests run in, and gives them helpers on top of it.
 * The constructor adds a mark column for this workstation and a selection column to tblAdres. It
 * sends every print job to a RecordingJob that writes into `recording`, and it starts the
 * statement log empty. The destructor undoes the job routing and the printer list before the
 * program goes. useTestFormat and useFormat both edit the engine through changeSettings, so every
 * setting they do not name keeps its value.
 */
#include "printing/support/LabelSheetFixture.h"
#include "framework/ShowOutcome.h"

#include "core/Globals.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "printing/LabelSheetEngine.h"
#include "printing/PrintingForms.h"

#include <QImage>
#include <QLocale>
#include <QTest>

LabelSheetFixture::LabelSheetFixture() {
    // The computer's separator, as start-up finds it.
    g_sDecimalSeparator = QLocale().decimalPoint();
    m_program = std::make_unique<MainWindowFixture>();
    registerPrintingForms();
    // The mark column added next ends in this computer name, so the two must stay in step.
    g_sComputerNaam = QStringLiteral("PC1");
    QVERIFY(db().execute(QStringLiteral("ALTER TABLE tblAdres ADD Markering_PC1 nvarchar(5) NULL")));
    QVERIFY(db().execute(QStringLiteral("ALTER TABLE tblAdres ADD Kerstkaart nvarchar(5) NULL")));
    ShowOutcome(Load_Aanhef_Selecties());
    PrinterCatalog::reset();
    // The lambda captures this, so every job made while the fixture lives writes into this
    // fixture's recording and not to a printer.
    PrintDevice::setJobMaker([this](const PrintDevice&) { return std::make_unique<RecordingJob>(recording); });
    db().setStatementLogging(true);
    // Cleared last, so the ALTER TABLE statements and whatever the loading above ran never show up
    // in logged().
    db().clearStatementLog();
}

LabelSheetFixture::~LabelSheetFixture() {
    // Cleared before anything else: a job made after the fixture is gone would write into a
    // destroyed recording.
    PrintDevice::setJobMaker({});
    PrinterCatalog::reset();
    m_program.reset();
}

Connection& LabelSheetFixture::db() {
    return m_program->db();
}

QStringList LabelSheetFixture::logged(const QString& start) const {
    QStringList found;
    for (const QString& statement : m_program->db().statementLog())
        if (statement.startsWith(start, Qt::CaseInsensitive))
            found << statement;
    return found;
}

LabelSheetFormat LabelSheetFixture::testFormat() {
    LabelSheetFormat f;
    f.dblTopmarge = 2.0;
    f.dblLinkermarge = 1.0;
    f.dblHor_Ruimte = 0.5;
    f.dblVer_Ruimte = 0.2;
    f.dblBreedte = 6.0;
    f.dblHoogte = 4.0;
    f.lAantal_Kol = 3;
    f.lAantal_Rijen = 5;
    return f;
}

void LabelSheetFixture::useTestFormat(LabelSheetEngine& engine) {
    const LabelSheetFormat f = testFormat();
    changeSettings(engine, [&f](LabelSheetSettings& s) {
        s.dblTopmarge = f.dblTopmarge;
        s.dblLinkermarge = f.dblLinkermarge;
        s.dblHor_Ruimte = f.dblHor_Ruimte;
        s.dblVer_Ruimte = f.dblVer_Ruimte;
        s.dblBreedte = f.dblBreedte;
        s.dblHoogte = f.dblHoogte;
        s.lAantal_Kol = f.lAantal_Kol;
        s.lAantal_Rijen = f.lAantal_Rijen;
        s.lPaddingTop = 10;
        s.sUitlijning = QStringLiteral("Links");
        s.sSelectie = QStringLiteral("Kerstkaart");
        s.lStart = 1;
        s.sLettertype = QStringLiteral("DejaVu Sans");
        s.sFontSize = QStringLiteral("10");
    });
}

bool LabelSheetFixture::useFormat(Connection& db, LabelSheetEngine& engine, const QString& name) {
    RecordSet format(db);
    // Zero rows or two rows with that name both return false before any setting has changed.
    if (!format.open(QStringLiteral("select * from tblEtiketFormaat where Naam = ?"), {name}) ||
        format.recordCount() != 1)
        return false;
    auto number = [&format](const char* field) { return NzNum(format.value(QLatin1String(field)), 0).toDouble(); };
    changeSettings(engine, [&](LabelSheetSettings& s) {
        s.bKetting = format.value(QStringLiteral("Doorlopend")).toBool();
        s.lAantal_Kol = long(number("Aantal_Kolommen"));
        s.lAantal_Rijen = long(number("Aantal_Rijen"));
        s.dblBreedte = number("Breedte");
        s.dblHoogte = number("Hoogte");
        s.dblLinkermarge = number("Linkermarge");
        s.dblTopmarge = number("TopMarge");
        s.dblHor_Ruimte = number("HorizontaleRuimte");
        s.dblVer_Ruimte = number("VerticaleRuimte");
        s.sEtiket = name;
    });
    return true;
}

bool dark(const QImage& image, int x, int y) {
    // qGray runs from 0 for black to 255 for white. A mid gray of 128 counts as ink, while a light
    // gray of 220 counts as paper.
    return qGray(image.pixel(x, y)) < 200;
}
