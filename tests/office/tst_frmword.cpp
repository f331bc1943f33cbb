#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "core/Globals.h"
#include "core/QueryRows.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/ListHelpers.h"
#include "framework/ShowOutcome.h"
#include "framework/support/ThemeFixture.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/SelectionBook.h"
#include "office/OfficeForms.h"
#include "office/frmWord.h"
#include "office/mdlWord.h"
#include "platform/db/Connection.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WorkerWait.h"
#include "platform/vb/Clock.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/DropListShown.h"
#include "shared/OtherLocale.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"
#include "support/DocxFixture.h"
#include "support/SpreadsheetHandler.h"

#include "shared/CardParts.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTreeWidget>
#endif

using CardParts::part;

namespace {
const QDateTime kMoment(QDate(2024, 11, 5), QTime(10, 15, 30));
constexpr qint64 kDeVries = 100000004;
constexpr qint64 kMulder = 100000005;

const char* const kBody = "<w:p><w:fldSimple w:instr=\" MERGEFIELD Aanhef \"/></w:p>"
                          "<w:p><w:fldSimple w:instr=\" MERGEFIELD Adresnaam \"/></w:p>"
                          "<w:p><w:fldSimple w:instr=\" MERGEFIELD Plaats \"/></w:p>";

// The letters' text of a merged document.
QString lettersIn(const QString& document) {
    return QString::fromUtf8(DocxFixture::entry(document, QStringLiteral("word/document.xml")));
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QStringList dropTexts(ZirbDrop* drop) {
    QStringList texts;
    // Row 0 is the list's own, above its items.
    if (FlexGrid* grid = drop->MSHFlexGrid1())
        for (int r = 1; r < grid->rows(); ++r)
            texts << grid->textMatrix(r, 0);
    return texts;
}
} // namespace

// The letters window on the program with its real main window and address card over a real address book: the
// window's lists, where its letters go for each source, the Esc question and the refused close while a merge runs.
class TestFrmWord : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    QString m_templates;
    QString m_documents;

    // The letters window as the card's button opens it.
    frmWord* openFromCard(qint64 key, const QString& tab = QStringLiteral("Adres")) {
        frmAdres* card = m_fixture->openOn(key, tab);
        if (!card)
            return nullptr;
        CardFixture::click(part<ZirbButton>(card, "cmdToolbar"));
        return qobject_cast<frmWord*>(Forms::find(QStringLiteral("frmWord")));
    }

    static void choose(frmWord* w, const QString& templateName, const QString& source) {
        part<ZirbDrop>(w, "cmbTemplates")->setText(templateName);
        part<ZirbDrop>(w, "cmbBron")->setText(source);
    }

    // The letters' log: "<address> <folder>|<name>|<number>|<date>" per document row, in the order written.
    QStringList logged() {
        const QueryRows rows =
            readRows(&m_fixture->db(),
                     "SELECT m.AdresID, m.Onderwerp, d.Documentnaam, d.Documentnummer, CAST(d.Documentdatum AS TEXT) "
                     "FROM tblDocumenten d INNER JOIN tblDocumentatieMap m ON m.DocumentatiemapID = "
                     "d.DocumentatiemapID ORDER BY d.DocumentID");
        QStringList lines;
        for (const QList<Variant>& row : rows.rows)
            lines << QString("%1 %2|%3|%4|%5")
                         .arg(row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(),
                              row[4].toString());
        return lines;
    }

    qint64 addFolder(qint64 adresID, const QString& name, int documents) {
        Connection& db = m_fixture->db();
        db.execute("INSERT INTO tblDocumentatieMap(Onderwerp,AdresID)VALUES(?,?)", {name, adresID});
        const qint64 folder = db.scalar("SELECT MAX(DocumentatiemapID) FROM tblDocumentatieMap").toLong();
        for (int i = 1; i <= documents; ++i)
            db.execute("INSERT INTO tblDocumenten(DocumentatiemapID,Documentnaam,Documentnummer,Documentdatum)"
                       "VALUES(?,?,?,'2024-10-01 00:00:00')",
                       {folder, QString("/data/Offerte %1.pdf").arg(i), QString::number(i)});
        return folder;
    }

    // Two more persons beside the fixture's three.
    void addTwoPersons() {
        const QString insert =
            "INSERT INTO tblAdres(AdresID,Adresnaam,Voornaam,Achternaam,Geslacht,Postadres,Postcode,Plaats,Land)"
            "VALUES(?,?,?,?,?,?,?,?,'Nederland')";
        QVERIFY(m_fixture->db().execute(
            insert, {kDeVries, "Vries, Kees de", "Kees", "de Vries", "M", "Kerkstraat 3", "3511 LK", "Utrecht"}));
        QVERIFY(m_fixture->db().execute(
            insert, {kMulder, "Mulder, Anna", "Anna", "Mulder", "V", "Singel 40", "1015 AB", "Amsterdam"}));
    }

    void mark(const QString& column, const QList<qint64>& keys) {
        for (qint64 key : keys)
            QVERIFY(m_fixture->db().execute(QStringLiteral("UPDATE tblAdres SET [%1]='X' WHERE AdresID=?").arg(column),
                                            {Variant(key)}));
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        registerOfficeForms();
        const QString built = qEnvironmentVariable("QUORVEL_BIN_DIR") + QLatin1Char('/');
        for (const char* file : {"Export.db3", "Sjabloon.dotx"})
            QVERIFY(QFile::copy(built + QLatin1String(file), g_sAppPad + QLatin1String(file)));
        QVERIFY(m_fixture->db().execute(QStringLiteral("ALTER TABLE tblAdres ADD Nieuwsbrief nvarchar(5) NULL")));
        ShowOutcome(Load_Aanhef_Selecties());

        m_templates = g_sUserPad + QStringLiteral("Sjablonen/");
        m_documents = g_sUserPad + QStringLiteral("Documenten/");
        QDir().mkpath(m_templates);
        QDir().mkpath(m_documents);
        g_clsConfig->TemplatePad = m_templates;
        g_clsConfig->Documentpad = m_documents;
        QVERIFY(DocxFixture::write(m_templates + QStringLiteral("Brief.dotx"),
                                   DocxFixture::letterTemplate(QString::fromUtf8(kBody))));
        QVERIFY(QFile::copy(g_sAppPad + QStringLiteral("Sjabloon.dotx"), m_templates + QStringLiteral("Kerst.dotx")));
        QVERIFY(DocxFixture::writeFile(m_templates + QStringLiteral("Oud.docx")));

        Clock::set(kMoment);
        m_fixture->open();
        MessageBoxSeam::clear();
        DesktopOpenerSeam::clear();
        ShowSeam::clear();
    }
    void cleanup() {
        Forms::unload(QStringLiteral("frmWord"));
        m_fixture.reset();
        g_bBezig = false;
        g_bAnnuleren = false;
    }

    void windowAsTheCardOpensIt() {
        frmAdres* card = m_fixture->openOn(CardFixture::kBakkerij, QStringLiteral("Documenten"));
        QVERIFY(card);
        CardFixture::click(part<ZirbButton>(card, "cmdToolbar"));
        auto* w = qobject_cast<frmWord*>(Forms::find(QStringLiteral("frmWord")));
        QVERIFY(w);
        QCOMPARE(MainWindowFixture::shownWindows().filter("frmWord"), QStringList{"frmWord modal owner 'mdiMain'"});
        QCOMPARE(w->windowTitle(), QString("Wordkoppeling"));
        QCOMPARE(part<ZirbDrop>(w, "cmbBron")->text(), QString("Huidig adres"));
        QVERIFY(!part<ZirbDrop>(w, "cmbBron")->isHidden());
        QVERIFY(!part<QLabel>(w, "lblWatAfdrukken")->isHidden());
        // The current address, the marks, then the selection columns without the mark columns.
        QCOMPARE(dropTexts(part<ZirbDrop>(w, "cmbBron")),
                 (QStringList{"Huidig adres", "Markering", "Bedrijf", "Nieuwsbrief"}));
        QCOMPARE(dropTexts(part<ZirbDrop>(w, "cmbTemplates")), (QStringList{"Brief", "Kerst"}));
        // With templates there, the box opens on the first.
        QCOMPARE(part<ZirbDrop>(w, "cmbTemplates")->text(), QString("Brief"));

        choose(w, "Brief", "Huidig adres");
        w->show();
        QVERIFY(saveScreenshot(w, "frmWord_kaart.png"));
        // The source list open: the current choice and the number of entries over it, the entries below.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QString shown = openDropList(part<ZirbDrop>(w, "cmbBron"));
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QCOMPARE(part<ZirbDrop>(w, "cmbBron")->infoBoxRecordCount()->text(), QString("4"));
        QVERIFY(saveScreenshot(w, "frmWord_bron_open.png"));
    }

    // An amount reads in the letter as the program shows it, with its decimal comma, whatever the computer's
    // locale: under the environment's (C.UTF-8 in CI) and under en_US.
    void anAmountReadsAsTheProgramShowsIt_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("environment") << QString();
        QTest::newRow("en_US.UTF-8") << "en_US.UTF-8";
    }
    void anAmountReadsAsTheProgramShowsIt() {
        QFETCH(QString, locale);
        QUORVEL_CASE_UNDER_LOCALE(locale);
        Connection& db = m_fixture->db();
        QVERIFY(db.execute("ALTER TABLE tblAdres ADD Kredietlimiet FLOAT NULL"));
        QVERIFY(db.execute("UPDATE tblAdres SET Kredietlimiet=1234.56 WHERE AdresID=?", {CardFixture::kBakkerij}));
        QVERIFY(DocxFixture::write(m_templates + "Bedrag.dotx",
                                   DocxFixture::letterTemplate("<w:p><w:r><w:t xml:space=\"preserve\">Bedrag: </w:t>"
                                                               "</w:r><w:fldSimple w:instr=\" MERGEFIELD "
                                                               "Kredietlimiet \"/></w:p>")));
        frmWord* w = openFromCard(CardFixture::kBakkerij);
        QVERIFY(w);
        choose(w, "Bedrag", "Huidig adres");
        CardFixture::click(part<ZirbButton>(w, "cmdWord"));
        QCOMPARE(shownPrompts(), QStringList());
        const QString letter = lettersIn(m_documents + "2024-11-05_101530.docx");
        QVERIFY2(letter.contains("1234,56") && !letter.contains("1234.56"), qPrintable(letter));
        qInfo().noquote() << "Bedrag:" << (letter.contains("1234,56") ? "1234,56" : "?") << "under"
                          << OtherLocale::current();
    }

    // Letters from the card, the marks or a selection column go to a document named after the moment, the next one
    // in the same second beside it; each is opened, its addresses get their salutation lines, and it is filed on
    // each address it was made for, never on the card's when that is not one of them. The card lists the letters
    // when they were made for its address.
    void lettersForEachSource_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("column"); // the check-mark column set for the addresses marked
        QTest::addColumn<QList<qint64>>("marked");
        QTest::addColumn<qint64>("card");
        QTest::addColumn<QStringList>("addressed");
        QTest::addColumn<QStringList>("notAddressed");
        QTest::addColumn<QList<qint64>>("filedOn");
        QTest::newRow("the card's address")
            << "Huidig adres"
            << "Nieuwsbrief" << QList<qint64>{CardFixture::kJansen} << CardFixture::kBakkerij
            << QStringList{"Bakkerij Van der Meulen B.V.", "Harderwijk"} << QStringList{"Jansen, Petra"}
            << QList<qint64>{CardFixture::kBakkerij};
        QTest::newRow("four marked addresses, the card on another")
            << "Markering"
            << "Markering_" << QList<qint64>{CardFixture::kJansen, CardFixture::kSmit, kDeVries, kMulder}
            << CardFixture::kBakkerij
            << QStringList{"Jansen, Petra", "Smit, Johan", "Vries, Kees de", "Mulder, Anna", "Geachte mevrouw"}
            << QStringList{"Bakkerij Van der Meulen B.V."}
            << QList<qint64>{CardFixture::kJansen, CardFixture::kSmit, kDeVries, kMulder};
        QTest::newRow("marked addresses, the card on one of them")
            << "Markering"
            << "Markering_" << QList<qint64>{CardFixture::kJansen, CardFixture::kSmit} << CardFixture::kSmit
            << QStringList{"Jansen, Petra", "Smit, Johan"} << QStringList{"Bakkerij Van der Meulen B.V."}
            << QList<qint64>{CardFixture::kJansen, CardFixture::kSmit};
        QTest::newRow("a selection column")
            << "Nieuwsbrief"
            << "Nieuwsbrief" << QList<qint64>{CardFixture::kSmit} << CardFixture::kBakkerij
            << QStringList{"Smit, Johan", "Arnhem"} << QStringList{"Jansen, Petra", "Bakkerij Van der Meulen B.V."}
            << QList<qint64>{CardFixture::kSmit};
    }
    void lettersForEachSource() {
        QFETCH(QString, source);
        QFETCH(QString, column);
        QFETCH(QList<qint64>, marked);
        QFETCH(qint64, card);
        QFETCH(QStringList, addressed);
        QFETCH(QStringList, notAddressed);
        QFETCH(QList<qint64>, filedOn);
        addTwoPersons();
        mark(column == "Markering_" ? column + g_sComputerNaam : column, marked);

        frmWord* w = openFromCard(card);
        QVERIFY(w);
        choose(w, "Brief", source);
        CardFixture::click(part<ZirbButton>(w, "cmdWord"));
        CardFixture::click(part<ZirbButton>(w, "cmdWord"));

        const QString first = m_documents + "2024-11-05_101530.docx";
        const QString second = m_documents + "2024-11-05_101530.1.docx";
        QCOMPARE(filesIn(m_documents), (QStringList{"2024-11-05_101530.1.docx", "2024-11-05_101530.docx"}));
        QCOMPARE(DesktopOpenerSeam::opened(), (QStringList{first, second}));
        const QString letters = lettersIn(first);
        for (const QString& text : addressed)
            QVERIFY2(letters.contains(text.toHtmlEscaped()), qPrintable(text));
        for (const QString& text : notAddressed)
            QVERIFY2(!letters.contains(text), qPrintable(text));
        QCOMPARE(shownPrompts(), QStringList());
        QVERIFY(!g_bBezig);
        QVERIFY(part<ZirbButton>(w, "cmdWord")->readEnabled());
        QVERIFY(m_fixture->main()->findChild<QProgressBar*>("Progress")->isHidden());
        if (source == "Markering")
            QCOMPARE(m_fixture->stored(CardFixture::kJansen, "Aanhef").toString(), QString("Geachte mevrouw Jansen"));
        QStringList expected;
        for (const QString& letter : {first, second})
            for (const qint64 address : filedOn)
                expected << QString::number(address) + " Word|" + letter + "|" + (letter == first ? "1" : "2") +
                                "|2024-11-05";
        QCOMPARE(logged(), expected);
        frmAdres* shown = CardFixture::card();
        if (filedOn.contains(card)) {
            QCOMPARE(part<TabStrip>(shown, "tabAdres")->selectedKey(), QString("Documenten"));
            QCOMPARE(part<QTreeWidget>(shown, "lvDocMap")->currentItem()->text(0), QString("Word"));
            QCOMPARE(part<QTreeWidget>(shown, "lvDocMap")->topLevelItemCount(), 1);
            QCOMPARE(part<QTreeWidget>(shown, "lvDocument")->topLevelItemCount(), 2);
        } else {
            QCOMPARE(part<TabStrip>(shown, "tabAdres")->selectedKey(), QString("Adres"));
        }
    }

    // The letter is made for a user whatever his rights, but it writes to the book only what he may write: the
    // salutation lines with the right to edit, the filed copy with the right to add; a user who may not add is told
    // before the letter is made.
    void aLetterWritesOnlyWhatTheUserMay_data() {
        QTest::addColumn<bool>("bewerken");
        QTest::newRow("no rights") << false;
        QTest::newRow("Bewerken only") << true;
    }
    void aLetterWritesOnlyWhatTheUserMay() {
        QFETCH(bool, bewerken);
        Connection& db = m_fixture->db();
        QVERIFY(db.execute("UPDATE tblAdres SET Aanhef='Beste bakker', Tav=NULL WHERE AdresID=?",
                           {CardFixture::kBakkerij}));
        const qint64 folders = db.scalar("SELECT count(*) FROM tblDocumentatieMap").toLong();
        QVERIFY(logInWithRights(db, "Piet", false, bewerken, false));
        frmWord* w = openFromCard(CardFixture::kBakkerij);
        QVERIFY(w);
        choose(w, "Brief", "Huidig adres");
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QString told = answerShownBox("OK", "frmWord_niet_bewaard.png",
                                            [&] { QTest::mouseClick(part<ZirbButton>(w, "cmdWord"), Qt::LeftButton); });
        QCOMPARE(told, QString("De brief wordt gemaakt, maar niet bij het adres bewaard.\r\nU heeft niet het recht om "
                               "gegevens toe te voegen (recht \"Toevoegen\").\r\nEen beheerder van het adresboek kan "
                               "u rechten geven onder Instellingen, op de pagina Gebruikers."));
        QTRY_VERIFY(part<ZirbButton>(w, "cmdWord")->readEnabled());
        const QString letter = m_documents + "2024-11-05_101530.docx";
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{letter});
        QVERIFY(lettersIn(letter).contains("Bakkerij Van der Meulen B.V."));
        QCOMPARE(logged(), QStringList());
        QCOMPARE(db.scalar("SELECT count(*) FROM tblDocumentatieMap").toLong(), folders);
        GetAanhefTav(QString::number(CardFixture::kBakkerij));
        const QString made = g_sAanhef;
        QVERIFY(!made.isEmpty() && made != "Beste bakker");
        QCOMPARE(m_fixture->stored(CardFixture::kBakkerij, "Aanhef").toString(), bewerken ? made : "Beste bakker");
        QCOMPARE(m_fixture->stored(CardFixture::kBakkerij, "Tav").isNull(), !bewerken);
        // The letter carries the line made for it, stored or not.
        QVERIFY2(lettersIn(letter).contains(made.toHtmlEscaped()), qPrintable(lettersIn(letter)));
    }

    // The letter goes into the folder named exactly "Word", made when missing, numbered after that folder's own
    // documents whatever folder the card shows; its path is stored as it is.
    void fileUnderTheWordFolder_data() {
        QTest::addColumn<QStringList>("folders");    // "<name>:<documents>", the last one selected on the card
        QTest::addColumn<QString>("documents");      // the documents folder below the user folder
        QTest::addColumn<QStringList>("afterwards"); // the folders the card lists, in ordinal order
        QTest::addColumn<QString>("number");
        QTest::newRow("no folders") << QStringList() << "Documenten/" << QStringList{"Word"} << "1";
        QTest::newRow("only a folder word")
            << QStringList{"word:2"} << "Documenten/" << QStringList{"Word", "word"} << "1";
        QTest::newRow("Word beside the folder shown")
            << QStringList{"Word:1", "Offertes:3"} << "Documenten/" << QStringList{"Offertes", "Word"} << "2";
        QTest::newRow("a quote in the path")
            << QStringList{"Word:0"} << "Brieven van 't Hart/" << QStringList{"Word"} << "1";
    }
    void fileUnderTheWordFolder() {
        QFETCH(QStringList, folders);
        QFETCH(QString, documents);
        QFETCH(QStringList, afterwards);
        QFETCH(QString, number);
        for (const QString& folder : folders)
            addFolder(CardFixture::kSmit, folder.section(':', 0, 0), folder.section(':', 1).toInt());
        g_clsConfig->Documentpad = g_sUserPad + documents;
        QDir().mkpath(g_clsConfig->Documentpad);

        frmWord* w = openFromCard(CardFixture::kSmit, "Documenten");
        QVERIFY(w);
        frmAdres* card = CardFixture::card();
        if (!folders.isEmpty()) {
            const QString shown = folders.last().section(':', 0, 0);
            QVERIFY(card->showDocumentFolder(shown));
        }
        choose(w, "Brief", "Huidig adres");
        CardFixture::click(part<ZirbButton>(w, "cmdWord"));

        const QString path = g_clsConfig->Documentpad + "2024-11-05_101530.docx";
        QVERIFY(QFile::exists(path));
        QCOMPARE(logged().last(), QString::number(CardFixture::kSmit) + " Word|" + path + "|" + number + "|2024-11-05");
        QStringList shownFolders;
        for (int i = 0; i < part<QTreeWidget>(card, "lvDocMap")->topLevelItemCount(); ++i)
            shownFolders << part<QTreeWidget>(card, "lvDocMap")->topLevelItem(i)->text(0);
        shownFolders.sort();
        QCOMPARE(shownFolders, afterwards);
        QCOMPARE(part<QTreeWidget>(card, "lvDocMap")->currentItem()->text(0), QString("Word"));
        QCOMPARE(part<QTreeWidget>(card, "lvDocument")->topLevelItemCount(), number.toInt());
    }

    // A letter that cannot be written is neither reported as made nor filed.
    void unwritableDocumentsFolder() {
        g_clsConfig->Documentpad = g_sUserPad + "Bezet/";
        QVERIFY(DocxFixture::writeFile(g_sUserPad + "Bezet"));
        frmWord* w = openFromCard(CardFixture::kSmit);
        QVERIFY(w);
        choose(w, "Brief", "Huidig adres");
        CardFixture::click(part<ZirbButton>(w, "cmdWord"));
        QCOMPARE(shownPrompts(), QStringList{g_sMsgWordMislukt});
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList());
        QCOMPARE(logged(), QStringList());
    }

    // On a desktop without a word processor the letter is made and filed all the same; the box, answered in its own
    // loop, says that it was made, could not be opened, and where it is.
    void letterWithoutAWordProcessor() {
        const DesktopWithoutPrograms desktop;
        frmWord* w = openFromCard(CardFixture::kSmit);
        QVERIFY(w);
        choose(w, "Brief", "Huidig adres");
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        BoxAnswer answer({"OK"});
        QTest::mouseClick(part<ZirbButton>(w, "cmdWord"), Qt::LeftButton);
        QTRY_VERIFY(answer.done());
        const QString path = m_documents + "2024-11-05_101530.docx";
        QCOMPARE(answer.answered(), QStringList{"Het document is gemaakt.\r\n" + g_sMsgBestandOpgeslagen + " " + path});
        QVERIFY(QFile::exists(path));
        QCOMPARE(logged(), QStringList{QString::number(CardFixture::kSmit) + " Word|" + path + "|1|2024-11-05"});
        QCOMPARE(part<QTreeWidget>(CardFixture::card(), "lvDocument")->topLevelItemCount(), 1);
        QTRY_VERIFY(part<ZirbButton>(w, "cmdWord")->readEnabled());
    }

    // Letters for the marks made while no card is loaded are filed on the marked addresses all the same.
    void marksWithoutCard() {
        mark("Markering_" + g_sComputerNaam, {CardFixture::kJansen});
        auto* w = qobject_cast<frmWord*>(Forms::load(QStringLiteral("frmWord")));
        choose(w, "Brief", "Markering");
        CardFixture::click(part<ZirbButton>(w, "cmdWord"));
        QCOMPARE(filesIn(m_documents), QStringList{"2024-11-05_101530.docx"});
        QCOMPARE(logged(), QStringList{QString::number(CardFixture::kJansen) + " Word|" + m_documents +
                                       "2024-11-05_101530.docx|1|2024-11-05"});
    }

    // Nothing is made without a template, for a template whose file is gone, or for the current address while no
    // card shows a stored one. Without a template (a new book has none) the user learns where one comes from.
    void nothingToMake_data() {
        QTest::addColumn<bool>("card");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("toldWhereTemplatesAre");
        QTest::newRow("no template chosen") << true << ""
                                            << "Huidig adres" << true;
        QTest::newRow("template removed") << true << "Verdwenen"
                                          << "Huidig adres" << true;
        QTest::newRow("no source chosen") << true << "Brief"
                                          << "" << false;
        QTest::newRow("current address without a card") << false << "Brief"
                                                        << "Huidig adres" << false;
        // A user who may not add templates is sent to someone who may, not to the button that refuses him.
        QTest::newRow("no template chosen, no right to add") << true << ""
                                                             << "Huidig adres" << true;
    }
    void nothingToMake() {
        QFETCH(bool, card);
        QFETCH(QString, templateName);
        QFETCH(QString, source);
        QFETCH(bool, toldWhereTemplatesAre);
        frmWord* w = nullptr;
        if (card) {
            w = openFromCard(CardFixture::kSmit);
        } else {
            w = qobject_cast<frmWord*>(Forms::load(QStringLiteral("frmWord")));
        }
        const bool mayAdd = !QByteArray(QTest::currentDataTag()).endsWith("no right to add");
        if (!mayAdd)
            QVERIFY(logInWithRights(m_fixture->db(), "Piet", false, true, false));
        QVERIFY(w);
        choose(w, templateName, source);
        const QString told = (mayAdd ? g_sMsgGeenSjabloon : g_sMsgGeenSjabloonGebruiker) + "\r\n" + m_templates;
        if (templateName.isEmpty()) {
            // The box as the user sees it, answered from its own loop.
            QCOMPARE(answerShownBox("OK", "frmWord_geen_sjabloon.png",
                                    [w] { CardFixture::click(part<ZirbButton>(w, "cmdWord")); }),
                     told);
        } else {
            CardFixture::click(part<ZirbButton>(w, "cmdWord"));
            QCOMPARE(shownPrompts(), toldWhereTemplatesAre ? QStringList{told} : QStringList());
        }
        QCOMPARE(filesIn(m_documents), QStringList());
        QCOMPARE(filesIn(g_sTempPad).filter(".docx"), QStringList());
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList());
        QVERIFY(!g_bBezig);
        QVERIFY(part<ZirbButton>(w, "cmdWord")->readEnabled());
        QCOMPARE(m_fixture->stored(CardFixture::kSmit, "Aanhef").toString(), QString());
    }

    // With the selection window loaded its result is the source: the source choice hides, the letters go to a
    // fresh Mailing document in the temporary folder, and closing shows the selection window again.
    void selectionWindowIsTheSource() {
        auto* selection = qobject_cast<frmSelectie*>(Forms::load(QStringLiteral("frmSelectie")));
        QVERIFY(selection);
        selection->show();
        addCriterion(selection, "tblAdres.Plaats", "Arnhem");
        const BoundQuery result = selection->resultQuery();
        QVERIFY(!result.sql.isEmpty());
        QVERIFY(QFile(g_sTempPad + "Mailing.1.docx").open(QIODevice::WriteOnly));

        auto* w = qobject_cast<frmWord*>(Forms::load(QStringLiteral("frmWord")));
        QVERIFY(part<ZirbDrop>(w, "cmbBron")->isHidden());
        QVERIFY(part<QLabel>(w, "lblWatAfdrukken")->isHidden());
        QVERIFY(w->resultQuery() == result);
        choose(w, "Brief", QString());
        CardFixture::click(part<ZirbButton>(w, "cmdWord"));

        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{g_sTempPad + "Mailing.2.docx"});
        QVERIFY(lettersIn(g_sTempPad + "Mailing.2.docx").contains("Smit, Johan"));
        QCOMPARE(filesIn(m_documents), QStringList());
        QCOMPARE(logged(), QStringList());
        QCOMPARE(shownPrompts(), QStringList());

        selection->hide();
        QVERIFY(Forms::unload(w));
        QVERIFY(selection->isVisible());
    }

    // The selection's result for a place with a quote, as its builder makes it: the letters go to that place's
    // address, not to the one whose place differs by the quote alone.
    void selectionOfAPlaceWithAQuote() {
        Connection& db = m_fixture->db();
        QVERIFY(
            db.execute("UPDATE tblAdres SET Plaats = ? WHERE AdresID = ?", {"'s-Hertogenbosch", CardFixture::kSmit}));
        QVERIFY(
            db.execute("UPDATE tblAdres SET Plaats = ? WHERE AdresID = ?", {"s-Hertogenbosch", CardFixture::kJansen}));
        auto* selection = qobject_cast<frmSelectie*>(Forms::load(QStringLiteral("frmSelectie")));
        QVERIFY(selection);
        selection->show();
        addCriterion(selection, "tblAdres.Plaats", "'s-Hertogenbosch");

        auto* w = qobject_cast<frmWord*>(Forms::load(QStringLiteral("frmWord")));
        choose(w, "Brief", QString());
        CardFixture::click(part<ZirbButton>(w, "cmdWord"));

        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{g_sTempPad + "Mailing.1.docx"});
        const QString letters = lettersIn(g_sTempPad + "Mailing.1.docx");
        QVERIFY(letters.contains("Smit, Johan"));
        QVERIFY(letters.contains("&apos;s-Hertogenbosch") || letters.contains("'s-Hertogenbosch"));
        QVERIFY(!letters.contains("Jansen, Petra"));
        QCOMPARE(shownPrompts(), QStringList());
    }

    // While the merge runs, Esc asks whether to cancel and the window refuses to close; No lets the letter come,
    // Yes stops it with the failure message and no document.
    void escWhileBusy_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("made");
        QTest::newRow("No") << int(Vb::No) << true;
        QTest::newRow("Yes") << int(Vb::Yes) << false;
    }
    void escWhileBusy() {
        QFETCH(int, answer);
        QFETCH(bool, made);
        mark("Markering_" + g_sComputerNaam, {CardFixture::kJansen, CardFixture::kSmit, CardFixture::kBakkerij});
        frmWord* w = openFromCard(CardFixture::kJansen);
        QVERIFY(w);
        w->show();
        choose(w, "Brief", "Markering");
        bool busy = false;
        bool buttonEnabled = true;
        bool closed = true;
        w->watchMergeRows([&](qint64 k, qint64) {
            if (k != 1)
                return;
            AskWindowThread([&] {
                busy = g_bBezig;
                buttonEnabled = part<ZirbButton>(w, "cmdWord")->readEnabled();
                MessageBoxSeam::scriptAnswer(answer);
                QTest::keyClick(w, Qt::Key_Escape);
                closed = Forms::unload(w);
            });
        });
        CardFixture::click(part<ZirbButton>(w, "cmdWord"));

        QVERIFY(busy);
        QVERIFY(!buttonEnabled);
        QVERIFY(!closed);
        QCOMPARE(Forms::find(QStringLiteral("frmWord")), w);
        QStringList expected{g_sMsgAnnuleren};
        if (!made)
            expected << g_sMsgWordMislukt.text();
        QCOMPARE(shownPrompts(), expected);
        QCOMPARE(MessageBoxSeam::shown().first().buttons, Vb::YesNo | Vb::Question);
        QCOMPARE(MessageBoxSeam::shown().first().title, g_sMelding);
        QCOMPARE(filesIn(m_documents).size(), made ? 1 : 0);
        QCOMPARE(DesktopOpenerSeam::opened().size(), made ? 1 : 0);
        // Filed on each of the three marked addresses.
        QCOMPARE(logged().size(), made ? 3 : 0);
        QVERIFY(!g_bBezig);
        QVERIFY(part<ZirbButton>(w, "cmdWord")->readEnabled());
        // Idle again: the window closes.
        QVERIFY(Forms::unload(w));
    }
};

QUORVEL_TEST_MAIN(TestFrmWord)
#include "tst_frmword.moc"
