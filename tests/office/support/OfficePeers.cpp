/*
 * Runs outside programs that check or make office documents for the tests, each through the one
 * helper run. run finds the program, waits for it, and turns a missing program, a timeout or a
 * non-zero exit into a readable problem text. convert hands a batch of files to LibreOffice
 * headless, pdfPages and pdfPageText ask poppler's pdfinfo and pdftotext, and pythonDocx, python
 * and writeSheet run scripts in /usr/bin/python3. The writers return empty text on success, and
 * the text readers return their output or an "ERROR: " line.
 */
#include "OfficePeers.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>

namespace OfficePeers {

namespace {
// ok is true only for a normal exit with code 0; output is standard output alone, and standard
// error is added to problem on a failure.
struct Run {
    bool ok = false;
    QString output;
    QString problem;
};

Run run(const QString& program, const QStringList& arguments, int timeoutMs = 60000) {
    Run result;
    // An absolute path is used as given, provided that file is executable, rather than being
    // looked up; a bare name is searched for on PATH.
    const QString path = program.startsWith(QLatin1Char('/'))
                             ? (QFileInfo(program).isExecutable() ? program : QString())
                             : QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        result.problem = QStringLiteral("%1 is not installed (scripts/setup installs it)").arg(program);
        return result;
    }
    QProcess process;
    process.start(path, arguments);
    // A program that overruns is killed and reaped before returning, so no child outlives the
    // call.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.problem = QStringLiteral("%1 did not finish").arg(program);
        return result;
    }
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!result.ok)
        result.problem = QStringLiteral("%1 failed: %2 %3")
                             .arg(program, result.output, QString::fromUtf8(process.readAllStandardError()));
    return result;
}
} // namespace

QString convert(const QStringList& files, const QString& format, const QString& outputFolder,
                const QStringList& options) {
    // LibreOffice makes a profile at its first start, which costs more than a conversion: one serves the test's run.
    static const QTemporaryDir profile;
    // The profile is passed as a file URL, as -env:UserInstallation expects; all files go last in
    // one call so LibreOffice starts once.
    QStringList arguments{QStringLiteral("--headless"),
                          QStringLiteral("--norestore"),
                          QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                          QStringLiteral("--convert-to"),
                          format,
                          QStringLiteral("--outdir"),
                          outputFolder};
    arguments += options;
    arguments += files;
    const Run r = run(QStringLiteral("soffice"), arguments, 240000);
    if (!r.ok)
        return r.problem;
    // Besides the exit code, each expected output is checked by name: the extension is the format
    // up to any ':', so "brief.docx" with "pdf:writer_pdf_Export" must yield "brief.pdf" in the
    // output folder.
    for (const QString& file : files) {
        const QString made = QDir(outputFolder)
                                 .filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') +
                                           format.section(QLatin1Char(':'), 0, 0));
        if (!QFileInfo::exists(made))
            return QStringLiteral("LibreOffice made no %1: %2").arg(made, r.output);
    }
    return QString();
}

int pdfPages(const QString& pdf, QString* reason) {
    const Run r = run(QStringLiteral("pdfinfo"), {pdf});
    // Multiline lets ^ match the "Pages:" line anywhere in pdfinfo's report.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto m = pages.match(r.output);
    if (!r.ok || !m.hasMatch()) {
        if (reason)
            *reason = r.ok ? QStringLiteral("pdfinfo gave no page count") : r.problem;
        return -1;
    }
    return m.captured(1).toInt();
}

QString pdfPageText(const QString& pdf, int page) {
    // The same page given as first (-f) and last (-l) limits the text to that page, and "-" sends
    // it to standard output, which run collects.
    const Run r = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                    QString::number(page), pdf, QStringLiteral("-")});
    return r.ok ? r.output : QStringLiteral("ERROR: ") + r.problem;
}

QString pythonDocx(const QString& docx) {
    // Debian's own Python, which python3-docx is installed for.
    const Run r = run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"),
                                                           QStringLiteral("import docx, sys\n"
                                                                          "d = docx.Document(sys.argv[1])\n"
                                                                          "print(len(d.sections))\n"
                                                                          "for p in d.paragraphs: print(p.text)\n"),
                                                           docx});
    return r.ok ? r.output : QStringLiteral("ERROR: ") + r.problem;
}

QString python(const QString& script, const QStringList& arguments) {
    const Run r =
        run(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments, 240000);
    return r.ok ? QString() : r.problem;
}

// Rows become a compact JSON array of arrays; the script turns each empty text into None, so
// openpyxl leaves that cell unset.
QString writeSheet(const QString& path, const QList<QStringList>& rows) {
    QJsonArray sheet;
    for (const QStringList& row : rows)
        sheet.append(QJsonArray::fromStringList(row));
    // The rows go through a file: an argument holds at most 128 KiB.
    QTemporaryFile json;
    // Flushed so the script reads every byte, and kept until python returns, because the temporary
    // file is removed when json goes out of scope.
    if (!json.open() || json.write(QJsonDocument(sheet).toJson(QJsonDocument::Compact)) < 0 || !json.flush())
        return QStringLiteral("the rows cannot be written for openpyxl");
    return python(QStringLiteral("import sys, json, openpyxl\n"
                                 "wb = openpyxl.Workbook()\n"
                                 "for row in json.load(open(sys.argv[2], encoding='utf-8')):\n"
                                 "    wb.active.append([v if v != '' else None for v in row])\n"
                                 "wb.save(sys.argv[1])\n"),
                  {path, json.fileName()});
}

} // namespace OfficePeers
