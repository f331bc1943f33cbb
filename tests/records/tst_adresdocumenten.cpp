/*
 * Drives the address card's Documenten tab with Qt Test, against a fixture that opens a real
 * database and main window. Dialogs, message boxes and the desktop opener are replaced by seams
 * that record what was shown and answer from a script. Each test seeds folders and documents with
 * the CardRows helpers and opens the card on an address. It then acts through widgets looked up by
 * name, or by emitting Click, and compares the lists, the recorded prompts and the row counts in
 * tblDocumentatieMap and tblDocumenten. Answers must be scripted before the click that asks for
 * them, and init and cleanup rebuild the fixture and clear the seams around every test function
 * and data row.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/ListHelpers.h"
#include "framework/RightRefusal.h"
#include "framework/WindowHelpers.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/Clock.h"
#include "records/StoredDocument.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "shared/BoxRoads.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#endif

using CardParts::part;

namespace {

using CardRows::addDocument;
using CardRows::addFolder;
using CardRows::count;

// Reads one column of every top-level row in display order, so a comparison checks the order the
// card sorted the rows in as well as their text; child rows are not read.
QStringList texts(const QTreeWidget* list, int column = 0) {
    QStringList shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        shown << list->topLevelItem(i)->text(column);
    return shown;
}

// Matches column 0 exactly among top-level items and takes the first hit, so with duplicate texts
// the earlier row wins; returns nullptr when nothing matches.
QTreeWidgetItem* itemOf(const QTreeWidget* list, const QString& text) {
    const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Gives the current item's text only when that item is also selected, so a current but unselected
// row counts as no selection and yields an empty string.
QString selectedText(const QTreeWidget* list) {
    const QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->text(0) : QString();
}

// Clicks the centre of the item's rectangle on the viewport rather than setting the current item
// in code, so the list's own mouse handling and the card's click handlers run as they do for a
// user.
void clickItem(QTreeWidget* list, QTreeWidgetItem* item) {
    const QRect place = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

// A double click comes after a first click on the same item, and ends when the button is let go.
void doubleClickItem(QTreeWidget* list, QTreeWidgetItem* item) {
    clickItem(list, item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

// The input boxes shown since the last clear.
QList<DialogSeam::Shown> inputBoxes() {
    QList<DialogSeam::Shown> boxes;
    // Filters the seam's record by kind, so other kinds of dialog the seam records do not count in
    // the tests' box counts.
    for (const DialogSeam::Shown& shown : DialogSeam::shown())
        if (shown.kind == "input")
            boxes << shown;
    return boxes;
}

// An empty path scripts a cancelled dialog with no files; any other path scripts an accepted
// dialog returning that one file, which need not exist on disk.
void scriptChosenFile(const QString& path) {
    DialogSeam::FileAnswer answer;
    answer.accepted = !path.isEmpty();
    if (answer.accepted)
        answer.files = {path};
    DialogSeam::scriptFiles(answer);
}

// Returns false when the file cannot be opened or fewer bytes are written than given, so the
// callers' QVERIFY fails during setup instead of in a later assertion. WriteOnly truncates, so a
// file left by an earlier data row is overwritten.
bool writeFile(const QString& path, const QByteArray& content, bool executable = false) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    // With executable set, the owner and user execute bits are added after closing, on top of the
    // permissions the file got when it was created.
    return !executable || file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}
} // namespace

// The tab "Documenten" on the real card over a real address book: folders and their documents made, renamed,
// numbered, listed, opened and deleted as the user and the word-processor link do, within the user's rights.
class TestAdresDocumenten : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    // Holds the files the tests choose or open; it lives as long as the test object, so files
    // written by one data row are still there for the next.
    QTemporaryDir m_files;

    // Valid only between init and cleanup, as the fixture is made in one and released in the
    // other.
    Connection& db() { return m_fixture->db(); }
    // Opens the card on the given address with the Documenten tab shown; callers check the result
    // with QVERIFY before using it.
    frmAdres* openOn(qint64 key) { return m_fixture->openOn(key, "Documenten"); }

private slots:
    // Runs before every test function and every data row. The seams are cleared after the fixture
    // opens, so nothing recorded while opening is counted by a test.
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        m_fixture->open();
        DialogSeam::clear();
        DesktopOpenerSeam::clear();
    }
    void cleanup() {
        // Reset first, so a time fixed by a test that failed halfway does not leak into the next
        // test.
        Clock::reset();
        m_fixture.reset();
        DialogSeam::clear();
    }

    // A first folder made with the button: the input box's prompt, caption and empty start folder,
    // and the new folder listed, stored under this address and selected, with an empty
    // three-column document list.
    void aNewFolderOfAnAddressWithoutFolders() {
        frmAdres* card = openOn(kJansen);
        QVERIFY(card);
        QCOMPARE(part<QTreeWidget>(card, "lvDocMap")->topLevelItemCount(), 0);
        // The document list has its own headers also while no folder is there to list.
        const QTreeWidgetItem* headers = part<QTreeWidget>(card, "lvDocument")->headerItem();
        QCOMPARE(QStringList({headers->text(0), headers->text(1), headers->text(2)}),
                 QStringList({"Documentnummer", "Document", "Datum"}));
        // Scripted before the click, because the handler asks for the name while the click is
        // handled.
        DialogSeam::scriptInput("Offertes 2025");
        CardFixture::click(part<ZirbButton>(card, "cmdNewMap"));
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocMap")), QStringList{"Offertes 2025"});
        // A folder shows the menu's folder picture, not its help picture.
        const QImage shown = part<QTreeWidget>(card, "lvDocMap")->topLevelItem(0)->icon(0).pixmap(16).toImage();
        QCOMPARE(shown, MenuImageList()->ListImage(0).pixmap(16).toImage());
        // Comparing against the help picture as well makes the test fail if both pictures turn out
        // to be the same image.
        QVERIFY(shown != MenuImageList()->ListImage(30).pixmap(16).toImage());
        QCOMPARE(selectedText(part<QTreeWidget>(card, "lvDocMap")), QString("Offertes 2025"));
        QCOMPARE(part<QTreeWidget>(card, "lvDocument")->topLevelItemCount(), 0);
        QCOMPARE(part<QTreeWidget>(card, "lvDocument")->columnCount(), 3);
        const QList<DialogSeam::Shown> boxes = inputBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, QString("Vul naam van map in:"));
        QCOMPARE(boxes[0].caption, g_sMelding);
        QCOMPARE(boxes[0].startFolder, QString());
        // Checks the folder is stored under kJansen, the address the card was opened on.
        QCOMPARE(count(db(), "tblDocumentatieMap", "AdresID=? AND Onderwerp='Offertes 2025'", {kJansen}), 1);
        // No message box was shown along the way.
        QCOMPARE(shownPrompts(), QStringList());
    }

    // Each row runs folderNamesFromTheInputBox once. rename chooses a double click on the existing
    // folder over the new-folder button, typed is the scripted answer, and folders is the list
    // expected afterwards in display order. The apostrophe rows check that a name with a quote is
    // stored and listed as typed. An empty answer stands for both Cancel and an empty entry, and
    // must leave only "Oud".
    void folderNamesFromTheInputBox_data() {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("folders");
        QTest::newRow("new, apostrophe") << false << "Brieven 't Hoogeveld"
                                         << QStringList{"Brieven 't Hoogeveld", "Oud"};
        QTest::newRow("new, cancelled or empty") << false << "" << QStringList{"Oud"};
        QTest::newRow("rename, apostrophe") << true << "Contract's 2024" << QStringList{"Contract's 2024"};
        QTest::newRow("rename, cancelled or empty") << true << "" << QStringList{"Oud"};
    }
    void folderNamesFromTheInputBox() {
        QFETCH(bool, rename);
        QFETCH(QString, typed);
        QFETCH(QStringList, folders);
        // Seeded before the card opens, so the card lists it from the start.
        QVERIFY(addFolder(db(), kBakkerij, "Oud"));
        frmAdres* card = openOn(kBakkerij);
        QVERIFY(card);
        DialogSeam::scriptInput(typed);
        if (rename) {
            QTreeWidgetItem* old = itemOf(part<QTreeWidget>(card, "lvDocMap"), "Oud");
            QVERIFY(old);
            doubleClickItem(part<QTreeWidget>(card, "lvDocMap"), old);
        } else {
            CardFixture::click(part<ZirbButton>(card, "cmdNewMap"));
        }
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocMap")), folders);
        QStringList stored;
        // Each expected name must be stored exactly once for this address. A name that is not is
        // replaced by a marker, so the comparison shows which one failed.
        for (const QString& folder : folders)
            stored << (count(db(), "tblDocumentatieMap", "AdresID=? AND Onderwerp=?", {kBakkerij, folder}) == 1
                           ? folder
                           : QString("<missing>"));
        QCOMPARE(stored, folders);
        // Together with the check above, the whole-table count rules out extra rows, such as the
        // old name kept beside the new one after a rename.
        QCOMPARE(count(db(), "tblDocumentatieMap", "1=1"), folders.size());
        // Renaming offers an empty box, not the current name.
        const QList<DialogSeam::Shown> boxes = inputBoxes();
        QCOMPARE(boxes.size(), 1);
        // The box's prompt is the new-folder button's tag, for renaming as well as for a new
        // folder.
        QCOMPARE(boxes[0].prompt, part<ZirbButton>(card, "cmdNewMap")->tag());
        QCOMPARE(boxes[0].startFolder, QString());
        QCOMPARE(shownPrompts(), QStringList());
    }

    // Numbers come from the folder: never one a deleted document had, the highest included, and none that another
    // workstation gave meanwhile, whatever the list shows.
    void documentNumbersAndDates() {
        // Seeds numbers 1 and 2, then fixes today at 14-03-2025 so documents added through the
        // card get that date.
        const qint64 folder = addFolder(db(), kBakkerij, "Offertes");
        QVERIFY(addDocument(db(), folder, "/srv/kantoor/offertes/brood-2025.odt", 1));
        QVERIFY(addDocument(db(), folder, "/srv/kantoor/offertes/kerstpakketten.pdf", 2));
        Clock::set(QDateTime(QDate(2025, 3, 14), QTime(10, 30)));
        frmAdres* card = openOn(kBakkerij);
        QVERIFY(card);
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocument")), QStringList({"1", "2"}));
        // The two seeded documents show the date the seeding helper stored, in day-month-year
        // form.
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocument"), 2), QStringList({"15-01-2025", "15-01-2025"}));

        clickItem(part<QTreeWidget>(card, "lvDocument"), itemOf(part<QTreeWidget>(card, "lvDocument"), "1"));
        // Yes is scripted before the delete, so the confirmation is answered inside the click.
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        CardFixture::click(part<ZirbButton>(card, "cmdDeleteDocument"));
        const QList<MessageBoxSeam::Shown> boxes = MessageBoxSeam::shown();
        QCOMPARE(boxes.size(), 1);
        // The confirmation names number, full stored path and date, and says the file on disk
        // stays.
        QCOMPARE(boxes[0].prompt,
                 QString("Document verwijderen?\n\n1  /srv/kantoor/offertes/brood-2025.odt  15-01-2025\n"
                         "Het bestand zelf blijft bewaard."));
        // With YesNo, DefaultButton2 makes No the default, so Enter alone does not delete.
        QCOMPARE(boxes[0].buttons, int(Vb::YesNo | Vb::Question | Vb::DefaultButton2));
        QCOMPARE(boxes[0].title, g_sMelding);
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocument")), QStringList({"2"}));

        // Another workstation files one in the same folder meanwhile; the card still lists one document.
        Connection other;
        QVERIFY(other.open(db().path()));
        QCOMPARE(AddressDocuments(other)
                     .addDocument(DocumentFolderKey{folder}, "/srv/kantoor/offertes/taarten.pdf", QDate(2025, 3, 14))
                     .value,
                 AddressDocuments::Written::Yes);
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocument")), QStringList({"2"}));

        const QString chosen = m_files.filePath("Prijslijst voorjaar.pdf");
        QVERIFY(writeFile(chosen, "%PDF-1.4\n"));
        scriptChosenFile(chosen);
        // The card asks for one existing file with the caption checked below, then files it in the
        // selected folder.
        CardFixture::click(part<ZirbButton>(card, "cmdNewDocument"));
        const QList<DialogSeam::FileRequest> requests = DialogSeam::fileRequests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].caption, QString("Kies document"));
        QVERIFY(requests[0].mustExist);
        QVERIFY(!requests[0].multiSelect);
        // The other connection took 3, so the new file gets 4. Had the number been taken from the
        // one-row list, it would have been 3 again. The card reloads after adding, so 3 from the
        // other workstation now shows too.
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocument")), QStringList({"2", "3", "4"}));
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocument"), 2),
                 QStringList({"15-01-2025", "14-03-2025", "14-03-2025"}));
        // Concatenating an empty string makes the database return the stored value as text, so the
        // check is on the stored date string rather than on how the driver converts dates.
        QCOMPARE(db().scalar("SELECT Documentdatum || '' FROM tblDocumenten WHERE Documentnaam=?", {chosen}).toString(),
                 QString("2025-03-14"));
        QCOMPARE(count(db(), "tblDocumenten", "DocumentatiemapID=?", {folder}), 3);

        // The highest deleted: its number is not given again.
        clickItem(part<QTreeWidget>(card, "lvDocument"), itemOf(part<QTreeWidget>(card, "lvDocument"), "4"));
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        CardFixture::click(part<ZirbButton>(card, "cmdDeleteDocument"));
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocument")), QStringList({"2", "3"}));
        scriptChosenFile(chosen);
        CardFixture::click(part<ZirbButton>(card, "cmdNewDocument"));
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocument")), QStringList({"2", "3", "5"}));
        // Reset here, so the cancelled dialog below runs without a fixed date.
        Clock::reset();

        // A dialog left with Cancel files nothing.
        scriptChosenFile(QString());
        CardFixture::click(part<ZirbButton>(card, "cmdNewDocument"));
        // Three rows remain in the whole table: numbers 2, 3 and 5, after 1 and 4 were deleted.
        QCOMPARE(count(db(), "tblDocumenten", "1=1"), 3);
    }

    // Eleven numbered documents: the number column sorts as text, so 10 and 11 come between 1 and
    // 2.
    void tenOrMoreSortAsText() {
        const qint64 folder = addFolder(db(), kBakkerij, "Facturen");
        for (int n = 1; n <= 11; ++n)
            QVERIFY(addDocument(db(), folder, QString("/srv/kantoor/facturen/factuur-%1.pdf").arg(n), n));
        frmAdres* card = openOn(kBakkerij);
        QVERIFY(card);
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocument")).mid(0, 4), QStringList({"1", "10", "11", "2"}));
        // The columns are made once per card: a width the user set stays through the next loads.
        part<QTreeWidget>(card, "lvDocument")->setColumnWidth(1, 300);
        // Reloads the card directly, as it reloads itself.
        card->reloadDocumentFolders();
        QCOMPARE(part<QTreeWidget>(card, "lvDocument")->columnWidth(1), 300);
        // The reload lists all eleven once, not twice.
        QCOMPARE(part<QTreeWidget>(card, "lvDocument")->topLevelItemCount(), 11);
    }

    // With no current or selected folder, the new-document button shows no dialog and no message
    // and files nothing, even with a file answer scripted.
    void addingWithoutASelectedFolderDoesNothing() {
        const qint64 folder = addFolder(db(), kBakkerij, "Offertes");
        frmAdres* card = openOn(kBakkerij);
        QVERIFY(card);
        // Both are cleared, so neither a current item nor a selection is left for the handler to
        // use.
        part<QTreeWidget>(card, "lvDocMap")->setCurrentItem(nullptr);
        part<QTreeWidget>(card, "lvDocMap")->clearSelection();
        scriptChosenFile(m_files.filePath("ongebruikt.pdf"));
        CardFixture::click(part<ZirbButton>(card, "cmdNewDocument"));
        QCOMPARE(DialogSeam::shown().size(), 0);
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(count(db(), "tblDocumenten", "DocumentatiemapID=?", {folder}), 0);
    }

    void deletingAFolderTakesItsDocuments_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(Vb::Yes);
        QTest::newRow("No") << int(Vb::No);
    }
    // Two folders with three documents each. Yes removes the chosen folder with its three
    // documents and leaves the other's three; No keeps everything. The same prompt is shown either
    // way.
    void deletingAFolderTakesItsDocuments() {
        QFETCH(int, answer);
        const qint64 offertes = addFolder(db(), kBakkerij, "Offertes");
        const qint64 contracten = addFolder(db(), kBakkerij, "Contracten");
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(addDocument(db(), offertes, QString("/srv/kantoor/offerte-%1.odt").arg(n), n));
            QVERIFY(addDocument(db(), contracten, QString("/srv/kantoor/contract-%1.pdf").arg(n), n));
        }
        frmAdres* card = openOn(kBakkerij);
        QVERIFY(card);
        clickItem(part<QTreeWidget>(card, "lvDocMap"), itemOf(part<QTreeWidget>(card, "lvDocMap"), "Offertes"));
        MessageBoxSeam::scriptAnswer(answer);
        CardFixture::click(part<ZirbButton>(card, "cmdDeleteMap"));
        QCOMPARE(shownPrompts(),
                 QStringList{"Map en onderliggende documenten verwijderen?\n\nOffertes\nDe bestanden zelf "
                             "blijven bewaard."});
        const bool deleted = answer == Vb::Yes;
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocMap")),
                 deleted ? QStringList{"Contracten"} : QStringList({"Contracten", "Offertes"}));
        QCOMPARE(count(db(), "tblDocumenten", "DocumentatiemapID=?", {offertes}), deleted ? 0 : 3);
        QCOMPARE(count(db(), "tblDocumentatieMap", "DocumentatiemapID=?", {offertes}), deleted ? 0 : 1);
        QCOMPARE(count(db(), "tblDocumenten", "DocumentatiemapID=?", {contracten}), 3);
    }

    // The word-processor link reaches the tab by name alone: it finds or makes the folder "Word", selects it
    // from code (the list still shows the documents it showed) and files its letter there.
    void theWordProcessorLinksSteps() {
        const qint64 offertes = addFolder(db(), kBakkerij, "Offertes");
        for (int n = 1; n <= 3; ++n)
            QVERIFY(addDocument(db(), offertes, QString("/srv/kantoor/offerte-%1.odt").arg(n), n));
        // Opens the card from the main list's row rather than through openOn, and selects the tab
        // by name through the meta-object system, as the link does. invokeMethod returns false if
        // the tab strip has no invokable selectKey.
        QVERIFY(m_fixture->openRow(kBakkerij));
        QWidget* card = Forms::find("frmAdres");
        QVERIFY(card);
        QVERIFY(QMetaObject::invokeMethod(card->findChild<TabStrip*>("tabAdres"), "selectKey",
                                          Q_ARG(QString, "Documenten")));
        auto* folders = card->findChild<QTreeWidget*>("lvDocMap");
        auto* documents = card->findChild<QTreeWidget*>("lvDocument");
        QVERIFY(folders && documents);
        const auto findWord = [folders]() -> QTreeWidgetItem* {
            for (int i = 0; i < folders->topLevelItemCount(); ++i)
                if (folders->topLevelItem(i)->text(0) == "Word")
                    return folders->topLevelItem(i);
            return nullptr;
        };
        // The address has no "Word" folder yet, so the folder is made below.
        QVERIFY(!findWord());
        AddressCardWindow* handover = Forms::handover<AddressCardWindow>(card);
        const clsNavigation* nav = handover->navigator();
        QVERIFY(nav);
        // The key the link files under comes from the card's navigator and must be the shown
        // address.
        const qint64 key = nav->currentKey<qint64>();
        QCOMPARE(key, qint64(kBakkerij));
        // The folder is inserted with the key built into the SQL text, and the card's folders are
        // reloaded so it appears.
        QVERIFY(db().execute("INSERT INTO tblDocumentatieMap(Onderwerp,AdresID)VALUES('Word'," + QString::number(key) +
                             ")"));
        handover->reloadDocumentFolders();
        QTreeWidgetItem* word = findWord();
        QVERIFY(word);
        // Selected from code: the document list still shows the three Offertes documents, as the
        // count checks.
        folders->setCurrentItem(word);
        QCOMPARE(documents->topLevelItemCount(), 3);
        // The folder key is read as text from the item's tag role. The new number is the shown row
        // count plus one: 3 + 1 = 4, counted from the Offertes list still on screen.
        const QString folder = folders->currentItem()->data(0, ListItemTagRole).toString();
        QVERIFY(db().execute("INSERT INTO tblDocumenten(DocumentatiemapID,Documentnaam,Documentnummer,Documentdatum)"
                             "VALUES(?,?,?,?)",
                             {folder.toLongLong(), "2025-03-14_103000", qint64(documents->topLevelItemCount() + 1),
                              "2025-03-14 00:00:00"}));
        // Listing by the folder's key then shows only the new document, with its bare stored name
        // whole.
        handover->listDocuments(DocumentFolderKey{folder.toLongLong()});
        QCOMPARE(texts(documents), QStringList{"4"});
        QCOMPARE(texts(documents, 1), QStringList{"2025-03-14_103000"});
        QCOMPARE(texts(folders), QStringList({"Offertes", "Word"}));
    }

    // Each refusal names what was not done and the right by its name on the users page.
    void rights_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QList<bool>>("enabled"); // new folder, delete folder, new document, delete document
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QString>("rightName");
        // Without bNew both new buttons are disabled and both adds refuse. Without bEdit all four
        // buttons stay enabled and only renaming by double click refuses. Without bDelete both
        // delete buttons are disabled and both deletes refuse.
        QTest::newRow("add") << "bNew" << QList<bool>{false, true, false, true}
                             << QStringList{"Er is geen map toegevoegd.", "Er is geen document toegevoegd."}
                             << "Toevoegen";
        QTest::newRow("edit") << "bEdit" << QList<bool>{true, true, true, true}
                              << QStringList{"De map is niet hernoemd."} << "Bewerken";
        QTest::newRow("delete") << "bDelete" << QList<bool>{true, false, true, false}
                                << QStringList{"Het document is niet verwijderd.", "De map is niet verwijderd."}
                                << "Verwijderen";
    }
    void rights() {
        QFETCH(QString, missing);
        QFETCH(QList<bool>, enabled);
        QFETCH(QStringList, refused);
        QFETCH(QString, rightName);
        const qint64 folder = addFolder(db(), kBakkerij, "Offertes");
        QVERIFY(addDocument(db(), folder, "/srv/kantoor/offerte-1.odt", 1));
        // A pointer to the member picks the right from the row's name; the same pointer builds the
        // expected refusal text below.
        bool clsUser::*right = missing == "bNew"    ? &clsUser::bNew
                               : missing == "bEdit" ? &clsUser::bEdit
                                                    : &clsUser::bDelete;
        // Cleared before the card opens, so the buttons' enabled state is read from it.
        g_clsUser->*right = false;
        frmAdres* card = openOn(kBakkerij);
        QVERIFY(card);
        const QList<bool> shown{part<ZirbButton>(card, "cmdNewMap")->readEnabled(),
                                part<ZirbButton>(card, "cmdDeleteMap")->readEnabled(),
                                part<ZirbButton>(card, "cmdNewDocument")->readEnabled(),
                                part<ZirbButton>(card, "cmdDeleteDocument")->readEnabled()};
        QCOMPARE(shown, enabled);
        // Opening a document needs none of these three rights.
        QVERIFY(part<ZirbButton>(card, "cmdOpenDocument")->readEnabled());

        // The handlers ask again: each one the user lacks the right for refuses and writes nothing.
        clickItem(part<QTreeWidget>(card, "lvDocument"), part<QTreeWidget>(card, "lvDocument")->topLevelItem(0));
        // Every answer a handler could ask for is scripted, so a handler that got past its check
        // would file or delete something, and the counts at the end would catch it.
        DialogSeam::scriptInput("Nieuwe map");
        scriptChosenFile(m_files.filePath("brief.odt"));
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        if (missing == "bNew") {
            // Emitted directly because disabled buttons ignore the mouse; the order matches the
            // order of the expected refusals.
            emit part<ZirbButton>(card, "cmdNewMap")->Click();
            emit part<ZirbButton>(card, "cmdNewDocument")->Click();
        } else if (missing == "bEdit") {
            QTreeWidget* folders = part<QTreeWidget>(card, "lvDocMap");
            doubleClickItem(folders, folders->topLevelItem(0));
        } else {
            // Document before folder, in the order the refused list expects.
            emit part<ZirbButton>(card, "cmdDeleteDocument")->Click();
            emit part<ZirbButton>(card, "cmdDeleteMap")->Click();
        }
        QStringList expected;
        for (const QString& notDone : refused)
            expected << RightRefusal::text({right}, notDone);
        QCOMPARE(shownPrompts(), expected);
        for (const QString& prompt : shownPrompts())
            QVERIFY2(prompt.contains("(recht \"" + rightName + "\")"), qPrintable(prompt));
        // No input box or file dialog was shown, and the one folder and one document are
        // unchanged.
        QCOMPARE(DialogSeam::shown().size(), 0);
        QCOMPARE(count(db(), "tblDocumentatieMap", "Onderwerp='Offertes'"), 1);
        QCOMPARE(count(db(), "tblDocumentatieMap", "1=1"), 1);
        QCOMPARE(count(db(), "tblDocumenten", "1=1"), 1);
    }

    // A double click on a folder without "Bewerken" says in a box, answered as a user does, that the folder was not
    // renamed and which right that needs; no name is asked and the folder keeps its name.
    void renamingAFolderWithoutTheRightSaysWhy_data() { BoxRoad::addRows(); }
    void renamingAFolderWithoutTheRightSaysWhy() {
        QFETCH(QString, road);
        addFolder(db(), kBakkerij, "Offertes");
        g_clsUser->bEdit = false;
        g_clsUser->bNew = false;
        frmAdres* card = openOn(kBakkerij);
        QVERIFY(card);
        QTreeWidget* folders = part<QTreeWidget>(card, "lvDocMap");
        {
            // Only the Return road saves a picture of the refusal box; the other roads pass no
            // file name.
            BoxRoad answer(road, road == "Return" ? "frmAdres_map_hernoemen_geweigerd.png" : QString());
            doubleClickItem(folders, folders->topLevelItem(0));
            // Polls until the answerer reports the box answered, since the box is open while the
            // double click is handled.
            QTRY_VERIFY(answer.settled());
            QCOMPARE(answer.answered(),
                     QStringList{"De map is niet hernoemd.\r\nU heeft niet het recht om gegevens te wijzigen (recht "
                                 "\"Bewerken\").\r\nEen beheerder van het adresboek kan u rechten geven onder "
                                 "Instellingen, op de pagina Gebruikers."});
        }
        // No name was asked, the folder keeps its name, and the card stays open whatever way the
        // box was answered.
        QCOMPARE(inputBoxes().size(), 0);
        QCOMPARE(count(db(), "tblDocumentatieMap", "Onderwerp='Offertes'"), 1);
        QVERIFY(card->isVisible());
    }

    // The folders are those of the address the card shows, whatever row the main list stands on, and a new folder
    // is filed under it.
    void foldersFollowTheCardNotTheMainList() {
        QVERIFY(addFolder(db(), kBakkerij, "Offertes"));
        QVERIFY(addFolder(db(), kJansen, "Privé"));
        frmAdres* card = openOn(kBakkerij);
        QVERIFY(card);
        mdiMain* main = m_fixture->main();
        // Moves the main list to kJansen while the card still shows kBakkerij.
        QVERIFY(MainControls::AdresZirbFlexPager(main)->FindRecord(QString::number(kJansen)));
        // Stopping the row-change timer keeps any delayed reaction to the move from running later
        // in the test.
        MainControls::TimerRowChange(main)->stop();
        // Reloaded after the move, the card still lists only kBakkerij's folder.
        card->reloadDocumentFolders();
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocMap")), QStringList{"Offertes"});
        DialogSeam::scriptInput("Contracten");
        CardFixture::click(part<ZirbButton>(card, "cmdNewMap"));
        QCOMPARE(count(db(), "tblDocumentatieMap", "AdresID=? AND Onderwerp='Contracten'", {kBakkerij}), 1);
        QCOMPARE(texts(part<QTreeWidget>(card, "lvDocMap")), QStringList({"Contracten", "Offertes"}));
    }

    // Without a stored address there is nothing to list and nothing to file a folder under.
    void noStoredAddress() {
        QVERIFY(addFolder(db(), kBakkerij, "Offertes"));
        frmAdres* card = openOn(kBakkerij);
        QVERIFY(card);
        // Starts a new record from the main window; QTRY_VERIFY waits until the card's navigator
        // is on it.
        QTest::mouseClick(MainControls::cmdNew(m_fixture->main()), Qt::LeftButton);
        QTRY_VERIFY(card->navigator()->isNewRecord());
        card->reloadDocumentFolders();
        QCOMPARE(part<QTreeWidget>(card, "lvDocMap")->topLevelItemCount(), 0);
        QCOMPARE(part<QTreeWidget>(card, "lvDocument")->topLevelItemCount(), 0);
        DialogSeam::scriptInput("Losse map");
        // Emitted directly. The count stays at the one seeded folder and no message is shown, so
        // nothing was filed and nothing was said.
        emit part<ZirbButton>(card, "cmdNewMap")->Click();
        QCOMPARE(count(db(), "tblDocumentatieMap", "1=1"), 1);
        QCOMPARE(shownPrompts(), QStringList());
    }

    // Names up to 38 characters show whole. A longer one keeps its last 35 characters behind
    // "...": the 39-character path loses "/srv" and shows 3 + 35 = 38.
    void shownName_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        const QString of38 = "/srv/kantoor/brieven/aanmaning-004.pdf";
        QTest::newRow("38 characters") << of38 << of38;
        QTest::newRow("39 characters") << "/srv/kantoor/brieven/aanmaning-0004.pdf"
                                       << ".../kantoor/brieven/aanmaning-0004.pdf";
        QTest::newRow("long path") << "/home/petra/Documenten/Klanten/Bakkerij Van der Meulen/offerte-kerst-2025.docx"
                                   << "... der Meulen/offerte-kerst-2025.docx";
        QTest::newRow("bare name") << "2025-03-14_103000"
                                   << "2025-03-14_103000";
    }
    void shownName() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(StoredDocument::shownName(stored), shown);
        // The shown name never exceeds 38 characters, and is never shorter than the stored name
        // when that fits.
        QCOMPARE(shown.size(), qMin(stored.size(), 38));
    }

    // Opening a stored document: the file it names, else the letter of that name in the documents folder; never a
    // program, whatever its permissions or the name it was filed under. Every refusal is silent.
    void opening_data() {
        QTest::addColumn<QString>("stored"); // relative names lie in the test's folder
        QTest::addColumn<QString>("opened"); // empty: nothing
        QTest::newRow("existing path") << "offerte.odt"
                                       << "offerte.odt";
        // A leading "=" stores the rest as written, without the test folder in front; the card
        // finds it as Brief.docx in the documents folder.
        QTest::newRow("bare name in the documents folder") << "=Brief"
                                                           << "documenten/Brief.docx";
        QTest::newRow("missing file") << "weg.docx"
                                      << "";
        QTest::newRow("program") << "rekenprogramma"
                                 << "";
        QTest::newRow("shell script") << "opruimen.sh"
                                      << "";
        QTest::newRow("script without extension") << "bijwerken"
                                                  << "";
        QTest::newRow("desktop entry") << "Offerte.desktop"
                                       << "";
        // Execute permission alone does not make a document a program.
        QTest::newRow("document with execute permission") << "contract.docx"
                                                          << "contract.docx";
        QTest::newRow("PDF with execute permission") << "factuur.pdf"
                                                     << "factuur.pdf";
        // Named as a document, a program is still one: its content decides.
        QTest::newRow("script named as a PDF") << "offerte.pdf"
                                               << "";
        QTest::newRow("program named as a PDF") << "jaarcijfers.pdf"
                                                << "";
        QTest::newRow("desktop entry named as a PDF") << "uitnodiging.pdf"
                                                      << "";
        // Installers and packages are programs too.
        for (const char* package : {"kantoor.deb", "kantoor.rpm", "kantoor.flatpakref", "kantoor.snap", "kantoor.xpi"})
            QTest::newRow(package) << package << "";
        // The address book in use, filed as a document: not handed to another program, and not called one.
        QTest::newRow("the address book") << "=BOOK"
                                          << "";
    }
    void opening() {
        QFETCH(QString, stored);
        QFETCH(QString, opened);
        // Every file below is made again for each data row in the same temporary folder.
        const QDir dir(m_files.path());
        QVERIFY(dir.mkpath("documenten"));
        // Points the documents folder, with its trailing slash, at the test's own subfolder, so a
        // bare name resolves there.
        g_clsConfig->Documentpad = dir.filePath("documenten") + "/";
        QVERIFY(writeFile(dir.filePath("offerte.odt"), "PK\x03\x04 odt"));
        QVERIFY(writeFile(dir.filePath("documenten/Brief.docx"), "PK\x03\x04 docx"));
        // Removed first because QFile::copy does not overwrite, and an earlier data row has
        // already made this copy.
        QFile::remove(dir.filePath("rekenprogramma"));
        // A copy of the running test program is a real executable.
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), dir.filePath("rekenprogramma")));
        // The shell scripts get the execute bits; the ones named as PDF files do not, so only
        // their content can show them to be programs.
        QVERIFY(writeFile(dir.filePath("opruimen.sh"), "#!/bin/sh\nrm -rf \"$HOME/Documenten\"\n", true));
        QVERIFY(writeFile(dir.filePath("bijwerken"), "#!/bin/sh\necho bijgewerkt\n", true));
        QVERIFY(writeFile(dir.filePath("Offerte.desktop"),
                          "[Desktop Entry]\nType=Application\nName=Offerte\nExec=sh -c 'echo gestart'\n"));
        QVERIFY(writeFile(dir.filePath("contract.docx"), "PK\x03\x04 docx", true));
        QVERIFY(writeFile(dir.filePath("factuur.pdf"), "%PDF-1.4\n%%EOF\n", true));
        QVERIFY(writeFile(dir.filePath("offerte.pdf"), "#!/bin/sh\nrm -rf \"$HOME/Documenten\"\n"));
        // Removed first for the same reason as the earlier copy.
        QFile::remove(dir.filePath("jaarcijfers.pdf"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), dir.filePath("jaarcijfers.pdf")));
        QVERIFY(writeFile(dir.filePath("uitnodiging.pdf"),
                          "[Desktop Entry]\nType=Application\nName=Uitnodiging\nExec=sh -c 'echo gestart'\n"));
        QVERIFY(writeFile(dir.filePath("kantoor.deb"), "!<arch>\ndebian-binary   1700000000  0     0     100644  4  "));
        QVERIFY(writeFile(dir.filePath("kantoor.rpm"), "\xed\xab\xee\xdb\x03 kantoor"));
        QVERIFY(writeFile(dir.filePath("kantoor.flatpakref"), "[Flatpak Ref]\nName=nl.kantoor.App\n"));
        QVERIFY(writeFile(dir.filePath("kantoor.snap"), "hsqs kantoor"));
        QVERIFY(writeFile(dir.filePath("kantoor.xpi"), "PK\x03\x04 manifest.json"));
        // "=BOOK" stores the open database's own path, a leading "=" stores the rest as written,
        // and any other name lies in the test folder.
        const QString documentnaam = stored == "=BOOK"        ? db().path()
                                     : stored.startsWith('=') ? stored.mid(1)
                                                              : dir.filePath(stored);

        const qint64 folder = addFolder(db(), kBakkerij, "Offertes");
        QVERIFY(addDocument(db(), folder, documentnaam, 1));
        frmAdres* card = openOn(kBakkerij);
        QVERIFY(card);
        // What is not opened is told, in a box answered in its own loop.
        BoxAnswer answer(opened.isEmpty() ? QStringList{"OK", "OK"} : QStringList());
        clickItem(part<QTreeWidget>(card, "lvDocument"), part<QTreeWidget>(card, "lvDocument")->topLevelItem(0));
        CardFixture::click(part<ZirbButton>(card, "cmdOpenDocument"));
        // The opener must receive the absolute path of the expected file, or nothing at all.
        QCOMPARE(DesktopOpenerSeam::opened(),
                 opened.isEmpty() ? QStringList() : QStringList{QFileInfo(dir.filePath(opened)).absoluteFilePath()});
        // A double click does the same.
        DesktopOpenerSeam::clear();
        doubleClickItem(part<QTreeWidget>(card, "lvDocument"), part<QTreeWidget>(card, "lvDocument")->topLevelItem(0));
        // The double click opens exactly once when the button did, and not at all when the button
        // refused.
        QCOMPARE(DesktopOpenerSeam::opened().size(), opened.isEmpty() ? 0 : 1);
        // Waits for the boxes to be answered before reading what they said.
        QTRY_VERIFY(answer.done());
        // The message depends on why nothing was opened: a missing file, the address book in use,
        // or a program or installer. The stored name ends each one.
        const QString told =
            stored == "weg.docx" ? "Dit bestand bestaat niet (meer): " + documentnaam
            : stored == "=BOOK"
                ? g_sMsgBestandInGebruik + " " + documentnaam
                : "Dit bestand is een programma of installatiepakket en wordt niet geopend: " + documentnaam;
        // Both attempts must have told the same thing; a document that opened must have shown no
        // box.
        const QStringList boxes = opened.isEmpty() ? QStringList{told, told} : QStringList();
        QCOMPARE(answer.answered(), boxes);
    }

    void aPictureOfTheTab() {
        // The folder at position n gets 4 + 4n documents, so 4, 8, 12 and 16.
        const QStringList folders{"Offertes", "Contracten", "Correspondentie", "Word"};
        int n = 0;
        for (const QString& name : folders) {
            const qint64 folder = addFolder(db(), kBakkerij, name);
            // Dates use month 1 + n and day "1" followed by the last digit of d; in
            // Correspondentie, d = 6 gives 2025-03-16.
            for (int d = 1; d <= 4 + 4 * n; ++d)
                QVERIFY(addDocument(db(), folder,
                                    QString("/home/petra/Documenten/Klanten/Bakkerij Van der Meulen/%1-%2.docx")
                                        .arg(name.toLower())
                                        .arg(2020 + d),
                                    d, QString("2025-0%1-1%2").arg(1 + n).arg(d % 10)));
            ++n;
        }
        frmAdres* card = openOn(kBakkerij);
        QVERIFY(card);
        // Correspondentie is third, n = 2, so it lists 4 + 8 = 12 documents.
        clickItem(part<QTreeWidget>(card, "lvDocMap"), itemOf(part<QTreeWidget>(card, "lvDocMap"), "Correspondentie"));
        QCOMPARE(part<QTreeWidget>(card, "lvDocument")->topLevelItemCount(), 12);
        // The second row is selected so the picture shows a selection.
        clickItem(part<QTreeWidget>(card, "lvDocument"), part<QTreeWidget>(card, "lvDocument")->topLevelItem(1));
        // Every caption, number and date shows whole, and the names take the rest, with no scroll bar across.
        QTreeWidget* list = part<QTreeWidget>(card, "lvDocument");
        // Each column is at least as wide as its header wants, so every caption shows whole.
        for (int c = 0; c < 3; ++c)
            QVERIFY2(list->columnWidth(c) >= list->header()->sectionSizeHint(c), qPrintable(QString::number(c)));
        const int icon = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
        // Numbers reach 12, so the first column must fit the small icon plus two digits.
        QVERIFY(list->columnWidth(0) >= icon + list->fontMetrics().horizontalAdvance("12"));
        // "16-03-2025" is one of the dates in this folder and sets the width the date column
        // needs.
        QVERIFY(list->columnWidth(2) >= list->fontMetrics().horizontalAdvance("16-03-2025"));
        // The name column takes the rest of the width without pushing the list into a horizontal
        // scroll bar.
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        // Saves the filled tab as a picture; failing to save fails the test.
        QVERIFY(saveScreenshot(card, "frmAdres_documenten_gevuld.png"));
    }
};

QUORVEL_TEST_MAIN(TestAdresDocumenten)
#include "tst_adresdocumenten.moc"
