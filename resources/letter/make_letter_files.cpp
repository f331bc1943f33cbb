// Builds the letter files of the program folder:
//   make_letter_files template <folder> <output>   packs the parts in the folder as a word-processing template
//   make_letter_files database <output>            makes the empty database that mail merges copy

#include "platform/db/Connection.h"
#include "platform/formats/ZipWriter.h"

#include <QDirIterator>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

int fail(const QString& message) {
    QTextStream(stderr) << "make_letter_files: " << message << Qt::endl;
    return 1;
}

int packTemplate(const QString& folder, const QString& output) {
    ZipWriter zip;
    if (!zip.open(output))
        return fail(zip.error());
    // The content types go first, as word processors write them.
    QStringList names{QStringLiteral("[Content_Types].xml")};
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next().mid(folder.size() + 1);
        if (name != names.first())
            names.append(name);
    }
    std::sort(names.begin() + 1, names.end());
    for (const QString& name : names) {
        QFile part(folder + QLatin1Char('/') + name);
        if (!part.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(part.fileName()));
        if (!zip.addBuffer(name, part.readAll()))
            return fail(zip.error());
    }
    return zip.close() ? 0 : fail(zip.error());
}

int makeDatabase(const QString& output) {
    const QString partial = output + QStringLiteral(".new");
    QFile::remove(partial);
    if (!Connection::createEmptyFile(partial) ||
        ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(output).constData()) != 0) {
        QFile::remove(partial);
        return fail(QStringLiteral("cannot write %1").arg(output));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (what == QLatin1String("template") && argc == 4)
        return packTemplate(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (what == QLatin1String("database") && argc == 3)
        return makeDatabase(QString::fromLocal8Bit(argv[2]));
    return fail(QStringLiteral("usage: make_letter_files template <folder> <output> | database <output>"));
}
