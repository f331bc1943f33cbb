#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/ConfigForms.h"
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "controls/frmDatePicker.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/SelectionBook.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/vb/Clock.h"
#include "printing/LabelSheetEngine.h"
#include "printing/PrintingForms.h"
#include "printing/StamkaartReport.h"
#include "printing/ZirbPrintPreview.h"
#include "printing/frmEtiketFormaat.h"
#include "printing/frmPrintEtiket.h"
#include "printing/support/StamkaartFixture.h"
#include "records/frmActie.h"
#include "records/frmActielijst.h"
#include "records/frmAdres.h"
#include "records/frmReminder.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "shared/LoadedList.h"
#include "shared/OtherLocale.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#endif

using CardParts::part;

namespace {
// The boxes of the program where a number, a date or a time is typed, each with the value it stores.
enum class Box {
    Kredietlimiet,     // the card's extra field of kind Valuta
    AantalMedewerkers, // the card's extra field of kind Numeriek (whole numbers)
    KlantSinds,        // the card's extra field of kind Datum
    Eindtijd,          // the action card's end time (start 10:00 on the same day)
    DagenVooraf,       // the General page's days in advance (0 to 99)
    Bovenmarge,        // the label format editor's top margin
    Afdrukken,         // the label window's number of copies, as the label engine receives it
    Topmarge           // the label window's top margin, likewise
};

// The boxes by name, for the pictures of their windows.
const char* const kBoxNames[] = {"Kredietlimiet", "AantalMedewerkers", "KlantSinds", "Eindtijd",
                                 "DagenVooraf",   "Bovenmarge",        "Afdrukken",  "Topmarge"};
const QString kActieBegin = QStringLiteral("2025-06-02 10:00");
constexpr qint64 kActie = 7101;
constexpr qint64 kFormat = 100000001;

// Extra columns of the address table as the settings dialog adds them.
void addExtraField(Connection& db, const QString& name, const QString& type, const QString& column) {
    ListDriver::addColumn(db, QString(name).replace(' ', '_'), column);
    QVERIFY(db.execute("INSERT INTO tblExtraVelden(ExtraVeldNaam,Veldtype)VALUES(?,?)", {name, type}));
}

QStringList promptsSince() {
    QStringList prompts = shownPrompts();
    MessageBoxSeam::clear();
    return prompts;
}

// One line of the table that the test's log shows for each locale.
void tableLine(const QString& what, const QString& typed, const QString& stored, const QString& shown) {
    qInfo().noquote() << QStringLiteral("table|%1|%2|%3|%4|%5").arg(OtherLocale::current(), what, typed, stored, shown);
}

// A window's picture, named after the locale it was taken under.
QString picture(const QString& window) {
    return window + QLatin1Char('_') + OtherLocale::current().section('.', 0, 0) + QStringLiteral(".png");
}

QString calendarNames(QCalendarWidget* calendar) {
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    auto* view = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!month || !view)
        return QString();
    QStringList days;
    // The week numbers, when shown, take the first column.
    const int first = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    for (int column = first; column < first + 7; ++column)
        days << view->model()->index(0, column).data().toString();
    return month->text() + QLatin1Char(' ') + days.join(QLatin1Char(' '));
}
} // namespace

Q_DECLARE_METATYPE(Box)

// Numbers and dates typed into the program's edit boxes are stored and shown again by one rule, and the names of
// days and months follow the program's language, whatever the computer's locale: the cases run under the
// environment's locale and again under the others an office may run.
class TestProgramNotation : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_card;
    QPointer<QWidget> m_window; // the window a typed value was typed into

    frmAdres* cardOnExtraFields() {
        m_card = std::make_unique<CardFixture>();
        addExtraField(m_card->db(), "Kredietlimiet", "Valuta", "FLOAT NULL");
        addExtraField(m_card->db(), "Aantal medewerkers", "Numeriek", "INT NULL");
        addExtraField(m_card->db(), "Klant sinds", "Datum", "DATETIME NULL");
        m_card->open();
        return m_card->openOn(kBakkerij, "ExtraVelden");
    }

    // The book with the card's extra fields, an action of 10:00 to 11:00 and the value stored before, and the main
    // window open on it.
    bool prepare(Box box, const QString& before) {
        Connection& db = m_card->db();
        addExtraField(db, "Kredietlimiet", "Valuta", "FLOAT NULL");
        addExtraField(db, "Aantal medewerkers", "Numeriek", "INT NULL");
        addExtraField(db, "Klant sinds", "Datum", "DATETIME NULL");
        if (QTest::currentTestFailed() ||
            !CardRows::addAction(db, kActie, kBakkerij, kActieBegin, "2025-06-02 11:00", "Offerte bespreken"))
            return false;
        const QString update = storage(box).first;
        if (!update.isEmpty()) {
            bool number = false;
            const double value = before.toDouble(&number);
            if (!db.execute(update, {number && box != Box::DagenVooraf ? Variant(value) : Variant(before)}))
                return false;
        }
        return m_card->open() != nullptr;
    }

    // The statements that write and read the box's stored value; none for the label window, which stores nothing.
    static QPair<QString, QString> storage(Box box) {
        switch (box) {
        case Box::Kredietlimiet:
        case Box::AantalMedewerkers:
        case Box::KlantSinds: {
            const QString column = box == Box::Kredietlimiet       ? "Kredietlimiet"
                                   : box == Box::AantalMedewerkers ? "Aantal_medewerkers"
                                                                   : "Klant_sinds";
            const QString where = QString(" WHERE AdresID=%1").arg(kBakkerij);
            return {"UPDATE tblAdres SET " + column + "=?" + where,
                    "SELECT " + column + (box == Box::KlantSinds ? " || ''" : "") + " FROM tblAdres" + where};
        }
        case Box::Eindtijd:
            return {QString("UPDATE tblBijzondereDagen SET Eindtijd=? WHERE BijzondereDagenID=%1").arg(kActie),
                    QString("SELECT Eindtijd || '' FROM tblBijzondereDagen WHERE BijzondereDagenID=%1").arg(kActie)};
        case Box::DagenVooraf:
            return {"UPDATE tblSystem SET Waarde=? WHERE Item='OUTLOOKMELDINGVOORAF'",
                    "SELECT Waarde FROM tblSystem WHERE Item='OUTLOOKMELDINGVOORAF'"};
        case Box::Bovenmarge:
            return {QString("UPDATE tblEtiketFormaat SET Topmarge=? WHERE Id=%1").arg(kFormat),
                    QString("SELECT Topmarge FROM tblEtiketFormaat WHERE Id=%1").arg(kFormat)};
        case Box::Afdrukken:
        case Box::Topmarge:
            break;
        }
        return {};
    }

    // The window on the stored value, shown as a user opens it, and its box.
    ZirbText* openOn(Box box) {
        switch (box) {
        case Box::Kredietlimiet:
        case Box::AantalMedewerkers:
        case Box::KlantSinds: {
            m_window = m_card->openOn(kBakkerij, "ExtraVelden");
            auto* card = qobject_cast<frmAdres*>(m_window);
            return card ? part<ZirbText>(card, "txtExtra", int(box) - int(Box::Kredietlimiet)) : nullptr;
        }
        case Box::Eindtijd: {
            frmAdres* card = m_card->openOn(kBakkerij, "Acties");
            if (!card || !part<ZirbFlexPager>(card, "ActieZirbFlexPager")->FindRecord(QString::number(kActie)))
                return nullptr;
            CardFixture::click(part<ZirbButton>(card, "cmdOpenActie"));
            auto* action = qobject_cast<frmActie*>(Forms::find("frmActie"));
            m_window = action;
            return CardFixture::loaded(action) ? part<ZirbText>(action, "Eindtijd") : nullptr;
        }
        case Box::DagenVooraf: {
            g_clsUser->bAdmin = true;
            m_card->main()->cmdToolbar_Click(1);
            frmConfig* config = ConfigFixture::showDialog();
            m_window = config;
            if (!config)
                return nullptr;
            ConfigFixture::clickTab("Algemeen");
            return part<ZirbText>(config, "MeldingDagenVooraf");
        }
        case Box::Bovenmarge: {
            frmEtiketFormaat* formats = labelFormats();
            m_window = formats;
            return formats ? part<ZirbText>(formats, "TextInput", 0) : nullptr;
        }
        case Box::Afdrukken:
        case Box::Topmarge: {
            // Over the address open in the card, as its print button opens it.
            if (!m_card->openRow(kBakkerij))
                return nullptr;
            auto* labels = qobject_cast<frmPrintEtiket*>(Forms::load("frmPrintEtiket"));
            m_window = labels;
            if (!labels)
                return nullptr;
            // The window that opens it hands it the card's address.
            labels->chooseCurrentAddress(kBakkerij);
            labels->show();
            labels->activateWindow();
            if (!QTest::qWaitForWindowActive(labels))
                return nullptr;
            return part<ZirbText>(labels, box == Box::Afdrukken ? "txtAantal" : "txtTopmarge");
        }
        }
        return nullptr;
    }

    // The user's save: the window's button, or in the label window the redraw (Ctrl+A) that hands the boxes to the
    // label engine. False when the window did not finish it.
    bool save(Box box) {
        if (auto* labels = qobject_cast<frmPrintEtiket*>(m_window)) {
            part<ZirbButton>(labels, "cmdClose")->setFocus();
            QTest::keyClick(labels, Qt::Key_A, Qt::ControlModifier);
            return true;
        }
        ZirbButton* button = nullptr;
        if (auto* card = qobject_cast<frmAdres*>(m_window))
            button = part<ZirbButton>(card, "cmdSave");
        else if (auto* action = qobject_cast<frmActie*>(m_window))
            button = part<ZirbButton>(action, "cmdSave");
        else if (auto* config = qobject_cast<frmConfig*>(m_window))
            button = part<ZirbButton>(config, "cmdSave");
        else if (auto* formats = qobject_cast<frmEtiketFormaat*>(m_window))
            button = part<ZirbButton>(formats, "cmdSave");
        if (!button)
            return false;
        CardFixture::click(button);
        // A saved action closes its card; a refused one stays with the message.
        if (box == Box::Eindtijd)
            return QTest::qWaitFor([this] { return !m_window || !MessageBoxSeam::shown().isEmpty(); });
        return QTest::qWaitFor([this] { return m_window && m_window->isEnabled(); });
    }

    // Types the keys over the box's whole text, as the box selects it when the user enters it, one by one; a key
    // refused stops the typing, as the user then reads why. The refused key's place, or -1.
    static int typeOver(ZirbText* input, const QString& keys) {
        CardFixture::focusTo(input);
        input->setSelStart(0);
        input->setSelLength(int(input->text().size()));
        const qsizetype shownBefore = MessageBoxSeam::shown().size();
        for (int i = 0; i < keys.size(); ++i) {
            QTest::keyClick(input->txtInput(), keys.at(i).toLatin1());
            if (MessageBoxSeam::shown().size() > shownBefore)
                return i;
        }
        return -1;
    }

    // What the user types to correct a refused value, and what is then stored.
    static QPair<QString, QString> correction(Box box) {
        switch (box) {
        case Box::Kredietlimiet:
            return {"12,5", "12.5"};
        case Box::AantalMedewerkers:
            return {"12", "12"};
        case Box::KlantSinds:
            return {"31-12-2026", "2026-12-31 00:00:00"};
        case Box::Eindtijd:
            return {"1130", "1899-12-30 11:30:00"};
        case Box::DagenVooraf:
            return {"7", "7"};
        case Box::Bovenmarge:
            return {"0,5", "0.5"};
        case Box::Afdrukken:
            return {"3", "3"};
        case Box::Topmarge:
            return {"25", "25"};
        }
        return {};
    }

    QString storedNow(Box box) {
        if (auto* labels = qobject_cast<frmPrintEtiket*>(m_window)) {
            const LabelSheetSettings& sheets = part<ZirbPrintPreview>(labels, "ZirbPrintPreview")->engine().settings();
            return QString::number(box == Box::Afdrukken ? sheets.lAantal_afdrukken : sheets.lPaddingTop);
        }
        const Variant value = m_card->db().scalar(storage(box).second);
        if (value.isNull())
            return "Null";
        return value.isNumber() ? QString::number(value.toDouble(), 'g', 15) : value.toString();
    }

    frmEtiketFormaat* labelFormats() {
        auto* form = qobject_cast<frmEtiketFormaat*>(Forms::load("frmEtiketFormaat"));
        if (!form)
            return nullptr;
        form->show();
        return QTest::qWaitFor([form] { return form->navigator()->recordsLoaded(); }) ? form : nullptr;
    }

private slots:
    void initTestCase() {
        QString why;
        QVERIFY2(OtherLocale::asAsked(&why), qPrintable(why));
        registerPrintingForms();
        registerConfigForms();
    }
    void cleanup() {
        for (const char* window : {"frmPrintEtiket", "frmConfig", "frmActie", "frmEtiketFormaat"})
            Forms::unload(QLatin1String(window));
        m_card.reset();
        Clock::reset();
        MessageBoxSeam::clear();
    }

    // Typed key by key, as a user types them, over the value stored before: what is typed is stored as typed, or
    // refused with a message that names the rule and the stored value kept. A key refused stops the typing, as the user
    // then reads why and corrects it; otherwise the user saves (the label window: redraws).
    void typedValues_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("stored");  // what is stored after, as text
        QTest::addColumn<QString>("message"); // the message shown, none when empty
        using RefusalMessages::Rule;
        const auto invalid = [](Rule rule) { return RefusalMessages::invalidCharacters(rule); };
        const auto tooMany = [](int most) { return RefusalMessages::tooManyCharacters(most); };
        const auto range = [](const QString& wrong, int least, int most) {
            return wrong + QStringLiteral(" Typ een heel getal van %1 tot %2.").arg(least).arg(most);
        };
        const auto row = [](Box box, const char* name, const QString& before, const QString& keys,
                            const QString& stored, const QString& message) {
            QTest::addRow("%s %s", name, qPrintable(keys)) << box << before << keys << stored << message;
        };
        // An amount may be negative; letters, a third decimal and figures past the box's eleven are refused.
        const char* valuta = "Valuta extra field";
        row(Box::Kredietlimiet, valuta, "2500.5", "-3,25", "-3.25", "");
        row(Box::Kredietlimiet, valuta, "2500.5", "1.234,56", "1234.56", "");
        row(Box::Kredietlimiet, valuta, "2500.5", "1e3", "2500.5", invalid(Rule::Amount));
        row(Box::Kredietlimiet, valuta, "2500.5", "12,345", "2500.5", invalid(Rule::Amount));
        row(Box::Kredietlimiet, valuta, "2500.5", "99999999999999999999", "2500.5", tooMany(11));
        // A whole number that cannot be below 0: no minus, no decimals, no tenth figure.
        const char* numeriek = "Numeriek extra field";
        row(Box::AantalMedewerkers, numeriek, "25", "-3", "25", invalid(Rule::Number));
        row(Box::AantalMedewerkers, numeriek, "25", "1e3", "25", invalid(Rule::Number));
        row(Box::AantalMedewerkers, numeriek, "25", "2,5", "25", g_sMsgGeenDecimalen + " " + g_sMsgHeelGetal);
        row(Box::AantalMedewerkers, numeriek, "25", "1234567890", "25", tooMany(9));
        row(Box::AantalMedewerkers, numeriek, "25", "1234", "1234", "");
        // A date the box takes as dd-mm-jjjj or none: never stored empty over the date before.
        const char* datum = "Datum extra field";
        const QString dateBefore = "2025-01-15 00:00:00";
        row(Box::KlantSinds, datum, dateBefore, "32-12-2026", dateBefore, g_sMsgGeenDatum);
        row(Box::KlantSinds, datum, dateBefore, "29-02-2026", dateBefore, g_sMsgGeenDatum);
        row(Box::KlantSinds, datum, dateBefore, "12/31/2026", dateBefore, g_sMsgGeenDatum);
        row(Box::KlantSinds, datum, dateBefore, "2026-12-31", dateBefore, invalid(Rule::Date));
        row(Box::KlantSinds, datum, dateBefore, "31-12-2026", "2026-12-31 00:00:00", "");
        // The end time hh:mm, not before the start: never replaced by the start time.
        const char* eindtijd = "action's end time";
        const QString endBefore = "1899-12-30 11:00:00";
        row(Box::Eindtijd, eindtijd, endBefore, "9.45", endBefore, invalid(Rule::Time));
        row(Box::Eindtijd, eindtijd, endBefore, "2500", endBefore, g_sMsgGeenTijd);
        row(Box::Eindtijd, eindtijd, endBefore, "0930", endBefore,
            "De eindtijd 09:30 ligt voor de starttijd 10:00 op dezelfde dag. Vul een eindtijd in die niet voor de "
            "starttijd ligt, of een latere einddatum.");
        row(Box::Eindtijd, eindtijd, endBefore, "1130", "1899-12-30 11:30:00", "");
        // Whole days from 0 to 99, never capped at 99.
        const char* dagen = "General page's days";
        row(Box::DagenVooraf, dagen, "14", "-3", "14", invalid(Rule::Number));
        row(Box::DagenVooraf, dagen, "14", "1e3", "14", invalid(Rule::Number));
        row(Box::DagenVooraf, dagen, "14", "150", "14", range("Dit vak neemt ten hoogste 99 dagen.", 0, 99));
        row(Box::DagenVooraf, dagen, "14", "7", "7", "");
        // Margins in centimetres: no minus, no tenth figure.
        const char* bovenmarge = "label format's top margin";
        row(Box::Bovenmarge, bovenmarge, "1", "-3,25", "1", invalid(Rule::Number));
        row(Box::Bovenmarge, bovenmarge, "1", "1234567890", "1", tooMany(9));
        row(Box::Bovenmarge, bovenmarge, "1", "0,5", "0.5", "");
        // The label window: a whole number of copies from 1 and a whole per cent, never rounded.
        const char* afdrukken = "label window's copies";
        row(Box::Afdrukken, afdrukken, "1", "2,5", "1", range(g_sMsgGeenDecimalen, 1, 999));
        row(Box::Afdrukken, afdrukken, "1", "-1", "1", range("Dit vak neemt ten minste 1.", 1, 999));
        row(Box::Afdrukken, afdrukken, "1", "0", "1", range("Dit vak neemt ten minste 1.", 1, 999));
        row(Box::Afdrukken, afdrukken, "1", "3", "3", "");
        const char* topmarge = "label window's top margin";
        // The redraw follows each key: "2" draws, "2,5" is refused.
        row(Box::Topmarge, topmarge, "10", "2,5", "2", range(g_sMsgGeenDecimalen, 0, 99));
        row(Box::Topmarge, topmarge, "10", "-5", "10", invalid(Rule::Number));
        row(Box::Topmarge, topmarge, "10", "25", "25", "");
    }
    void typedValues() {
        QFETCH(Box, box);
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        m_card = std::make_unique<CardFixture>();
        QVERIFY(prepare(box, before));
        const QPointer<ZirbText> input = openOn(box);
        QVERIFY(input);
        MessageBoxSeam::clear();
        const int refusedAt = typeOver(input, keys);
        const QString typed = input->text();
        if (refusedAt < 0)
            QVERIFY(save(box));
        QCOMPARE(promptsSince(), message.isEmpty() ? QStringList() : QStringList{message});
        // A refusal keeps what the user typed in the box, to be corrected.
        if (!message.isEmpty()) {
            QVERIFY(input);
            QCOMPARE(input->text(), typed);
            QVERIFY(saveScreenshot(m_window, picture(QStringLiteral("refused_") + kBoxNames[int(box)])));
        }
        QCOMPARE(storedNow(box), stored);
        const QString when =
            refusedAt < 0 ? QStringLiteral("on saving") : QStringLiteral("at key %1").arg(refusedAt + 1);
        tableLine(QTest::currentDataTag(), keys + " (box: " + typed + ")",
                  message.isEmpty() ? stored : stored + " kept, message " + when, input ? input->text() : typed);
        if (message.isEmpty())
            return;
        // Corrected by the user, the value is saved: a second save after the refusal.
        const auto [keysRight, storedRight] = correction(box);
        QCOMPARE(typeOver(input, keysRight), -1);
        QVERIFY(save(box));
        QCOMPARE(promptsSince(), QStringList());
        QCOMPARE(storedNow(box), storedRight);
    }

    // A text that is no number is not stored over the value: the user is told and the box gets the focus. Here a
    // point that stood between thousands, followed by four figures: neither cut to two decimals nor stored as
    // another number. The box is shown and answered as in use.
    void unreadableNumberIsRefused() {
        frmAdres* card = cardOnExtraFields();
        QVERIFY(card);
        QVERIFY(m_card->db().execute("UPDATE tblAdres SET Kredietlimiet=2500.5 WHERE AdresID=?", {kBakkerij}));
        QVERIFY(m_card->openRow(kJansen));
        QVERIFY(m_card->openRow(kBakkerij));
        ZirbText* box = part<ZirbText>(card, "txtExtra", 0);
        QCOMPARE(box->text(), QString("2500,5"));
        CardFixture::typeKeys(box, "1.2345");
        QCOMPARE(box->text(), QString("1.2345"));
        QString shownText;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                answer.stop();
                shownText = shown->text();
                shown->buttons().constFirst()->click();
            }
        });
        answer.start(20);
        MessageBoxSeam::setAutomatic(false);
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        MessageBoxSeam::setAutomatic(true);
        QCOMPARE(shownText, g_sMsgGeenGetal + " " + g_sMsgGetal);
        QVERIFY(card->isEnabled());
        QCOMPARE(m_card->stored(kBakkerij, "Kredietlimiet").toDouble(), 2500.5);
        QTRY_VERIFY(card->focusWidget() == box || box->isAncestorOf(card->focusWidget()));
        QCOMPARE(box->text(), QString("1.2345"));
        tableLine("Valuta extra field", "1.2345", "2500.5 kept, message", box->text());
    }

    void typedDates() {
        frmAdres* card = cardOnExtraFields();
        QVERIFY(card);
        ZirbText* klantSinds = part<ZirbText>(card, "txtExtra", 2);
        CardFixture::type(klantSinds, "31-12-2026");
        CardFixture::type(part<ZirbText>(card, "Geboortedatum"), "31-12-1975");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QTRY_VERIFY(card->isEnabled());
        QCOMPARE(promptsSince(), QStringList());
        const QString stored =
            m_card->db().scalar("SELECT Klant_sinds || '' FROM tblAdres WHERE AdresID=?", {kBakkerij}).toString();
        QCOMPARE(stored, QString("2026-12-31 00:00:00"));
        QCOMPARE(
            m_card->db().scalar("SELECT Geboortedatum || '' FROM tblAdres WHERE AdresID=?", {kBakkerij}).toString(),
            QString("1975-12-31 00:00:00"));
        QVERIFY(m_card->openRow(kJansen));
        QVERIFY(m_card->openRow(kBakkerij));
        QCOMPARE(klantSinds->text(), QString("31-12-2026"));
        QCOMPARE(part<ZirbText>(card, "Geboortedatum")->text(), QString("31-12-1975"));
        tableLine("Datum extra field", "31-12-2026", stored, klantSinds->text());
    }

    // The program's language is Dutch: the reminder window, the action list's calendar and the date picker name
    // days and months in Dutch, and a record card prints its date as the program writes dates.
    void namesOfDaysAndMonths() {
        m_card = std::make_unique<CardFixture>();
        Clock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 15)));
        QVERIFY(CardRows::addAction(m_card->db(), 7001, kBakkerij, "2026-12-14 10:00", "2026-12-14 10:30",
                                    "Offerte kerstpakketten nabellen"));
        QVERIFY(m_card->db().execute("UPDATE tblBijzondereDagen SET Herinneren=-1, Herinnerdatum='2026-12-14 10:00:00' "
                                     "WHERE BijzondereDagenID=7001"));
        mdiMain* main = m_card->open();
        QVERIFY(main);
        Forms::unload("frmReminder"); // the main window's poll may have shown it already

        auto* reminder = qobject_cast<frmReminder*>(Forms::load("frmReminder"));
        QVERIFY(reminder);
        reminder->show();
        reminder->activateWindow();
        QTRY_COMPARE(part<QLabel>(reminder, "lblBegintijd")->text(),
                     QString("Begintijd: maandag 14 december 2026 10:00"));
        tableLine("reminder window", "", "", part<QLabel>(reminder, "lblBegintijd")->text());
        QVERIFY(saveScreenshot(reminder, picture("frmReminder")));
        Forms::unload(reminder);

        main->cmdToolbar_Click(4);
        auto* list = qobject_cast<frmActielijst*>(Forms::find("frmActielijst"));
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(calendarNames(part<QCalendarWidget>(list, "MonthView")), QString("december ma di wo do vr za zo"));
        tableLine("action list's calendar", "", "", calendarNames(part<QCalendarWidget>(list, "MonthView")));
        QVERIFY(saveScreenshot(list, picture("frmActielijst")));
        Forms::unload(list);

        frmAdres* card = m_card->openRow(kBakkerij);
        QVERIFY(card);
        ZirbText* birthday = part<ZirbText>(card, "Geboortedatum");
        CardFixture::type(birthday, "14-12-2026");
        auto* pickerButton = birthday->findChild<QToolButton*>(QStringLiteral("cmdDatePicker"));
        QVERIFY(pickerButton);
        pickerButton->click();
        frmDatePicker* picker = frmDatePicker::instance();
        QTRY_VERIFY(picker->isVisible());
        QCOMPARE(calendarNames(picker->DatePK1()), QString("december ma di wo do vr za zo"));
        tableLine("date picker", "", "", calendarNames(picker->DatePK1()));
        QVERIFY(saveScreenshot(picker, picture("frmDatePicker")));
        picker->close();
    }

    void recordCardDate() {
        StamkaartFixture fixture;
        fixture.fillAddresses();
        StamkaartReport* report = fixture.open("rptAdres", StamkaartFixture::kAdres);
        QVERIFY(report);
        const QString printed = StamkaartFixture::printed(report);
        QVERIFY2(printed.contains("05-01-2027"), qPrintable(printed));
        tableLine("record card's date", "", "", "05-01-2027");
    }

    // A search typed in the notation the list shows, in the list's search box or as a selection criterion, finds as
    // many rows as the address book holds by a count of its own: an amount with its thousands point, a date as
    // dd-mm-jjjj, and in a text column a text that reads as a date, searched as text. 300 addresses, many pages.
    void searchesInTheListsNotation_data() {
        QTest::addColumn<bool>("inList"); // else in the selection window
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("meant"); // the condition of the address book's own count
        const QString amount = "Kredietlimiet = 1234.56";
        const QString asText = "instr(InternNummer, '31-12-2026') > 0";
        QTest::newRow("list: amount with thousands point") << true << "Kredietlimiet"
                                                           << "1.234,56" << amount;
        QTest::newRow("list: amount as the list shows it") << true << "Kredietlimiet"
                                                           << "1234,56" << amount;
        QTest::newRow("list: date as the list shows it") << true << "Klant_sinds"
                                                         << "31-12-2026"
                                                         << "substr(Klant_sinds, 1, 10) = '2026-12-31'";
        QTest::newRow("list: month of a date") << true << "Klant_sinds"
                                               << "12-2026"
                                               << "substr(Klant_sinds, 1, 7) = '2026-12'";
        QTest::newRow("list: date-like text in a text column") << true << "InternNummer"
                                                               << "31-12-2026" << asText;
        QTest::newRow("selection: amount with thousands point") << false << "tblAdres.Kredietlimiet"
                                                                << "1.234,56" << amount;
        QTest::newRow("selection: date-like text in a text column") << false << "tblAdres.InternNummer"
                                                                    << "31-12-2026" << asText;
    }
    void searchesInTheListsNotation() {
        QFETCH(bool, inList);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, meant);
        MainWindowFixture fixture;
        Connection& db = fixture.db();
        addDutchAddresses(db, 300);
        ListDriver::addColumn(db, "Kredietlimiet", "FLOAT NULL");
        ListDriver::addColumn(db, "Klant_sinds", "DATETIME NULL");
        QVERIFY(db.execute("UPDATE tblAdres SET Kredietlimiet = CASE WHEN AdresID % 7 = 0 THEN 1234.56 "
                           "WHEN AdresID % 11 = 0 THEN 11234.5 ELSE 250 END, "
                           "Klant_sinds = CASE WHEN AdresID % 5 = 0 THEN '2026-12-31 00:00:00' "
                           "WHEN AdresID % 3 = 0 THEN '2026-12-13 00:00:00' ELSE '2025-06-30 00:00:00' END, "
                           "InternNummer = CASE WHEN AdresID % 4 = 0 THEN '31-12-2026' "
                           "WHEN AdresID % 9 = 0 THEN '2026-12-31' ELSE 'K-' || AdresID END"));
        ListDriver::storeLayout(db, "[Adresnaam],[Plaats],[Kredietlimiet],[Klant_sinds],[InternNummer]");
        mdiMain* main = fixture.openLaidOut();
        QVERIFY(main);
        const int meantCount = int(db.scalar("SELECT count(*) FROM tblAdres WHERE " + meant).toLong());
        QVERIFY(meantCount > 0);
        int found = -1;
        if (inList) {
            ZirbFlexPager* pager = MainControls::AdresZirbFlexPager(main);
            QVERIFY(pager->keySet()->pageCount() > 2);
            const int col = ListDriver::columnOf(main, column);
            QVERIFY(col >= 0);
            ListDriver::clickCell(main, 3, col);
            QTest::keyClicks(MainControls::txtFilter(main)->txtInput(), typed);
            QTest::keyClick(MainControls::txtFilter(main)->txtInput(), Qt::Key_Return);
            QVERIFY(listLoaded(pager));
            found = pager->recordCount();
            QVERIFY(pager->keySet()->pageCount() > 1);
            // The first page shows what was searched for, as the list writes it.
            const QString shown = column == "Kredietlimiet" ? QString("1234,56") : typed;
            FlexGrid* g = pager->grid();
            for (int row = 0; row < g->rows(); ++row)
                if (g->textMatrix(row, 0).toLongLong() > 0)
                    QVERIFY2(g->textMatrix(row, col).contains(shown), qPrintable(g->textMatrix(row, col)));
        } else {
            auto* selection = qobject_cast<frmSelectie*>(Forms::load("frmSelectie"));
            QVERIFY(selection);
            selection->show();
            addCriterion(selection, column, typed);
            found = part<QLabel>(selection, "lblNoTranslation")->text().toInt();
            Forms::unload(selection);
        }
        QCOMPARE(promptsSince(), QStringList());
        QCOMPARE(found, meantCount);
        tableLine(QTest::currentDataTag(), typed, QString::number(found) + " rows",
                  QString::number(meantCount) + " by SQL");
    }

    void sameUnderOtherLocales_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en_US.UTF-8") << "en_US.UTF-8";
        QTest::newRow("nl_NL.UTF-8") << "nl_NL.UTF-8";
    }
    void sameUnderOtherLocales() {
        QFETCH(QString, locale);
        const OtherLocale::Run run =
            OtherLocale::run(locale, {"typedValues", "unreadableNumberIsRefused", "typedDates",
                                      "searchesInTheListsNotation", "namesOfDaysAndMonths", "recordCardDate"});
        for (const QString& line : run.output.split('\n'))
            if (line.contains("table|"))
                qInfo().noquote() << line.mid(line.indexOf("table|"));
        QVERIFY2(run.passed, qPrintable(run.output));
    }
};

QUORVEL_TEST_MAIN(TestProgramNotation)
#include "tst_programnotation.moc"
