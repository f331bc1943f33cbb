/*
 * Builds an address card prefilled with fixed sample values for the forms framework tests: tagged
 * fields, a locked history box, a frame holding a check box and a note, a checkable contact list,
 * a paged grid and two buttons. setUp creates the clsForm on its first call and calls SetForm on
 * every call. closeEvent releases the form. The key handlers log every key to `seen`, and
 * LaterKeys logs to a list it points to. makeActions fills tblActie through the global connection.
 */
#include "framework/support/TestCard.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConnection.h"
#include "framework/Forms.h"
#include "framework/support/PlacedControl.h"
#include "platform/db/Connection.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {
// The label is placed as "lbl" and then renamed "lbl" plus its text without spaces, e.g.
// "Nieuwsbrief" becomes "lblNieuwsbrief". It sits 30 twips below `top`.
QLabel* cardLabel(QWidget* parent, const QString& text, int top, int left = 240) {
    auto* l = place<QLabel>(parent, "lbl", twipsRectToPixels(left, top + 30, 1300, 255));
    l->setObjectName(QStringLiteral("lbl") + QString(text).remove(QLatin1Char(' ')));
    l->setText(text);
    return l;
}
} // namespace

TestCard::TestCard(const QString& name) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Adres"));
    resize(twipsToPixelsX(9600), twipsToPixelsY(7200));

    lblNaam = cardLabel(this, QStringLiteral("Naam"), 240);
    txtNaam = place<QLineEdit>(this, "txtNaam", twipsRectToPixels(1560, 240, 3000, 285), "|Adresnaam|*Verplicht*");
    txtNaam->setText(QStringLiteral("Bakkerij de Vries"));
    cardLabel(this, QStringLiteral("Adres"), 600);
    txtAdres = place<QLineEdit>(this, "txtAdres", twipsRectToPixels(1560, 600, 3000, 285), "|Adres|");
    txtAdres->setText(QStringLiteral("Kerkstraat 12"));
    cardLabel(this, QStringLiteral("Postcode"), 960);
    txtPostcode = place<ZirbText>(this, "txtPostcode", twipsRectToPixels(1560, 960, 1200, 285), "|Postcode|");
    txtPostcode->setText(QStringLiteral("8011 AB"));
    cardLabel(this, QStringLiteral("Aanhef"), 1320);
    // One tag carries the bound column, the required mark and the query that fills the list.
    cmbAanhef = place<ZirbDrop>(this, "cmbAanhef", twipsRectToPixels(1560, 1320, 3000, 285),
                                "|Aanhef|*Verplicht*#SELECT Adresnaam FROM tblAdres#");
    cardLabel(this, QStringLiteral("Gewijzigd"), 1680);
    txtGewijzigd =
        place<ZirbText>(this, "txtGewijzigd", twipsRectToPixels(1560, 1680, 1200, 285), "|DatumWijziging|*Locked*");
    txtGewijzigd->setText(QStringLiteral("14-03-2025"));

    fraVoorkeuren = place<QGroupBox>(this, "fraVoorkeuren", twipsRectToPixels(4920, 240, 4320, 1725));
    fraVoorkeuren->setTitle(QStringLiteral("Voorkeuren"));
    chkNieuwsbrief = place<QCheckBox>(fraVoorkeuren, "chkNieuwsbrief", twipsRectToPixels(240, 420, 1500, 255));
    chkNieuwsbrief->setText(QStringLiteral("Nieuwsbrief"));
    chkNieuwsbrief->setChecked(true);
    cardLabel(fraVoorkeuren, QStringLiteral("Nieuwsbrief"), 420, 540);
    txtOpmerking =
        place<QPlainTextEdit>(fraVoorkeuren, "txtOpmerking", twipsRectToPixels(240, 840, 3840, 735), "|Opmerking|");
    txtOpmerking->setPlainText(QStringLiteral("Levert op dinsdag."));

    cardLabel(this, QStringLiteral("Historie"), 2160);
    // The tag has the locked mark but no column between bars.
    txtHistorie = place<QPlainTextEdit>(this, "txtHistorie", twipsRectToPixels(1560, 2160, 7680, 600), "*Locked*");
    txtHistorie->setPlainText(QStringLiteral("Klant sinds 2009; offerte verstuurd op 12-02-2025."));

    lvContactpersonen = place<QTreeWidget>(this, "lvContactpersonen", twipsRectToPixels(240, 2940, 3600, 2400));
    // "Checkboxes" is set as a property on the tree widget, by name.
    lvContactpersonen->setProperty("Checkboxes", true);
    lvContactpersonen->setHeaderLabels({QStringLiteral("Contactpersoon"), QStringLiteral("Telefoon")});
    for (const auto& [person, phone] :
         {std::pair{"Jan de Vries", "038-4211234"}, std::pair{"Anna Jansen", "06-12345678"},
          std::pair{"Pieter Bakker", "038-4219876"}}) {
        auto* item = new QTreeWidgetItem(lvContactpersonen, {QString::fromUtf8(person), QString::fromUtf8(phone)});
        // Only a name starting with 'A' is unchecked, so Anna Jansen starts unchecked and the
        // other two checked.
        item->setCheckState(0, person[0] == 'A' ? Qt::Unchecked : Qt::Checked);
    }
    lvContactpersonen->setColumnWidth(0, twipsToPixelsX(1900));

    grdActies = place<ZirbFlexPager>(this, "grdActies", twipsRectToPixels(4080, 2940, 5160, 2400));

    cmdOpslaan = place<ZirbButton>(this, "cmdOpslaan", twipsRectToPixels(5760, 6480, 1620, 375));
    cmdOpslaan->setCaption(QStringLiteral("Opslaan"));
    cmdSluiten = place<ZirbButton>(this, "cmdSluiten", twipsRectToPixels(7560, 6480, 1620, 375));
    cmdSluiten->setCaption(QStringLiteral("Sluiten"));
}

TestCard::~TestCard() = default;

void TestCard::setUp(bool bResize, bool bGradient, bool bSaveWindowState) {
    // Only the first call creates the form. Later calls run SetForm again on the same object with
    // the new flags.
    if (!oForm)
        oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, bResize, bGradient, bSaveWindowState);
}

// The code is logged before the check, so the log keeps the original code even when 0 is written
// back through the reference for a code listed in stopOnDown.
void TestCard::Form_KeyDown(int& KeyCode, int Shift) {
    Q_UNUSED(Shift)
    seen.append(QStringLiteral("down %1").arg(KeyCode));
    if (stopOnDown.contains(KeyCode))
        KeyCode = 0;
}

void TestCard::Form_KeyPress(int& KeyAscii) {
    seen.append(QStringLiteral("press %1").arg(KeyAscii));
}

void TestCard::Form_KeyUp(int& KeyCode, int Shift) {
    Q_UNUSED(Shift)
    seen.append(QStringLiteral("up %1").arg(KeyCode));
}

void TestCard::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The form is released after any close event, whether the close was accepted or not.
    oForm.reset();
}

// `log` is dereferenced unchecked, so it must point to a list before any key arrives.
void LaterKeys::Form_KeyDown(int& KeyCode, int Shift) {
    Q_UNUSED(Shift)
    log->append(QStringLiteral("later down %1").arg(KeyCode));
}

void LaterKeys::Form_KeyUp(int& KeyCode, int Shift) {
    Q_UNUSED(Shift)
    log->append(QStringLiteral("later up %1").arg(KeyCode));
}

TestCard* loadCard(const QString& name) {
    // Each call registers the factory under the name again before loading it, so the cast to
    // TestCard holds.
    Forms::registerForm(name, [name] { return new TestCard(name); });
    return static_cast<TestCard*>(Forms::load(name));
}

void makeActions() {
    // g_clsConnection must already hold an open connection. The table is created only if missing.
    Connection& db = *g_clsConnection->Connection();
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS tblActie(ActieID INT PRIMARY KEY, Datum DATETIME, "
                              "Omschrijving nvarchar(100) COLLATE NOCASE)"));
    const QStringList actions{"Offerte nabellen",    "Monsters brengen",         "Factuur controleren",
                              "Afspraak bevestigen", "Jaargesprek voorbereiden", "Prijslijst sturen"};
    // The ids run from 100000001 to 100000006, and the day is 10 + 3·i padded to two digits, from
    // day 10 for i = 0 to day 25 for i = 5.
    for (int i = 0; i < actions.size(); ++i)
        db.execute(QStringLiteral("INSERT INTO tblActie VALUES(?, ?, ?)"),
                   {Variant(qint64(100000001 + i)),
                    Variant(QStringLiteral("2025-03-%1 00:00:00").arg(10 + 3 * i, 2, 10, QLatin1Char('0'))),
                    Variant(actions.at(i))});
}

#include "moc_TestCard.cpp"
