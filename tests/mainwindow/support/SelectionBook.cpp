/*
 * Drives selection-window tests. The fixture member is built before the constructor body, so the
 * database and globals exist when the main window is opened. The add overloads insert addresses
 * and persons straight into the database. The free functions then act as the user in frmSelectie:
 * they click a field's row in one of its two lists, type a value, choose the options and
 * connective, and press the add button. resultColumn runs the window's own result query on the
 * program's connection and collects one column.
 */
#include "mainwindow/support/SelectionBook.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/clsConnection.h"
#include "framework/Forms.h"
#include "framework/ListHelpers.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/mdiMain.h"
#include "office/OfficeForms.h"
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"
#include "printing/PrintingForms.h"
#include "shared/CardParts.h"
#include "shared/LoadedList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using CardParts::part;

SelectionBook::SelectionBook() {
    registerOfficeForms();
    registerPrintingForms();
    // Uses plain open(), so nothing waits for the layout that follows the showing.
    main = fixture.open();
}

void SelectionBook::add(const QList<Address>& addresses) {
    for (const Address& a : addresses) {
        // A private person's name reads "Achternaam, Voornaam".
        const QString achternaam = a.company ? QString() : a.adresnaam.section(QLatin1Char(','), 0, 0);
        const QString aanhef = a.company ? QStringLiteral("Geachte relatie,")
                                         : QStringLiteral("Geachte mevrouw ") + achternaam + QLatin1Char(',');
        // A failing insert makes QVERIFY return from add, so the remaining addresses are skipped.
        QVERIFY(
            db().execute(QStringLiteral("INSERT INTO tblAdres(AdresID,Adresnaam,Achternaam,Aanhef,Postadres,Postcode,"
                                        "Plaats,Land,Email,Bedrijf)VALUES(?,?,?,?,?,?,?,?,?,?)"),
                         {a.id, a.adresnaam, achternaam.isEmpty() ? Variant::null() : Variant(achternaam), aanhef,
                          QStringLiteral("Dorpsstraat ") + QString::number(a.id % 100), QStringLiteral("3941 JK"),
                          a.plaats, a.land, a.email.isEmpty() ? Variant::null() : Variant(a.email),
                          a.company ? Variant(QStringLiteral("X")) : Variant::null()}));
    }
}

void SelectionBook::add(const QList<Person>& persons) {
    // Keys continue after the rows already present: with three persons stored, the first new key
    // is 100000004.
    qint64 key = 100000001 + db().scalar(QStringLiteral("SELECT count(*) FROM tblPersoon")).toLong();
    for (const Person& p : persons)
        QVERIFY(db().execute(QStringLiteral("INSERT INTO tblPersoon(PersoonID,Nummer,Voornaam,Achternaam,Functie)"
                                            "VALUES(?,?,?,?,?)"),
                             {key++, p.address, p.voornaam, p.achternaam, p.functie}));
}

frmSelectie* SelectionBook::open() {
    // qobject_cast yields null when the loaded form is not an frmSelectie; the null is returned
    // and the window is not shown.
    auto* window = qobject_cast<frmSelectie*>(Forms::load(QStringLiteral("frmSelectie")));
    if (window)
        window->show();
    return window;
}

void chooseField(frmSelectie* window, const QString& column) {
    for (QTreeWidget* list : {part<QTreeWidget>(window, "lvAdres"), part<QTreeWidget>(window, "lvContactpersoon")}) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            // A row matches when the first tab-separated field of its tag equals the column, so
            // the tag "tblPersoon.Functie\t..." matches "tblPersoon.Functie". lvAdres is searched
            // before lvContactpersoon.
            if (item->data(0, ListItemTagRole).toString().section(QLatin1Char('\t'), 0, 0) != column)
                continue;
            // Scrolling comes first so the item's rectangle lies inside the viewport; a click
            // outside it would hit nothing.
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            return;
        }
    }
    // QFAIL returns from this helper only; the calling test goes on after the failure has been
    // recorded.
    QFAIL(qPrintable(QStringLiteral("No field lists the column %1").arg(column)));
}

namespace {
void setConnective(frmSelectie* window, bool orJoin) {
    // Index 2 stands for the "of" join and index 1 for "en".
    part<ZirbDrop>(window, "cmbEnOf")->setRecordIndex(orJoin ? 2 : 1);
}
} // namespace

void addCriterion(frmSelectie* window, const QString& field, const QString& value, bool contains, bool orJoin) {
    chooseField(window, field);
    // Emptied first because keyClicks adds to whatever text is already there.
    part<ZirbText>(window, "txtInput")->setText(QString());
    QTest::keyClicks(part<ZirbText>(window, "txtInput")->txtInput(), value);
    // The radio button at index 0 is chosen for a contains criterion and index 1 otherwise.
    part<QRadioButton>(window, "optBevat", contains ? 0 : 1)->setChecked(true);
    setConnective(window, orJoin);
    QTest::mouseClick(part<ZirbButton>(window, "cmdAddCriteria"), Qt::LeftButton);
    // A failed QVERIFY here returns from this helper only, not from the calling test.
    QVERIFY(listsLoaded());
}

void addCheckMark(frmSelectie* window, const QString& field, bool ticked, bool orJoin) {
    chooseField(window, field);
    part<QCheckBox>(window, "chkBool")->setChecked(ticked);
    setConnective(window, orJoin);
    QTest::mouseClick(part<ZirbButton>(window, "cmdAddCriteria"), Qt::LeftButton);
    QVERIFY(listsLoaded());
}

void typeInDrop(frmSelectie* window, const char* drop, const QString& text) {
    QLineEdit* box = part<ZirbDrop>(window, drop)->txtInput();
    window->activateWindow();
    box->setFocus(Qt::MouseFocusReason);
    // Waits for focus, because key events sent before the box holds it would not behave as typing
    // does.
    QVERIFY(QTest::qWaitFor([box] { return box->hasFocus(); }));
    // Ctrl+A selects the old text, so the typed text replaces it and Delete empties it. Tab then
    // moves on, as the user settles on a value.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

QStringList resultColumn(frmSelectie* window, const QString& column) {
    QStringList values;
    // Uses the program's own connection, so rows added through db() are visible.
    ForwardCursor rows(*g_clsConnection->Connection());
    const BoundQuery result = window->resultQuery();
    // A failed query is logged and yields an empty list, just as a query with no rows does.
    if (!rows.open(result.sql, result.params)) {
        qWarning() << rows.lastError();
        return values;
    }
    for (; !rows.eof(); rows.moveNext())
        values << rows.value(column).toString();
    return values;
}
