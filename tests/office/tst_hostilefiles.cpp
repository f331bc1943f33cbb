// Hostile workbooks, templates and contact folders, taken as a user takes them: the workbook chosen in the import
// wizard (its header read at step 2, its fields linked by "Smartlink", then the run), the template chosen for a mail
// merge, the vCard folder whose contacts the contacts import window fetches. Each
// case runs in a process of its own whose address space is limited, so that a reader which allocates what a file
// declares rather than what it holds fails the case instead of the machine; the case prints the most memory it
// took. Each ends with a message and a normal exit; the address book and every folder outside the program's own
// stay as they were.
#include "controls/ZirbButton.h"
#include "core/Globals.h"
#include "core/mdlSettings.h"
#include "office/ImportLinkFile.h"
#include "office/SpreadsheetImport.h"
#include "office/frmImportOutlook.h"
#include "office/frmImportXLS.h"
#include "office/mdlWord.h"
#include "platform/formats/Workbook.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "records/support/CardFixture.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "support/LetterBook.h"
#include "support/OfficePeers.h"
#include "support/PimSettings.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTreeView>
#include <sys/resource.h>

namespace {

// The sanitizers reserve far more address space than any limit would leave.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The address space of a case: the program's libraries and a workbook or letter of the largest size read, well
// below what any declared size of the files here would take.
constexpr rlim_t kAddressSpace = rlim_t(3) << 30;

// The hostile files, written by Python's zipfile and by hand where an entry must declare another size than it holds.
QString makerScript() {
    QFile file(QStringLiteral(QUORVEL_HOSTILE_FILES_MAKER));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The most memory this process has taken (its peak resident set).
qint64 peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

// In the case's process: the workbook through the wizard (its header at step 2, then a run), or the template
// through the mail merge. Prints every box shown, whether the book changed and the letters made.
void importOrMerge(LetterBook& book, const QString& file) {
    const qint64 jansen =
        book.addAdres({{"Adresnaam", QStringLiteral("Bakkerij Jansen")}, {"Plaats", QStringLiteral("Zwolle")}});
    const QString addresses = QStringLiteral("SELECT group_concat(AdresID || Adresnaam || IFNULL(Aanhef,'') || "
                                             "IFNULL(Tav,'')) FROM tblAdres");
    const QString before = book.db().scalar(addresses).toString();
    if (file.endsWith(QLatin1String(".dotx"))) {
        MailMergeDocument(QStringLiteral("SELECT * FROM tblAdres"), file, true, nullptr, QString());
    } else {
        QFile::remove(ImportLinkFile::path()); // no links left by an earlier case
        frmImportXLS wizard;
        DialogSeam::scriptFiles({true, {file}, 0});
        for (const char* button : {"cmdExcelbestand", "cmdStap2", "cmdSmartLink", "cmdStap3"})
            CardFixture::click(CardParts::part<ZirbButton>(&wizard, button));
    }
    const QString after = book.db().scalar(addresses).toString();
    for (const MessageBoxSeam::Shown& shown : MessageBoxSeam::shown())
        std::printf("BOX %s\n", qPrintable(QString(shown.prompt).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::printf("BOOK %s\n", after == before ? "unchanged" : "changed");
    std::printf("IMPORTED %s\n", qPrintable(book.db()
                                                .scalar(QStringLiteral("SELECT group_concat(IFNULL(Tav, ''), '|') "
                                                                       "FROM (SELECT Tav FROM tblAdres WHERE "
                                                                       "AdresID <> ? ORDER BY AdresID)"),
                                                        {jansen})
                                                .toString()));
    for (const QString& letter : QDir(g_sTempPad).entryList({QStringLiteral("Mailing*")}))
        std::printf("LETTER %s\n", qPrintable(g_sTempPad + letter));
}

// In the case's process: the contacts import window fetches the folder's contacts as its button does. Prints every
// box shown, the contacts offered and the first and last of them.
void fetchContacts(const QString& folder) {
    // The account is kept in the settings store, as the program keeps it.
    QFile::copy(programFolder() + QStringLiteral("/Settings.db3"), g_sAppPad + QStringLiteral("Settings.db3"));
    OpenSettingsDB();
    PimSettings{QString(), QString(), QString(), QString(), QString(), folder}.apply();
    frmImportOutlook window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return;
    CardFixture::click(CardParts::part<ZirbButton>(&window, "cmdGetContacts"));
    // The list drawn as the user sees it: a name of millions of characters would be laid out here.
    const bool shot = saveScreenshot(&window, QStringLiteral("frmImportOutlook_vijandige_map.png"));
    for (const MessageBoxSeam::Shown& shown : MessageBoxSeam::shown())
        std::printf("BOX %s\n", qPrintable(QString(shown.prompt).replace(QLatin1String("\r\n"), QLatin1String(" / "))));
    const QAbstractItemModel* contacts = CardParts::part<QTreeView>(&window, "lvContacts")->model();
    const int offered = contacts->rowCount();
    std::printf("OFFERED %d\n", offered);
    if (offered > 0)
        std::printf("FIRST %s\nLAST %s\n", qPrintable(contacts->index(0, 6).data().toString()),
                    qPrintable(contacts->index(offered - 1, 6).data().toString()));
    std::printf("SHOT %s\n", shot ? "saved" : "not saved");
}

// The case's process, its address space limited: a folder is a contacts folder, a file a workbook or template.
// Prints the most memory it took at its end.
int runCase(const QString& path) {
    if (!kSanitized) {
        const rlimit limit{kAddressSpace, kAddressSpace};
        setrlimit(RLIMIT_AS, &limit);
    }
    int argc = 1;
    char name[] = "case";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    MessageBoxSeam::setAutomatic(true);
    DesktopOpenerSeam::setAutomatic(true);
    LetterBook book;
    if (QFileInfo(path).isDir())
        fetchContacts(path);
    else
        importOrMerge(book, path);
    std::printf("PEAK %lld MB\n", peakMegabytes());
    std::fflush(stdout);
    return 0;
}

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;

private slots:
    void initTestCase() {
        const QString problem = OfficePeers::python(makerScript(), {m_files.path()});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The file and what the user is told: a part of the first box; empty when the file is read as it is; "*" for a
    // package mutated at random, which is refused or read as far as what is left of it allows. When the run imports
    // something, what its addresses take into Tav, joined by "|".
    void aMessageAndNothingElse_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("imported");
        const QString error = QStringLiteral("Error 1004 (");
        const QString done = QStringLiteral("Import voltooid.");
        const QString tooLarge = QStringLiteral("holds more than a workbook may take in memory: 256 MB");
        const QString largerThanAPart = QStringLiteral("larger than a document's part can be (128 MiB)");
        QTest::newRow("one cell in column IV of a million rows") << "columnIV.xlsx" << done << "";
        QTest::newRow("500,000 lines with a value in column 256") << "column256.csv" << done << "";
        QTest::newRow("a 20,000-digit number format on 200,000 cells") << "longNumberFormat.xlsx" << tooLarge << "";
        QTest::newRow("7 million shared texts") << "sharedTexts7M.xlsx" << done << "";
        QTest::newRow("shared texts that are no XML") << "sharedTextsNoXml.xlsx"
                                                      << "xl/sharedStrings.xml is no XML document"
                                                      << "";
        QTest::newRow("shared texts nested 300 deep") << "sharedTextsNested300.xlsx"
                                                      << "xl/sharedStrings.xml nests deeper than a workbook does"
                                                      << "";
        QTest::newRow("date-formatted cells that are no date")
            << "noDates.xlsx" << done << "0x10|1,5|geen datum|2958466";
        QTest::newRow("a text in UTF-16") << "utf16.csv"
                                          << "is written in UTF-16, which is not read"
                                          << "";
        QTest::newRow("an old workbook declaring eight full sheets") << "fullSheets.xls" << tooLarge << "";
        QTest::newRow("a row numbered 2,000,000,000") << "row2000000000.xlsx"
                                                      << "past the last row of a sheet"
                                                      << "";
        QTest::newRow("an entry that declares 40 GiB") << "declares40GiB.xlsx" << largerThanAPart << "";
        QTest::newRow("an unused entry that declares 40 GiB") << "unusedDeclares40GiB.xlsx"
                                                              << ""
                                                              << "";
        QTest::newRow("3 GiB of zeros in a few megabytes") << "zeros3GiB.xlsx" << largerThanAPart << "";
        QTest::newRow("3 GiB of zeros declared as 200 bytes") << "zeros3GiBDeclaredSmall.xlsx"
                                                              << "holds another size than it declares"
                                                              << "";
        QTest::newRow("a date format on 1e15, nan and inf") << "dateFormatOnHugeValues.xlsx"
                                                            << ""
                                                            << "";
        QTest::newRow("truncated") << "truncated.xlsx" << error << "";
        const QString locked = QStringLiteral("is met een wachtwoord beveiligd");
        QTest::newRow("a newer workbook saved with a password") << "protected.xlsx" << locked << "";
        QTest::newRow("an older workbook saved with a password") << "protected.xls" << locked << "";
        for (int k = 0; k < 8; ++k)
            QTest::addRow("mutated %d", k) << QStringLiteral("mutated%1.xlsx").arg(k) << "*"
                                           << "";
        // The user reads what to do with the template; why it was refused goes to the log.
        QTest::newRow("60,000 nested elements") << "nested60000.dotx"
                                                << "Dit briefsjabloon kan niet worden gebruikt"
                                                << "";
        QTest::newRow("entry names that lead outside") << "pathTraversal.dotx"
                                                       << ""
                                                       << "";
    }
    // Runs the case in a process of its own; what it printed, once it ended well.
    QString runInItsOwnProcess(const QString& path) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUORVEL_HOSTILE_CASE"), path);
        environment.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("2"));
        child.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), TestMain::childArguments());
        if (!child.waitForFinished(240000))
            return QStringLiteral("the case did not end: ") + path;
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        qInfo("%s: %lld ms, address space %s; %s", qPrintable(QFileInfo(path).fileName()), clock.elapsed(),
              kSanitized ? "not limited (sanitizer)" : "limited to 3 GiB", qPrintable(output.simplified().left(2000)));
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
            errors.contains(QLatin1String("runtime error")) || errors.contains(QLatin1String("Sanitizer")))
            return QStringLiteral("status %1\n%2\n%3").arg(child.exitCode()).arg(output, errors);
        return output;
    }

    void aMessageAndNothingElse() {
        QFETCH(QString, file);
        QFETCH(QString, told);
        QFETCH(QString, imported);
        const QString path = m_files.filePath(file);
        QVERIFY(QFileInfo::exists(path));
        const QString output = runInItsOwnProcess(path);
        QVERIFY2(output.contains(QLatin1String("BOOK ")), qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("BOOK unchanged")) || told.isEmpty() || !imported.isEmpty(),
                 qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("IMPORTED %1\n").arg(imported)), qPrintable(output));
        const QStringList boxes = output.split(QLatin1Char('\n')).filter(QStringLiteral("BOX "));
        if (told == QLatin1String("*")) {
            // A mutated package is read or refused, as what is left of it allows; never more than one box per step.
            QVERIFY2(boxes.size() <= 2, qPrintable(output));
        } else if (told.isEmpty()) {
            // Read as it is: the run (without links) completes, the merge opens its letter.
            QVERIFY2(boxes.isEmpty() || boxes == QStringList{QStringLiteral("BOX Import voltooid.")},
                     qPrintable(output));
        } else {
            QVERIFY2(!boxes.isEmpty() && boxes.first().contains(told), qPrintable(output));
        }
        for (const QString& evil : {QStringLiteral("/tmp/evil47.txt"), QStringLiteral("/tmp/evil47abs.txt"),
                                    QStringLiteral("/tmp/evil47up.txt"), QStringLiteral("/tmp/evil47bs.txt")})
            QVERIFY2(!QFileInfo::exists(evil), qPrintable(evil));
        if (file == QLatin1String("pathTraversal.dotx")) {
            const QStringList letters = output.split(QLatin1Char('\n')).filter(QStringLiteral("LETTER "));
            QCOMPARE(letters.size(), 1);
        }
    }

    // A vCard folder of hostile files beside good ones, fetched in the contacts import window: the window stays,
    // every card that can be read is offered, and the box names each card passed over with why. Each bound of a
    // read is passed by a file: a card folded over three million lines and one without an end (the card), a photo
    // line far longer than a line the contact reads (passed over with it), and 50,000 small cards, which take no
    // more than their share.
    void aHostileContactsFolder() {
        QTemporaryDir folder;
        const auto card = [](const QByteArray& name, const QByteArray& more = {}) {
            return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\nN:" + name + ";;;;\r\n" + more + "END:VCARD\r\n";
        };
        const auto write = [&](const QString& name, const QList<QByteArray>& pieces) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::WriteOnly))
                return false;
            for (const QByteArray& piece : pieces)
                file.write(piece);
            return true;
        };
        QVERIFY(
            write("goed-1.vcf", {card("Bakkerij Jansen", "ORG:Bakkerij Jansen\r\nEMAIL:info@bakkerijjansen.nl\r\n"),
                                 card("Petra de Vries", "ORG:Bakkerij Jansen\r\nEMAIL:petra@bakkerijjansen.nl\r\n")}));
        QVERIFY(write("goed-3.vcf", {card("Garage Smit", "ORG:Garage Smit\r\nPHOTO;ENCODING=b;TYPE=JPEG:" +
                                                             QByteArray(3 << 20, 'A') + "\r\n")}));
        QVERIFY(write("goed-2.vcf", {card("Kees Bakker", "ORG:Garage Smit\r\n"),
                                     card("Anna Visser", "ORG:Visser Advies\r\nEMAIL:anna@visseradvies.nl\r\n")}));
        QVERIFY(write("utf16.vcf",
                      {QByteArray("\xFF\xFE") +
                       QByteArray(reinterpret_cast<const char*>(QString::fromLatin1(card("Twee Bytes")).utf16()),
                                  card("Twee Bytes").size() * 2)}));
        QVERIFY(write("nul.vcf", {card(QByteArray("Nul\0teken", 9)), card("Na de NUL")}));
        QByteArray folds;
        folds.reserve(3000000 * 4);
        for (int i = 0; i < 3000000; ++i)
            folds += " x\r\n";
        QVERIFY(write("gevouwen.vcf", {"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Gevouwen\r\n", folds, "END:VCARD\r\n",
                                       card("Na het vouwen")}));
        QByteArray small;
        for (int i = 1; i <= 50000; ++i)
            small += card("Klein " + QByteArray::number(i));
        QVERIFY(write("klein.vcf", {small}));
        QVERIFY(
            write("zonder-einde.vcf",
                  {"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zonder einde\r\n",
                   QByteArray(5 << 20, 'n').replace(QByteArray(1000, 'n'), "NOTE:" + QByteArray(993, 'n') + "\r\n")}));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 8);

        const QString output = runInItsOwnProcess(folder.path());
        // The UTF-16 file's card is read with the others, the last by the files' order.
        QVERIFY2(output.contains(QLatin1String("OFFERED 50008\n")), qPrintable(output.left(4000)));
        QVERIFY2(output.contains(QLatin1String("SHOT saved\n")), qPrintable(output.left(4000)));
        QVERIFY2(output.contains(QLatin1String("FIRST Na het vouwen\n")), qPrintable(output.left(4000)));
        QVERIFY2(output.contains(QLatin1String("LAST Twee Bytes\n")), qPrintable(output.left(4000)));
        const QStringList boxes = output.split(QLatin1Char('\n')).filter(QStringLiteral("BOX "));
        QCOMPARE(boxes.size(), 1);
        for (const char* named :
             {"gevouwen.vcf, kaart 1: de kaart is groter dan 4 MB", "nul.vcf, kaart 1: de kaart bevat een NUL-teken",
              "zonder-einde.vcf, kaart 1 (Zonder einde): de kaart is groter dan 4 MB"})
            QVERIFY2(boxes.first().contains(QLatin1String(named)), qPrintable(boxes.first()));
        for (const char* read : {"goed-", "utf16.vcf"})
            QVERIFY2(!boxes.first().contains(QLatin1String(read)), qPrintable(boxes.first()));
    }

    // The reader alone, in this process: the rows a real sheet has are read, a row past them is refused.
    void theReaderKeepsToTheSheet() {
        Workbook book;
        QVERIFY(!book.read(m_files.filePath("row2000000000.xlsx")));
        QVERIFY2(book.error().contains("2000000000"), qPrintable(book.error()));
        QCOMPARE(book.lastRow(), 0);
        QVERIFY(book.read(m_files.filePath("unusedDeclares40GiB.xlsx")));
        QCOMPARE(book.text(2, 1), QStringLiteral("Bakker"));
        QVERIFY(book.read(m_files.filePath("dateFormatOnHugeValues.xlsx")));
        QCOMPARE(book.text(3, 1), QStringLiteral("nan"));
        QCOMPARE(book.text(4, 1), QStringLiteral("inf"));
        QCOMPARE(book.text(2, 1), QStringLiteral("1E+15"));
    }
};

static int runTestHostileFiles(int argc, char** argv) {
    const QString hostileCase = qEnvironmentVariable("QUORVEL_HOSTILE_CASE");
    if (!hostileCase.isEmpty())
        return runCase(hostileCase);
    QApplication app(argc, argv);
    TestHostileFiles test;
    return QTest::qExec(&test, argc, argv);
}
QUORVEL_TEST_ENTRY(runTestHostileFiles)

#include "tst_hostilefiles.moc"
