/*
 * Helpers for address-list tests: they find cells in the main window's pager grid by header text
 * or by key, send real mouse events to them, and seed or read tblAdres directly. Reads of the
 * database first wait for listsLoaded, because the list's commands write from a worker. The list's
 * filter is read back from its last query.
 */
#include "mainwindow/support/ListDriver.h"

#include "controls/ZirbFlexPager.h"
#include "core/QueryRows.h"
#include "core/clsConfig.h"
#include "mainwindow/AddressList.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/MessageBox.h"
#include "shared/LoadedList.h"

#include <QTest>

namespace {
QPoint cellCentre(FlexGrid* g, int row, int col) {
    // The grid's row numbers include the fixed header rows and the model's do not, so the row is
    // shifted by fixedRows before its rectangle is taken.
    const QModelIndex index = g->gridModel()->index(row - g->fixedRows(), col);
    return g->visualRect(index).center();
}
} // namespace

namespace ListDriver {

FlexGrid* grid(mdiMain* main) {
    return MainControls::AdresZirbFlexPager(main)->grid();
}

int columnOf(mdiMain* main, const QString& field) {
    const FlexGrid* g = grid(main);
    for (int c = 0; c < g->cols(); ++c)
        if (g->textMatrix(0, c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int rowOf(mdiMain* main, qint64 key) {
    const FlexGrid* g = grid(main);
    // Rows 0 and 1 are skipped; column 0 holds the key, trimmed before it is compared.
    for (int r = 2; r < g->rows(); ++r)
        if (g->textMatrix(r, 0).trimmed() == QString::number(key))
            return r;
    return -1;
}

void clickCell(mdiMain* main, int row, int col) {
    FlexGrid* g = grid(main);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, row, col));
}

void doubleClickCell(mdiMain* main, int row, int col) {
    FlexGrid* g = grid(main);
    const QPoint at = cellCentre(g, row, col);
    // The single click comes first, so the grid gets a click before the double-click, as it would
    // from a user.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    doubleClick(g->viewport(), at);
}

void doubleClick(QWidget* widget, QPoint at) {
    // A null point (0,0) means the centre, so the widget's top-left corner itself cannot be
    // chosen.
    if (at.isNull())
        at = widget->rect().center();
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    // The test library leaves the button down after a double-click; the user lets go.
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

void storeLayout(Connection& db, const QString& layout) {
    // Emptying the table first leaves exactly one layout row, under this computer's name.
    db.execute(QStringLiteral("DELETE FROM tblVeldindeling"));
    db.execute(QStringLiteral("INSERT INTO tblVeldindeling(Computernaam,VeldindelingHoofdvenster)VALUES(?,?)"),
               {GetComputerNaam(), layout});
}

void addColumn(Connection& db, const QString& name, const QString& type) {
    // QVERIFY2 fails the current test with the database's error message; because it returns from
    // the function, it works only in a void function.
    QVERIFY2(db.execute(QStringLiteral("ALTER TABLE tblAdres ADD ") + name + QLatin1Char(' ') + type),
             qPrintable(db.lastError()));
}

void addAddress(Connection& db, qint64 key, const QString& name, const QString& place) {
    QVERIFY2(db.execute(QStringLiteral("INSERT INTO tblAdres(AdresID,Adresnaam,Plaats,Land)VALUES(?,?,?,'Nederland')"),
                        {key, name, place}),
             qPrintable(db.lastError()));
}

Variant field(Connection& db, const QString& column, qint64 key) {
    // What a command of the list wrote, once it has done so: its writes run on a worker too.
    if (!listsLoaded())
        qFatal("A list of the program did not come in");
    const QueryRows rows =
        readRows(&db, QStringLiteral("SELECT ") + column + QStringLiteral(" FROM tblAdres WHERE AdresID=?"), {key}, 1);
    return rows.rows.isEmpty() ? Variant() : rows.rows.first().first();
}

QString deleteQuestion(Connection& db, qint64 key) {
    return QStringLiteral("Adres verwijderen?\n\n%1\n%2  %3")
        .arg(field(db, QStringLiteral("Adresnaam"), key).toString(),
             field(db, QStringLiteral("Postcode"), key).toString(),
             field(db, QStringLiteral("Plaats"), key).toString());
}

QList<qint64> marked(Connection& db, const QString& column) {
    if (!listsLoaded())
        qFatal("A list of the program did not come in");
    const QueryRows rows = readRows(&db, QStringLiteral("SELECT AdresID FROM tblAdres WHERE ") + column +
                                             QStringLiteral("='X' ORDER BY AdresID"));
    QList<qint64> keys;
    for (const QList<Variant>& row : rows.rows)
        keys << row.first().toLong();
    return keys;
}

QStringList boxes() {
    QStringList lines;
    for (const MessageBoxSeam::Shown& shown : MessageBoxSeam::shown())
        lines << shown.title + QLatin1Char('|') + shown.prompt;
    return lines;
}

QString listCondition(mdiMain* main) {
    // section(" WHERE ", 1) gives only the text between the first and second " WHERE ", and an
    // empty string when there is none.
    return main->addressList()->listQuery().statement().section(QStringLiteral(" WHERE "), 1);
}

QList<Variant> listValues(mdiMain* main) {
    return main->addressList()->listQuery().values();
}

} // namespace ListDriver
