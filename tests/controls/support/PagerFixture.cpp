/*
 * Builds the test bed for the paged grid: a connection to a new SQLite file in a temporary folder,
 * a host widget holding one pager sized to a chosen number of rows, and helpers that fill a
 * numbered table and return the statements logged after a mark. The constructor opens the database
 * before it creates the pager, and it turns statement logging on only as its last step, so the log
 * starts with the first statement a test causes.
 */
#include "PagerFixture.h"

#include "controls/support/HostWindow.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

// Message boxes go into the seam's automatic mode before anything can raise one; tests read what
// would have been shown through MessageBoxSeam::shown().
PagerFixture::PagerFixture(int pageRows, int width) {
    MessageBoxSeam::setAutomatic(true);
    if (!cnn.open(dir.filePath("Adresboek.db3"), Connection::OpenMode::CreateIfMissing))
        qFatal("The test database cannot be made: %s", qPrintable(cnn.lastError()));
    pager = new ZirbFlexPager(&host);
    pager->setCnn(&cnn);
    // rowHeight is in twips and is turned into pixels; the height covers pageRows + 2 rows, so
    // with pageRows 10 and a 20-pixel row the pager is 240 pixels high.
    const int rowPx = pager->grid()->pixelsFromTwips(pager->grid()->rowHeight(1));
    pager->setGeometry(0, 0, width, rowPx * (pageRows + 2));
    host.resize(width, pager->height());
    // Key and focus tests need an active window; a fixture without one would test nothing.
    if (!showActive(&host))
        qFatal("The test window did not become active");
    // Logging starts only here, so position 0 of the log is the first statement of the test
    // itself.
    cnn.setStatementLogging(true);
}

void PagerFixture::exec(const QString& sql) {
    // Test data goes straight to SQLite, past the statement log and the dialect translation.
    if (!cnn.executeNative(sql))
        qFatal("%s", qPrintable(cnn.lastError()));
}

// Table t is created even for a count of 0, so a test of an empty result still has a table to
// query.
void PagerFixture::makeNumbered(int count) {
    exec("CREATE TABLE t (ID INTEGER PRIMARY KEY, Naam nvarchar(50), Soort INTEGER, Plaats nvarchar(50))");
    if (count == 0)
        return;
    // A single recursive insert inside BEGIN/COMMIT makes ids 1..count; with count 12, Soort is 1
    // for ids 3, 6, 9 and 12, and Plaats cycles from 'Plaats 1' to 'Plaats 6' and then 'Plaats 0'
    // at id 7.
    exec(QString("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                 "INSERT INTO t (ID, Naam, Soort, Plaats) SELECT i, printf('Naam %04d', i), "
                 "CASE WHEN i % 3 = 0 THEN 1 ELSE 0 END, printf('Plaats %d', i % 7) FROM n; COMMIT")
             .arg(count));
}

// Tests take the log's size as a mark before the step they check, so only that step's statements
// are returned.
QStringList PagerFixture::loggedSince(int mark) const {
    return cnn.statementLog().mid(mark);
}
