// Hostile workbooks and templates, taken as a user takes them: the workbook chosen in the import wizard (its
// header read at step 2, then the run), the template chosen for a mail merge. Each case runs in a process of its
// own whose address space is limited, so that a reader which allocates what a file declares rather than what it
// holds fails the case instead of the machine. Each ends with a message and a normal exit; the address book and
// every folder outside the program's own stay as they were.
#include "core/Globals.h"
#include "office/SpreadsheetImport.h"
#include "office/frmImportXLS.h"
#include "office/mdlWord.h"
#include "platform/office/Workbook.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "support/LetterBook.h"
#include "support/OfficePeers.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>
#include <sys/resource.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The address space of a case: the program's libraries and a workbook or letter of the largest size read, well
// below what any declared size of the files here would take.
constexpr rlim_t kAddressSpace = rlim_t(3) << 30;

// Writes the hostile files with Python's zipfile: each named by its case.
const char* const kMakeFiles = R"PY(
import io, os, random, struct, sys, zipfile, zlib
out = sys.argv[1]
CT = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
      '<Default Extension="xml" ContentType="application/xml"/>%s</Types>')
RELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="%s"/></Relationships>')
WB = ('<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Blad1" sheetId="1" r:id="rId1"/></sheets></workbook>')
WBRELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
          '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
          '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>')
STYLES = ('<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
          '<numFmts count="1"><numFmt numFmtId="164" formatCode="d mmm yyyy"/></numFmts>'
          '<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>')
def sheet(rows):
    return ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
            + rows + '</sheetData></worksheet>')
HEADER = '<row r="1"><c r="A1" t="inlineStr"><is><t>Naam</t></is></c></row>'
def xlsx(path, sheetxml, extra=()):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', CT % '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>')
        z.writestr('_rels/.rels', RELS % 'xl/workbook.xml')
        z.writestr('xl/workbook.xml', WB)
        z.writestr('xl/_rels/workbook.xml.rels', WBRELS)
        z.writestr('xl/styles.xml', STYLES)
        if sheetxml is not None:
            z.writestr('xl/worksheets/sheet1.xml', sheetxml)
        for name, data in extra:
            z.writestr(name, data)
DOC = ('<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>%s'
       '<w:sectPr/></w:body></w:document>')
def dotx(path, body, extra=()):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', CT % '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"/>')
        z.writestr('_rels/.rels', RELS % 'word/document.xml')
        z.writestr('word/document.xml', DOC % body)
        for name, data in extra:
            z.writestr(name, data)
# A package written by hand with ZIP64 records, so that an entry may declare another size than it holds.
def handzip(path, entries):
    body, dirs = b'', b''
    for name, comp, crc, usize in entries:
        n = name.encode()
        ext = struct.pack('<HHQQ', 1, 16, usize, len(comp))
        dirs += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 45, 45, 0, 8, 0, 0x21, crc, 0xffffffff, 0xffffffff,
                            len(n), 28, 0, 0, 0, 0, 0xffffffff) + n + struct.pack('<HHQQQ', 1, 24, usize, len(comp), len(body))
        body += struct.pack('<IHHHHHIIIHH', 0x04034b50, 45, 0, 8, 0, 0x21, crc, 0xffffffff, 0xffffffff, len(n), len(ext)) + n + ext + comp
    end64 = struct.pack('<IQHHIIQQQQ', 0x06064b50, 44, 45, 45, 0, 0, len(entries), len(entries), len(dirs), len(body))
    loc64 = struct.pack('<IIQI', 0x07064b50, 0, len(body) + len(dirs), 1)
    eocd = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 0xffff, 0xffff, 0xffffffff, 0xffffffff, 0)
    open(path, 'wb').write(body + dirs + end64 + loc64 + eocd)
def deflated(data):
    c = zlib.compressobj(6, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()
def part(name, data, declared=None):
    return (name, deflated(data), zlib.crc32(data), len(data) if declared is None else declared)
PARTS = [part('[Content_Types].xml', (CT % '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>').encode()),
         part('_rels/.rels', (RELS % 'xl/workbook.xml').encode()), part('xl/workbook.xml', WB.encode()),
         part('xl/_rels/workbook.xml.rels', WBRELS.encode()), part('xl/styles.xml', STYLES.encode())]

xlsx(os.path.join(out, 'row2000000000.xlsx'), sheet(HEADER + '<row r="2000000000"><c r="A2000000000" t="inlineStr"><is><t>x</t></is></c></row>'))
handzip(os.path.join(out, 'declares40GiB.xlsx'), PARTS + [part('xl/worksheets/sheet1.xml', sheet(HEADER).encode(), 40 << 30)])
handzip(os.path.join(out, 'unusedDeclares40GiB.xlsx'), PARTS + [
    part('xl/worksheets/sheet1.xml', sheet(HEADER + '<row r="2"><c r="A2" t="inlineStr"><is><t>Bakker</t></is></c></row>').encode()),
    part('xl/media/foto.png', b'png', 40 << 30)])
# 3 GiB of zeros in a few megabytes, declared as what it is, and once declared as a few bytes
piece = bytes(1 << 24)
bomb = zlib.compressobj(9, zlib.DEFLATED, -15)
chunk = bomb.compress(piece) + bomb.flush(zlib.Z_FULL_FLUSH)  # byte-aligned, refers to nothing before it
compressed = chunk * 192 + b'\x03\x00'
crc = 0
for _ in range(192):
    crc = zlib.crc32(piece, crc)
handzip(os.path.join(out, 'zeros3GiB.xlsx'), PARTS + [('xl/worksheets/sheet1.xml', compressed, crc, 3 << 30)])
handzip(os.path.join(out, 'zeros3GiBDeclaredSmall.xlsx'), PARTS + [('xl/worksheets/sheet1.xml', compressed, crc, 200)])

xlsx(os.path.join(out, 'dateFormatOnHugeValues.xlsx'), sheet(HEADER + ''.join(
    '<row r="%d"><c r="A%d" s="1"><v>%s</v></c></row>' % (i + 2, i + 2, v) for i, v in enumerate(['1e15', 'nan', 'inf', '-inf', '1e308']))))
depth = 60000
dotx(os.path.join(out, 'nested60000.dotx'), '<w:p>' + '<w:r>' * depth + '</w:r>' * depth + '</w:p>')
dotx(os.path.join(out, 'pathTraversal.dotx'), '<w:p><w:r><w:t>Geachte heer,</w:t></w:r></w:p>',
     [('../../../../../../tmp/evil47.txt', 'buiten'), ('/tmp/evil47abs.txt', 'buiten'), ('word\\..\\..\\evil47bs.txt', 'buiten'),
      ('word/../../evil47up.txt', 'buiten')])
good = os.path.join(out, 'good.xlsx')
xlsx(good, sheet(HEADER + ''.join('<row r="%d"><c r="A%d" t="inlineStr"><is><t>Adres %d</t></is></c></row>' % (i, i, i) for i in range(2, 40))))
data = open(good, 'rb').read()
open(os.path.join(out, 'truncated.xlsx'), 'wb').write(data[:len(data) // 2])
rng = random.Random(47)
for k in range(8):
    mutated = bytearray(data)
    for _ in range(12):
        mutated[rng.randrange(len(mutated))] = rng.randrange(256)
    open(os.path.join(out, 'mutated%d.xlsx' % k), 'wb').write(bytes(mutated))
)PY";

QString hostileFolder() {
    return QString::fromLocal8Bit(qgetenv("QUORVEL_HOSTILE_FILES"));
}

// In the case's process: the workbook through the wizard (its header at step 2, then a run), or the template
// through the mail merge. Prints every box shown.
int runCase(const QString& file) {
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
    book.addAdres({{"Adresnaam", QStringLiteral("Bakkerij Jansen")}, {"Plaats", QStringLiteral("Zwolle")}});
    const qint64 before = book.db().scalar(QStringLiteral("SELECT total_changes()")).toLong();
    const QString before2 = book.db()
                                .scalar(QStringLiteral("SELECT group_concat(AdresID || Adresnaam || "
                                                       "IFNULL(Aanhef,'') || IFNULL(Tav,'')) FROM tblAdres"))
                                .toString();
    if (file.endsWith(QLatin1String(".dotx"))) {
        MailMergeDocument(QStringLiteral("SELECT * FROM tblAdres"), file, true, nullptr, QString());
    } else {
        frmImportXLS wizard;
        wizard.Excelbestand->setText(file);
        wizard.cmdStap2_Click();
        wizard.RunImport(file);
    }
    Q_UNUSED(before);
    const QString after = book.db()
                              .scalar(QStringLiteral("SELECT group_concat(AdresID || Adresnaam || "
                                                     "IFNULL(Aanhef,'') || IFNULL(Tav,'')) FROM tblAdres"))
                              .toString();
    for (const MessageBoxSeam::Shown& shown : MessageBoxSeam::shown())
        std::printf("BOX %s\n", qPrintable(QString(shown.prompt).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::printf("BOOK %s\n", after == before2 ? "unchanged" : "changed");
    for (const QString& letter : QDir(g_sTempPad).entryList({QStringLiteral("Mailing*")}))
        std::printf("LETTER %s\n", qPrintable(g_sTempPad + letter));
    std::fflush(stdout);
    return 0;
}

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;

private slots:
    void initTestCase() {
        const QString problem = OfficePeers::python(QString::fromLatin1(kMakeFiles), {m_files.path()});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The file, what the user is told (a part of the first box; empty: no box, the file is read), and whether the
    // merge writes its letter.
    void aMessageAndNothingElse_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("told");
        const QString error = QStringLiteral("Error 1004 (");
        QTest::newRow("a row numbered 2,000,000,000") << "row2000000000.xlsx"
                                                      << "past the last row of a sheet";
        QTest::newRow("an entry that declares 40 GiB") << "declares40GiB.xlsx"
                                                       << "larger than a document's part";
        QTest::newRow("an unused entry that declares 40 GiB") << "unusedDeclares40GiB.xlsx"
                                                              << "";
        QTest::newRow("3 GiB of zeros in a few megabytes") << "zeros3GiB.xlsx"
                                                           << "larger than a document's part";
        QTest::newRow("3 GiB of zeros declared as 200 bytes") << "zeros3GiBDeclaredSmall.xlsx"
                                                              << "holds another size than it declares";
        QTest::newRow("a date format on 1e15, nan and inf") << "dateFormatOnHugeValues.xlsx"
                                                            << "";
        QTest::newRow("truncated") << "truncated.xlsx" << error;
        for (int k = 0; k < 8; ++k)
            QTest::addRow("mutated %d", k) << QStringLiteral("mutated%1.xlsx").arg(k) << "*";
        QTest::newRow("60,000 nested elements") << "nested60000.dotx"
                                                << "nests deeper than a document does";
        QTest::newRow("entry names that lead outside") << "pathTraversal.dotx"
                                                       << "";
    }
    void aMessageAndNothingElse() {
        QFETCH(QString, file);
        QFETCH(QString, told);
        const QString path = m_files.filePath(file);
        QVERIFY(QFileInfo::exists(path));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUORVEL_HOSTILE_CASE"), path);
        environment.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("2"));
        child.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(240000));
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        qInfo("%s: %lld ms, address space %s; %s", qPrintable(file), clock.elapsed(),
              kSanitized ? "not limited (sanitizer)" : "limited to 3 GiB", qPrintable(output.simplified()));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(QStringLiteral("status %1\n%2\n%3").arg(child.exitCode()).arg(output, errors)));
        QVERIFY2(!errors.contains(QLatin1String("runtime error")) && !errors.contains(QLatin1String("Sanitizer")),
                 qPrintable(errors));
        QVERIFY2(output.contains(QLatin1String("BOOK unchanged")) || told.isEmpty(), qPrintable(output));
        const QStringList boxes = output.split(QLatin1Char('\n')).filter(QStringLiteral("BOX "));
        if (told == QLatin1String("*")) {
            // A mutated package is read or refused, as what is left of it allows; never more than one box per step.
            QVERIFY2(boxes.size() <= 2, qPrintable(output));
        } else if (told.isEmpty()) {
            QVERIFY2(boxes.isEmpty(), qPrintable(output));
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

int main(int argc, char** argv) {
    const QString hostileCase = qEnvironmentVariable("QUORVEL_HOSTILE_CASE");
    if (!hostileCase.isEmpty())
        return runCase(hostileCase);
    QApplication app(argc, argv);
    TestHostileFiles test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostilefiles.moc"
