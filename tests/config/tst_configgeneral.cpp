/*
 * Tests the settings dialog's general page and the administrator's password box on the
 * "Gebruikers" page, against a real database. A fresh ConfigFixture per test opens a page through
 * open(), which also forgets earlier message boxes. GeneralControls and AdminPasswordControls are
 * then built to look the controls up by name on the open dialog. The tests change the controls by
 * setting text, sending keys or pasting, and answer the colour dialog and message boxes through
 * scripted seams. They then compare the tblSystem items, the in-memory g_clsConfig record and the
 * boxes shown. The password tests also check the stored hash and log in with clsUser or the
 * frmLogin window.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/QueryRows.h"
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "framework/frmLogin.h"
#include "mainwindow/frmSitemap.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/RefusalMessages.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/BoxRoads.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <array>
#include <memory>
#endif

namespace {
// Expected message texts, compared word for word; each names which of the two checks refused the
// change.
const QString kCurrentWrong = "Het wachtwoord van Admin is niet gewijzigd: het huidige wachtwoord klopt niet. "
                              "Hoofdletters en kleine letters tellen mee.";
const QString kConfirmationDiffers = "Het wachtwoord van Admin is niet gewijzigd: de bevestiging is niet gelijk aan "
                                     "het nieuwe wachtwoord. Typ het nieuwe wachtwoord twee keer hetzelfde.";
// The tblSystem items the general page saves. items() reads them in this order, so one compare
// covers all seven.
const QStringList kItems = {
    "GEBRUIK",          "SYNCOUTLOOK", "OUTLOOKMELDINGVOORAF", "RecipientOutlook", "BackgroundColor1",
    "BackgroundColor2", "LAND"};

// The general page's controls, found by their names on the open dialog.
struct GeneralControls {
    // Looked up on construction, so a GeneralControls built after a reopen finds the new dialog's
    // controls.
    ZirbText* txtLand = ConfigFixture::control<ZirbText>("txtLand");
    // Private use, business use.
    std::array<QRadioButton*, 2> chkGebruik = {ConfigFixture::control<QRadioButton>("chkGebruik", 0),
                                               ConfigFixture::control<QRadioButton>("chkGebruik", 1)};
    QCheckBox* chkDisableLiveUpdate = ConfigFixture::control<QCheckBox>("chkDisableLiveUpdate");
    QCheckBox* chkSyncOutlook = ConfigFixture::control<QCheckBox>("chkSyncOutlook");
    ZirbText* MeldingDagenVooraf = ConfigFixture::control<ZirbText>("MeldingDagenVooraf");
    ZirbText* RecipientOutlook = ConfigFixture::control<ZirbText>("RecipientOutlook");
    QLabel* lblBackgroundColor1 = ConfigFixture::control<QLabel>("lblBackgroundColor1");
    QLabel* lblBackgroundColor2 = ConfigFixture::control<QLabel>("lblBackgroundColor2");
    ZirbButton* cmdBackColor1 = ConfigFixture::control<ZirbButton>("cmdBackColor1");
    ZirbButton* cmdBackColor2 = ConfigFixture::control<ZirbButton>("cmdBackColor2");
    ZirbButton* cmdStandardColor = ConfigFixture::control<ZirbButton>("cmdStandardColor");
    ZirbButton* cmdSave = ConfigFixture::control<ZirbButton>("cmdSave");
    ZirbButton* cmdEdit = ConfigFixture::control<ZirbButton>("cmdEdit");
};

// The box of the administrator's password on the page "Gebruikers".
struct AdminPasswordControls {
    ZirbText* HuidigWachtwoord = ConfigFixture::control<ZirbText>("HuidigWachtwoord");
    QLineEdit* NieuwWachtwoord1 = ConfigFixture::control<QLineEdit>("NieuwWachtwoord1");
    QLineEdit* NieuwWachtwoord2 = ConfigFixture::control<QLineEdit>("NieuwWachtwoord2");
    ZirbButton* cmdChangePassAdmin = ConfigFixture::control<ZirbButton>("cmdChangePassAdmin");
};

// The page's controls as text, in one line, so that a table can state them.
QString shown(const GeneralControls& page) {
    // Two-argument arg() calls fill two placeholders at once. The check boxes come out as 0 or 1
    // and the colours as numbers, as the expected strings of loadsWhatIsStored_data show.
    return QStringLiteral("land=%1 gebruik=%2 live=%3 sync=%4 dagen=%5 ontvanger=%6 kleur1=%7 kleur2=%8")
        .arg(page.txtLand->text(), page.chkGebruik[0]->isChecked() ? "prive" : "zakelijk")
        .arg(page.chkDisableLiveUpdate->isChecked())
        .arg(page.chkSyncOutlook->isChecked())
        .arg(page.MeldingDagenVooraf->text(), page.RecipientOutlook->text())
        .arg(ControlProperty::backColor(page.lblBackgroundColor1))
        .arg(ControlProperty::backColor(page.lblBackgroundColor2));
}

// The functions the program map offers, by their tags.
QStringList mapFunctions(const frmSitemap* map) {
    // Reads two levels only: the areas at the top of the tree and the functions that are their
    // children.
    QStringList tags;
    const QTreeWidget* tree = CardParts::part<QTreeWidget>(map, "SitemapTreeView");
    for (int a = 0; a < tree->topLevelItemCount(); ++a) {
        const QTreeWidgetItem* area = tree->topLevelItem(a);
        for (int f = 0; f < area->childCount(); ++f)
            tags << area->child(f)->data(0, frmSitemap::TagRole).toString();
    }
    return tags;
}

QStringList dropTexts(ZirbDrop* drop) {
    QStringList texts;
    // No grid gives an empty list instead of a failure.
    FlexGrid* grid = drop->MSHFlexGrid1();
    if (!grid)
        return texts;
    // Row 0 is the list's own, above its items; with a key column the text stands in the next.
    for (int r = 1; r < grid->rows(); ++r)
        texts << grid->textMatrix(r, drop->firstColumnIndex() ? 1 : 0);
    return texts;
}
} // namespace

// The general page and the administrator's password box of the settings dialog, on a real address book: what is
// loaded, what is saved (every item in one transaction, rows that are missing added), the colours, cancelling, and
// the administrator's password stored as a hash that the log-in accepts.
class TestConfigGeneral : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigFixture> m_fixture;

    Connection& db() { return m_fixture->db(); }
    frmConfig* open(const QString& page = "Algemeen") {
        // Boxes shown while the page opens are cleared, so later checks see only what the test
        // itself caused.
        frmConfig* config = m_fixture->openPage(page);
        MessageBoxSeam::clear();
        return config;
    }
    Variant item(const QString& name) {
        const QueryRows rows = readRows(&db(), "SELECT Waarde FROM tblSystem WHERE Item=?", {Variant(name)});
        // No row gives a default Variant; otherwise the row's stored value is returned, including
        // a NULL.
        return rows.rows.isEmpty() ? Variant() : rows.rows.first().first();
    }
    QStringList items() {
        QStringList out;
        for (const QString& name : kItems)
            out << name + "=" + item(name).debugText();
        return out;
    }
    QString configRecord() {
        // The in-memory settings plus the global g_lBackColor2, so a test can see whether a save
        // or a failure changed them.
        return QStringLiteral("land=%1 zakelijk=%2 sync=%3 dagen=%4 ontvanger=%5 kleur1=%6 kleur2=%7 g_lBackColor2=%8")
            .arg(g_clsConfig->Land)
            .arg(g_clsConfig->ZakelijkGebruik)
            .arg(g_clsConfig->g_bSyncOutlook)
            .arg(g_clsConfig->g_lOutlookMeldingVooraf)
            .arg(g_clsConfig->g_sRecipientOutlook)
            .arg(g_clsConfig->lBackColor)
            .arg(g_clsConfig->lBackColor2)
            .arg(g_lBackColor2);
    }
    // Sets the text without key events; the tests that need the key checks send keys to txtInput()
    // instead.
    static void type(ZirbText* box, const QString& text) { box->setText(text); }

private slots:
    void init() {
        m_fixture = std::make_unique<ConfigFixture>();
        m_fixture->setUser(true, true);
    }
    void cleanup() { m_fixture.reset(); }

    void loadsWhatIsStored_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("stored"); // "-" for no row
        QTest::addColumn<QString>("expected");
        // What the page shows for the items as the fixture makes them. Each data row changes one
        // part of this string.
        const QString standard = "land=Nederland gebruik=zakelijk live=0 sync=0 dagen=1 ontvanger= "
                                 "kleur1=14472654 kleur2=16381681";
        // An empty item name leaves the table as made.
        QTest::newRow("as made") << ""
                                 << "" << standard;
        QTest::newRow("no GEBRUIK row") << "GEBRUIK"
                                        << "-" << standard;
        QTest::newRow("private use") << "GEBRUIK"
                                     << "PRIVE" << QString(standard).replace("zakelijk", "prive");
        // "TRUE" turns sync on but "True" does not, so the stored text is matched with its case.
        QTest::newRow("SYNCOUTLOOK TRUE") << "SYNCOUTLOOK"
                                          << "TRUE" << QString(standard).replace("sync=0", "sync=1");
        QTest::newRow("SYNCOUTLOOK True") << "SYNCOUTLOOK"
                                          << "True" << standard;
        QTest::newRow("days") << "OUTLOOKMELDINGVOORAF"
                              << "14" << QString(standard).replace("dagen=1", "dagen=14");
        // A text that is not a number falls back to the standard 1 day; the same holds for a
        // colour, below.
        QTest::newRow("days not a number") << "OUTLOOKMELDINGVOORAF"
                                           << "twee" << standard;
        QTest::newRow("recipient") << "RecipientOutlook"
                                   << "Secretariaat"
                                   << QString(standard).replace("ontvanger=", "ontvanger=Secretariaat");
        QTest::newRow("colour") << "BackgroundColor1"
                                << "255" << QString(standard).replace("kleur1=14472654", "kleur1=255");
        QTest::newRow("colour not a number") << "BackgroundColor2"
                                             << "blauw" << standard;
    }
    void loadsWhatIsStored() {
        QFETCH(QString, item);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // "-" removes the item's row entirely, which is a different case from storing an empty
        // text.
        if (stored == "-")
            QVERIFY(db().execute("DELETE FROM tblSystem WHERE Item=?", {Variant(item)}));
        else if (!item.isEmpty())
            QVERIFY(db().execute("UPDATE tblSystem SET Waarde=? WHERE Item=?", {Variant(stored), Variant(item)}));
        QVERIFY(open());
        QCOMPARE(shown(GeneralControls()), expected);
        // The users tab is enabled only for business use.
        QCOMPARE(ConfigFixture::tabs()->isKeyEnabled("Gebruikers"), !expected.contains("prive"));
        // The field-type list and the language list are checked on every load, with NL as the
        // language selected.
        QCOMPARE(dropTexts(ConfigFixture::control<ZirbDrop>("cmbVeldtype")),
                 (QStringList{"Tekst", "Memo", "Datum", "Numeriek", "Valuta", "Selectie"}));
        QCOMPARE(dropTexts(ConfigFixture::control<ZirbDrop>("cmbTaal")), (QStringList{"NL", "DLD", "ENG"}));
        QCOMPARE(ConfigFixture::control<ZirbDrop>("cmbTaal")->text(), QString("NL"));
    }

    void savesEveryItemAlsoWhereRowsAreMissing() {
        // All seven rows are removed, so the save has to add each of them rather than update it.
        QVERIFY(db().execute("DELETE FROM tblSystem WHERE Item IN ('GEBRUIK','SYNCOUTLOOK','OUTLOOKMELDINGVOORAF',"
                             "'RecipientOutlook','BackgroundColor1','BackgroundColor2','LAND')"));
        // The program map is loaded before the save so the test can see it rebuilt afterwards;
        // with business use it still offers the users function.
        auto* map = qobject_cast<frmSitemap*>(Forms::load("frmSitemap"));
        QVERIFY(map);
        QVERIFY(mapFunctions(map).contains("Instellingen_Gebruikers"));
        frmConfig* config = open();
        const auto page = std::make_unique<GeneralControls>();
        type(page->txtLand, "België");
        // Choosing private use disables the users tab at once, before any save.
        page->chkGebruik[0]->click();
        QVERIFY(!ConfigFixture::tabs()->isKeyEnabled("Gebruikers"));
        page->chkDisableLiveUpdate->setChecked(true);
        page->chkSyncOutlook->setChecked(true);
        type(page->MeldingDagenVooraf, "99");
        type(page->RecipientOutlook, "Agenda secretariaat");
        // The scripted colour dialog accepts with the given colour, once for each colour button.
        DialogSeam::scriptColor({true, QColor(10, 20, 30), {}});
        ConfigFixture::click(page->cmdBackColor1);
        DialogSeam::scriptColor({true, QColor(250, 240, 230), {}});
        ConfigFixture::click(page->cmdBackColor2);
        ConfigFixture::click(page->cmdSave);

        QCOMPARE(ConfigFixture::boxes(), QStringList());
        // Colours are stored as Visual Basic numbers, red + green·256 + blue·65536:
        // QColor(10,20,30) gives 10 + 5120 + 1966080 = 1971210, and (250,240,230) gives 15134970.
        QCOMPARE(items(),
                 (QStringList{"GEBRUIK=String(PRIVE)", "SYNCOUTLOOK=String(TRUE)", "OUTLOOKMELDINGVOORAF=String(99)",
                              "RecipientOutlook=String(Agenda secretariaat)", "BackgroundColor1=String(1971210)",
                              "BackgroundColor2=String(15134970)", "LAND=String(België)"}));
        // The live-update choice goes to the settings store, not to tblSystem, so it is read with
        // ReadSetting.
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::DisableLiveUpdate())), QString("True"));
        QCOMPARE(configRecord(), QString("land=België zakelijk=0 sync=1 dagen=99 ontvanger=Agenda secretariaat "
                                         "kleur1=1971210 kleur2=15134970 g_lBackColor2=15134970"));
        // The new colours at once: the dialog and the main window.
        QCOMPARE(ControlProperty::backColor(config), OleColor(1971210));
        QCOMPARE(MainControls::AdresZirbFlexPager(m_fixture->main())->property("StripeColor").value<OleColor>(),
                 OleColor(1971210));
        QVERIFY(page->lblBackgroundColor1->autoFillBackground());
        // The program map is built anew: private use offers no users page.
        QVERIFY(!mapFunctions(map).contains("Instellingen_Gebruikers"));
        QVERIFY(mapFunctions(map).contains("Instellingen_Algemeen"));

        // What was saved is what the page shows when it opens again.
        const QString saved = shown(*page);
        QVERIFY(ConfigFixture::close());
        QVERIFY(open());
        QCOMPARE(shown(GeneralControls()), saved);
    }

    void savedValuesFollowTheRules_data() {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("land");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("record");
        // Empty recipient and country boxes are stored as NULL, while the in-memory record holds
        // empty texts.
        QTest::newRow("empty boxes") << "6"
                                     << ""
                                     << "" << QStringList{"String(6)", "Null()", "Null()"}
                                     << "dagen=6 ontvanger= land=";
        // Zero days is a valid value and is stored as "0".
        QTest::newRow("no days") << "0"
                                 << "Jan"
                                 << "Duitsland" << QStringList{"String(0)", "String(Jan)", "String(Duitsland)"}
                                 << "dagen=0 ontvanger=Jan land=Duitsland";
    }
    void savedValuesFollowTheRules() {
        QFETCH(QString, days);
        QFETCH(QString, recipient);
        QFETCH(QString, land);
        QFETCH(QStringList, stored);
        QFETCH(QString, record);
        QVERIFY(open());
        const auto page = std::make_unique<GeneralControls>();
        type(page->MeldingDagenVooraf, days);
        type(page->RecipientOutlook, recipient);
        type(page->txtLand, land);
        ConfigFixture::click(page->cmdSave);
        QCOMPARE((QStringList{item("OUTLOOKMELDINGVOORAF").debugText(), item("RecipientOutlook").debugText(),
                              item("LAND").debugText()}),
                 stored);
        // The long days fill %1, then the two texts fill %2 and %3.
        QCOMPARE(QString("dagen=%1 ontvanger=%2 land=%3")
                     .arg(g_clsConfig->g_lOutlookMeldingVooraf)
                     .arg(g_clsConfig->g_sRecipientOutlook, g_clsConfig->Land),
                 record);
    }

    // Every refusal of the days says the rule the text breaks, for keys typed and for a pasted text alike; the days
    // stored stay as they were (an emptied box once stored 1 over them, without a word).
    void refusedDaysNameTheRule_data() {
        QTest::addColumn<QString>("road");  // "typed" keys or a "pasted" text
        QTest::addColumn<QString>("input"); // the text, or the key that empties the box
        QTest::addColumn<QString>("prompt");
        // Every refusal ends with this same range sentence.
        const QString range = " Typ een heel getal van 0 tot 99.";
        QTest::newRow("emptied with Backspace") << "typed"
                                                << "Backspace"
                                                << "Dit vak is leeg." + range;
        QTest::newRow("emptied with Delete") << "typed"
                                             << "Delete"
                                             << "Dit vak is leeg." + range;
        QTest::newRow("a decimal typed") << "typed"
                                         << "1,5"
                                         << "Dit vak neemt geen decimalen." + range;
        QTest::newRow("a decimal pasted") << "pasted"
                                          << "2,5"
                                          << "Dit vak neemt geen decimalen." + range;
        QTest::newRow("100 pasted") << "pasted"
                                    << "100"
                                    << "Dit vak neemt ten hoogste 99 dagen." + range;
    }
    void refusedDaysNameTheRule() {
        QFETCH(QString, road);
        QFETCH(QString, input);
        QFETCH(QString, prompt);
        QVERIFY(db().execute("UPDATE tblSystem SET Waarde='6' WHERE Item='OUTLOOKMELDINGVOORAF'"));
        // The in-memory days before the page opens; a refused save must leave them as they were.
        const long daysBefore = g_clsConfig->g_lOutlookMeldingVooraf;
        QVERIFY(open());
        const auto page = std::make_unique<GeneralControls>();
        QCOMPARE(page->MeldingDagenVooraf->text(), QString("6"));
        QLineEdit* box = page->MeldingDagenVooraf->txtInput();
        box->setFocus();
        // Ctrl+A selects the whole text, so the next key erases it or replaces it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // Backspace and Delete rows are handled by key whatever their road says; both are marked
        // "typed".
        if (input == "Backspace" || input == "Delete") {
            QTest::keyClick(box, input == "Backspace" ? Qt::Key_Backspace : Qt::Key_Delete);
        } else if (road == "typed") {
            QTest::keyClicks(box, input);
        } else {
            QGuiApplication::clipboard()->setText(input);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        // Only the prompt raised by the save is counted, not any shown while typing or pasting.
        MessageBoxSeam::clear();
        ConfigFixture::click(page->cmdSave);
        QCOMPARE(shownPrompts(), QStringList{prompt});
        // The stored "6" is kept, and the in-memory value too.
        QCOMPARE(item("OUTLOOKMELDINGVOORAF").debugText(), QString("String(6)"));
        QCOMPARE(g_clsConfig->g_lOutlookMeldingVooraf, daysBefore);
    }

    // A figure that would make more than 99 days is refused as it is typed, with the rule; the box keeps what it
    // held. The box is really shown and answered with Return, and the keys after it go on in the box.
    void aHundredDaysTypedIsRefusedAtTheKey() {
        QVERIFY(open());
        const auto page = std::make_unique<GeneralControls>();
        QLineEdit* box = page->MeldingDagenVooraf->txtInput();
        CardFixture::focusTo(page->MeldingDagenVooraf);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // "10" is accepted as it is typed; the next 0 would make 100.
        QTest::keyClicks(box, "10");
        {
            BoxRoad user("Return", "frmConfig_dagen_vooraf_te_veel.png");
            // Sent to the window rather than to the edit, so that the key takes the path of a
            // user's keystroke through the focused widget.
            QTest::keyClick(box->window()->windowHandle(), Qt::Key_0);
            QTRY_COMPARE(user.answered(), QStringList{"Dit vak neemt ten hoogste 99 dagen. Typ een heel getal van 0 "
                                                      "tot 99."});
            // The block ends only after the box has been answered and has closed, so the keys
            // below reach the edit and not the box.
            QTRY_VERIFY(user.settled());
        }
        QCOMPARE(page->MeldingDagenVooraf->text(), QString("10"));
        // Backspace then 2 turns "10" into "1" and then "12", showing that the edit kept the focus
        // and its caret at the end.
        QTest::keyClick(box->window()->windowHandle(), Qt::Key_Backspace);
        QTest::keyClick(box->window()->windowHandle(), Qt::Key_2);
        QCOMPARE(page->MeldingDagenVooraf->text(), QString("12"));
    }

    // Days pasted as a user copies them: the number is stored, whatever notation it was typed in; a text the box
    // cannot take is refused as typed keys are, with the characters it takes.
    void pastedDaysStoreANumber_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("prompt");
        // A trailing comma is accepted and the plain number 12 is stored.
        QTest::newRow("trailing comma") << "12,"
                                        << "String(12)"
                                        << "";
        QTest::newRow("plain") << "7"
                               << "String(7)"
                               << "";
        // Letters are refused with the message about invalid characters, and the stored value
        // stays as it was.
        QTest::newRow("letters") << "12 dagen"
                                 << "" << RefusalMessages::invalidCharacters(RefusalMessages::Rule::Number);
    }
    void pastedDaysStoreANumber() {
        QFETCH(QString, pasted);
        QFETCH(QString, stored);
        QFETCH(QString, prompt);
        QVERIFY(open());
        const auto page = std::make_unique<GeneralControls>();
        const Variant before = item("OUTLOOKMELDINGVOORAF");
        QLineEdit* input = page->MeldingDagenVooraf->txtInput();
        input->setFocus();
        QGuiApplication::clipboard()->setText(pasted);
        MessageBoxSeam::clear();
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        ConfigFixture::click(page->cmdSave);
        QCOMPARE(shownPrompts(), prompt.isEmpty() ? QStringList() : QStringList{prompt});
        // An empty "stored" marks a refused paste, so the value read before must still be there.
        QCOMPARE(item("OUTLOOKMELDINGVOORAF").debugText(), stored.isEmpty() ? before.debugText() : stored);
        if (!stored.isEmpty()) {
            // "String(" is 7 characters and ")" is 1, so "String(12)", 10 characters long, gives
            // mid(7, 2) = "12".
            QCOMPARE(page->MeldingDagenVooraf->text(), stored.mid(7, stored.size() - 8));
            QCOMPARE(QString::number(g_clsConfig->g_lOutlookMeldingVooraf), page->MeldingDagenVooraf->text());
        }
    }

    void failingSaveChangesNothing() {
        // The trigger aborts any update of the LAND row, so the save fails partway through its
        // items.
        QVERIFY(db().execute("CREATE TRIGGER landGeweigerd BEFORE UPDATE ON tblSystem WHEN NEW.Item='LAND' "
                             "BEGIN SELECT RAISE(ABORT, 'Land is vergrendeld'); END"));
        const QStringList before = items();
        const QString record = configRecord();
        QVERIFY(open());
        const auto page = std::make_unique<GeneralControls>();
        page->chkGebruik[0]->click();
        type(page->txtLand, "Frankrijk");
        type(page->MeldingDagenVooraf, "5");
        page->chkDisableLiveUpdate->setChecked(true);
        // Changes to use, country, days and live update are all pending when the save fails.
        ConfigFixture::click(page->cmdSave);
        const QStringList boxes = ConfigFixture::boxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(ConfigFixture::programTitle() + " | Error -2147467259 (Land is vergrendeld"),
                 qPrintable(boxes.first()));
        QVERIFY2(boxes.first().endsWith(") in frmConfig -> SaveSettings | 0"), qPrintable(boxes.first()));
        // No item changed, so the updates that ran before LAND were undone with it; the in-memory
        // record and the live-update setting are unchanged as well.
        QCOMPARE(items(), before);
        QCOMPARE(configRecord(), record);
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::DisableLiveUpdate())), QString("False"));
    }

    void colourDialogStartsFromTheRecord_data() {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<OleColor>("shown");
        QTest::newRow("OK") << true << vbRgb(12, 34, 56);
        QTest::newRow("cancel") << false << OleColor(0);
    }
    void colourDialogStartsFromTheRecord() {
        QFETCH(bool, accepted);
        QFETCH(OleColor, shown);
        QVERIFY(open());
        const auto page = std::make_unique<GeneralControls>();
        // The label gets a different colour, so the check below shows that the dialog starts from
        // g_clsConfig->lBackColor2 and not from the label.
        ControlProperty::setBackColor(page->lblBackgroundColor2, vbRgb(1, 2, 3));
        const OleColor before = ControlProperty::backColor(page->lblBackgroundColor2);
        DialogSeam::clear();
        DialogSeam::scriptColor({accepted, vbColorToQColor(vbRgb(12, 34, 56)), {}});
        ConfigFixture::click(page->cmdBackColor2);
        QCOMPARE(DialogSeam::colorRequests().size(), 1);
        QCOMPARE(qColorToVbColor(DialogSeam::colorRequests().first().initial), OleColor(g_clsConfig->lBackColor2));
        // OK shows the chosen colour, and cancel keeps the label's colour; the "shown" value of
        // the cancel row is not used.
        QCOMPARE(ControlProperty::backColor(page->lblBackgroundColor2), accepted ? shown : before);
        // Nothing is stored until the page is saved.
        QCOMPARE(item("BackgroundColor2"), Variant::null());
    }

    void standardColoursThenCancel() {
        QVERIFY(open());
        const auto page = std::make_unique<GeneralControls>();
        // The stored colours change after the page has opened, so a reload can be told apart from
        // what the page loaded.
        QVERIFY(db().execute("UPDATE tblSystem SET Waarde='255' WHERE Item='BackgroundColor1'"));
        QVERIFY(db().execute("UPDATE tblSystem SET Waarde='65280' WHERE Item='BackgroundColor2'"));
        // Kept in step with the stored second colour, so the next check shows that the standard
        // button overwrites it.
        g_lBackColor2 = 65280;
        // The standard colours go straight to the labels and to g_lBackColor2 without being
        // stored, as the unchanged BackgroundColor1 row shows.
        ConfigFixture::click(page->cmdStandardColor);
        QCOMPARE(ControlProperty::backColor(page->lblBackgroundColor1), vbRgb(206, 213, 220));
        QCOMPARE(ControlProperty::backColor(page->lblBackgroundColor2), vbRgb(241, 246, 249));
        QCOMPARE(g_lBackColor2, long(vbRgb(241, 246, 249)));
        QCOMPARE(item("BackgroundColor1"), Variant("255"));

        // Yes to the cancel question reloads from the database, which now holds 255 and 65280.
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        ConfigFixture::click(page->cmdEdit);
        // A Yes/No question whose default is the second button, No.
        QCOMPARE(ConfigFixture::boxes(),
                 QStringList{ConfigFixture::boxText("Melding", g_sMsgAnnulerenHerladen,
                                                    Vb::YesNo | Vb::Question | Vb::DefaultButton2)});
        QCOMPARE(ControlProperty::backColor(page->lblBackgroundColor1), OleColor(255));
        QCOMPARE(ControlProperty::backColor(page->lblBackgroundColor2), OleColor(65280));
        // The standard second colour stays in force until the next save or start.
        QCOMPARE(g_lBackColor2, long(vbRgb(241, 246, 249)));
    }

    void cancelReloadsOnYesOnly() {
        // Empty parts of the language list are no languages.
        g_clsConfig->Talen = "NL,,DLD,ENG,";
        QVERIFY(open());
        const auto page = std::make_unique<GeneralControls>();
        type(page->txtLand, "Spanje");
        // Without a scripted answer the box takes its default, No, and the typed country stays.
        ConfigFixture::click(page->cmdEdit); // No, the default
        QCOMPARE(page->txtLand->text(), QString("Spanje"));
        for (int i = 0; i < 2; ++i) {
            MessageBoxSeam::scriptAnswer(Vb::Yes);
            ConfigFixture::click(page->cmdEdit);
        }
        // The second Yes reloads as well, and the lists are not doubled: still 6 types and 3
        // languages.
        QCOMPARE(page->txtLand->text(), QString("Nederland"));
        QCOMPARE(dropTexts(ConfigFixture::control<ZirbDrop>("cmbVeldtype")).size(), 6);
        QCOMPARE(dropTexts(ConfigFixture::control<ZirbDrop>("cmbTaal")), (QStringList{"NL", "DLD", "ENG"}));
        // One box for each of the three cancels, the unscripted one included.
        QCOMPARE(MessageBoxSeam::shown().size(), 3);
    }

    void useChoiceEnablesTheUsersTabAtOnce() {
        QVERIFY(open());
        const auto page = std::make_unique<GeneralControls>();
        page->chkGebruik[0]->click();
        QVERIFY(!ConfigFixture::tabs()->isKeyEnabled("Gebruikers"));
        page->chkGebruik[1]->click();
        QVERIFY(ConfigFixture::tabs()->isKeyEnabled("Gebruikers"));
        QVERIFY(ConfigFixture::close());

        // A user without the tab: loading selects an option and leaves the strip alone.
        m_fixture->setUser(false, false);
        QVERIFY(open());
        QVERIFY(GeneralControls().chkGebruik[0]->isChecked());
        // The users tab is not shown, so loading does not enable or disable a tab that is absent.
        QCOMPARE(ConfigFixture::tabs()->count(), 3);
    }

    void administratorPassword_data() {
        QTest::addColumn<QString>("stored"); // "-" for Null
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("new1");
        QTest::addColumn<QString>("new2");
        QTest::addColumn<bool>("changed");
        // "-" stores NULL, "hash:" stores the hash of the rest, and any other text is stored as it
        // is.
        QTest::newRow("no password yet") << "-"
                                         << ""
                                         << "Zomer2025!"
                                         << "Zomer2025!" << true;
        QTest::newRow("right, stored in the clear") << "geheim"
                                                    << "geheim"
                                                    << "Zomer2025!"
                                                    << "Zomer2025!" << true;
        QTest::newRow("right, stored as a hash") << "hash:geheim"
                                                 << "geheim"
                                                 << "Zomer2025!"
                                                 << "Zomer2025!" << true;
        // Only the case differs from the stored password, and that is refused.
        QTest::newRow("wrong") << "hash:geheim"
                               << "Geheim"
                               << "Zomer2025!"
                               << "Zomer2025!" << false;
        QTest::newRow("different new ones") << "geheim"
                                            << "geheim"
                                            << "Zomer2025!"
                                            << "Zomer2025" << false;
        // Two empty new passwords clear the stored password to NULL.
        QTest::newRow("empty twice") << "hash:geheim"
                                     << "geheim"
                                     << ""
                                     << "" << true;
    }
    void administratorPassword() {
        QFETCH(QString, stored);
        QFETCH(QString, current);
        QFETCH(QString, new1);
        QFETCH(QString, new2);
        QFETCH(bool, changed);
        Variant before = Variant::null();
        if (stored.startsWith("hash:"))
            before = Variant(PasswordHash::hash(stored.mid(5)));
        else if (stored != "-")
            before = Variant(stored);
        QVERIFY(db().execute("UPDATE tblGebruiker SET Wachtwoord=? WHERE Gebruikersnaam='Admin'", {before}));
        QVERIFY(open("Gebruikers"));
        const auto box = std::make_unique<AdminPasswordControls>();
        // The current box masks with "*" and the new boxes use Password echo.
        QCOMPARE(box->HuidigWachtwoord->passwordChar(), QString("*"));
        QCOMPARE(box->NieuwWachtwoord1->echoMode(), QLineEdit::Password);
        box->HuidigWachtwoord->setText(current);
        box->NieuwWachtwoord1->setText(new1);
        box->NieuwWachtwoord2->setText(new2);
        ConfigFixture::click(box->cmdChangePassAdmin);

        const Variant now =
            readRows(&db(), "SELECT Wachtwoord FROM tblGebruiker WHERE Gebruikersnaam='Admin'").rows.first().first();
        if (!changed) {
            // Each fault its own words; the new password is typed twice again when the two differed.
            const bool differ = new1 != new2;
            QCOMPARE(ConfigFixture::boxes(),
                     QStringList{ConfigFixture::boxText("Melding", differ ? kConfirmationDiffers : kCurrentWrong,
                                                        Vb::Exclamation)});
            QCOMPARE(now, before);
            // When the two new passwords differ, the first new box is emptied; when the current
            // one is wrong, it keeps its text.
            QCOMPARE(box->NieuwWachtwoord1->text(), differ ? QString() : new1);
            return;
        }
        QCOMPARE(ConfigFixture::boxes(),
                 QStringList{ConfigFixture::boxText("Melding", "Wachtwoord voor Admin gewijzigd.", Vb::Information)});
        // A change that succeeds empties all three boxes.
        QCOMPARE(box->HuidigWachtwoord->text() + box->NieuwWachtwoord1->text() + box->NieuwWachtwoord2->text(),
                 QString());
        if (new1.isEmpty()) {
            QCOMPARE(now, Variant::null());
        } else {
            // A new password is stored only as an argon2id hash that does not contain the plain
            // text.
            QVERIFY2(now.toString().startsWith("$argon2id$"), qPrintable(now.debugText()));
            QVERIFY(!now.toString().contains(new1));
        }
        // The log-in takes the new password, and no other.
        clsUser login;
        // For the empty password, logging in with an empty password must succeed, and no second
        // check is made.
        QVERIFY(ShowOutcome(login.LogIn("Admin", new1)));
        if (!new1.isEmpty())
            QVERIFY(!ShowOutcome(login.LogIn("Admin", current)));
    }

    // A refused change of the administrator's password, answered as a user does: the keyboard is back in the box to
    // type again, its text selected, so that the keys typed next replace it and Opslaan then takes the password.
    void aRefusedAdministratorPasswordIsTypedAgain_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("road");
        // Two faults times three ways of answering give six rows, named like "current, Return".
        for (const QString fault : {"current", "confirmation"})
            for (const QString road : {"Return", "Esc", "OK"})
                QTest::addRow("%s, %s", qPrintable(fault), qPrintable(road)) << fault << road;
    }
    void aRefusedAdministratorPasswordIsTypedAgain() {
        QFETCH(QString, fault);
        QFETCH(QString, road);
        QVERIFY(db().execute("UPDATE tblGebruiker SET Wachtwoord=? WHERE Gebruikersnaam='Admin'",
                             {Variant(PasswordHash::hash("geheim"))}));
        QVERIFY(open("Gebruikers"));
        const auto box = std::make_unique<AdminPasswordControls>();
        const auto typeInto = [](QWidget* edit, const QString& text) {
            edit->setFocus();
            // Focus is polled before typing, because keyClicks only reaches an edit that is really
            // focused.
            QTRY_VERIFY(edit->hasFocus());
            QTest::keyClicks(edit, text);
        };
        typeInto(box->HuidigWachtwoord->txtInput(), fault == "current" ? "Geheim" : "geheim");
        typeInto(box->NieuwWachtwoord1, "Zomer2025!");
        typeInto(box->NieuwWachtwoord2, fault == "current" ? "Zomer2025!" : "Zomer2025");
        {
            // Only the Return road saves a screenshot.
            BoxRoads answer({road}, road == "Return" ? "frmConfig_wachtwoord_admin_" + fault + ".png" : QString());
            ConfigFixture::click(box->cmdChangePassAdmin);
            QTRY_VERIFY(answer.done());
            QCOMPARE(answer.answered(), QStringList{fault == "current" ? kCurrentWrong : kConfirmationDiffers});
        }
        if (fault == "current") {
            // After a wrong current password the focus is back in that box, with "Geheim"
            // selected, so the keys typed next replace it with exactly "geheim".
            QTRY_VERIFY(box->HuidigWachtwoord->txtInput()->hasFocus());
            QTest::keyClicks(QApplication::focusWidget(), "geheim");
            QCOMPARE(box->HuidigWachtwoord->text(), QString("geheim"));
        } else {
            // After a confirmation mismatch both new boxes are empty, and the focus is in the
            // first one.
            QTRY_VERIFY(box->NieuwWachtwoord1->hasFocus());
            QCOMPARE(box->NieuwWachtwoord1->text() + box->NieuwWachtwoord2->text(), QString());
            QTest::keyClicks(box->NieuwWachtwoord1, "Zomer2025!");
            typeInto(box->NieuwWachtwoord2, "Zomer2025!");
        }
        BoxAnswer done({"OK"});
        // The corrected change then succeeds and is confirmed with OK.
        ConfigFixture::click(box->cmdChangePassAdmin);
        QTRY_VERIFY(done.done());
        QCOMPARE(done.answered(), QStringList{"Wachtwoord voor Admin gewijzigd."});
        clsUser login;
        QVERIFY(ShowOutcome(login.LogIn("Admin", "Zomer2025!")));
    }

    // One password length everywhere: a long password typed or pasted into the administrator's boxes is kept whole
    // and the log-in window, typed into, takes it as typed; one past the limit is refused with the limit (the box
    // answered in its own loop) and nothing is stored.
    void longAdministratorPassword_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("length");
        QTest::newRow("30 typed") << "typed" << 30;
        QTest::newRow("40 pasted") << "pasted" << 40;
        QTest::newRow("the limit typed") << "typed" << 128;
        QTest::newRow("past the limit typed") << "typed" << 129;
        QTest::newRow("past the limit pasted") << "pasted" << 300;
    }
    void longAdministratorPassword() {
        QFETCH(QString, road);
        QFETCH(int, length);
        // 16 characters repeated 20 times gives 320, which is cut to the row's length; 300 is the
        // largest.
        const QString password = QString("Zomer2025!-lang-").repeated(20).left(length);
        QVERIFY(db().execute("UPDATE tblGebruiker SET Wachtwoord=NULL WHERE Gebruikersnaam='Admin'"));
        QVERIFY(open("Gebruikers"));
        const auto box = std::make_unique<AdminPasswordControls>();
        for (QLineEdit* edit : {box->NieuwWachtwoord1, box->NieuwWachtwoord2}) {
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
            if (road == "typed") {
                QTest::keyClicks(edit, password);
            } else {
                QGuiApplication::clipboard()->setText(password);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            }
            // Both boxes hold the whole password, whether it was typed or pasted, up to 300
            // characters.
            QCOMPARE(edit->text(), password);
        }
        if (length == 30)
            QVERIFY(saveScreenshot(ConfigFixture::dialog(), "frmConfig_wachtwoord_admin.png"));
        // The 128 and 129 rows sit on either side of this limit.
        const bool taken = length <= PasswordHash::kMaxLength;
        bool pictured = false;
        BoxAnswer answer({"OK"}, [&] {
            if (!pictured && !taken)
                pictured = saveScreenshot(QApplication::activeModalWidget(), "wachtwoord_admin_te_lang.png");
            return true;
        });
        ConfigFixture::click(box->cmdChangePassAdmin);
        QTRY_VERIFY(answer.done());
        const Variant now =
            readRows(&db(), "SELECT Wachtwoord FROM tblGebruiker WHERE Gebruikersnaam='Admin'").rows.first().first();
        if (!taken) {
            QCOMPARE(answer.answered(), QStringList{QString("Een wachtwoord heeft ten hoogste 128 tekens; dit "
                                                            "wachtwoord heeft er %1. Kies een korter wachtwoord.")
                                                        .arg(length)});
            // A refused password stores nothing, so the Admin row stays NULL, and the box keeps
            // the text.
            QCOMPARE(now, Variant::null());
            QCOMPARE(box->NieuwWachtwoord1->text(), password);
            return;
        }
        QCOMPARE(answer.answered(), QStringList{"Wachtwoord voor Admin gewijzigd."});
        QVERIFY(ConfigFixture::close());
        // First the password's first 25 characters, then the whole password, each typed into a new
        // log-in window.
        for (const QString& typed : {password.left(25), password}) {
            frmLogin login;
            login.show();
            QVERIFY(QTest::qWaitForWindowActive(&login));
            QLineEdit* name = login.txtGebruikersnaam()->findChild<QLineEdit*>();
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, "Admin");
            QTest::keyClicks(login.txtWachtwoord(), typed);
            // The password cut short is refused, in a box of its own.
            BoxAnswer refused(typed == password ? QStringList() : QStringList{"OK"});
            QTest::mouseClick(login.cmdLogin(), Qt::LeftButton);
            // The shortened password is refused with one box and the window stays open; the whole
            // password is accepted without a box.
            QCOMPARE(refused.answered().size(), typed == password ? 0 : 1);
            QCOMPARE(login.result() == QDialog::Accepted, typed == password);
        }
    }
};

QUORVEL_TEST_MAIN(TestConfigGeneral)
#include "tst_configgeneral.moc"
