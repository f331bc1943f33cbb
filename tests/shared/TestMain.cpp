#include "shared/TestMain.h"

#include "platform/crypto/PasswordHash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cstdio>
#include <string>
#include <vector>

namespace {
QMap<QString, TestMain::Entry>& entries() {
    static QMap<QString, TestMain::Entry> map;
    return map;
}

QString& current() {
    static QString name;
    return name;
}
} // namespace

namespace TestMain {

bool add(const char* file, Entry entry) {
    entries().insert(QFileInfo(QString::fromLocal8Bit(file)).completeBaseName(), entry);
    return true;
}

QString name() {
    return current();
}

QStringList childArguments(const QStringList& arguments) {
    return QStringList{current()} + arguments;
}

} // namespace TestMain

int main(int argc, char** argv) {
    // Tests make hundreds of password hashes; what the program stores is proven on the template's own hash.
    PasswordHash::setWork(PasswordHash::Work::Least);
    // Started by hand rather than by CTest, a test program still finds the program folder: ../bin beside its own.
    if (!qEnvironmentVariableIsSet("QUORVEL_BIN_DIR"))
        qputenv("QUORVEL_BIN_DIR",
                QFile::encodeName(QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteDir().filePath("../bin")));
    // Called through a link named after one of its entries (the benchmarks' build/bench/getid_bench), the program
    // runs that one with all its arguments.
    const QString called = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    if (const auto entry = entries().constFind(called); entry != entries().constEnd()) {
        current() = called;
        return entry.value()(argc, argv);
    }
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto entry = entries().constFind(name);
    if (entry == entries().constEnd()) {
        std::fprintf(stderr, "Usage: %s <name> [arguments]; the names here:\n", argv[0]);
        for (const QString& known : entries().keys())
            std::fprintf(stderr, "  %s\n", qPrintable(known));
        return 2;
    }
    current() = name;
    // The program then carries the test's name, as when every test was a program of its own: the application
    // name and what QtTest prints stay as they were.
    std::string program = QFileInfo(QString::fromLocal8Bit(argv[0])).dir().filePath(name).toStdString();
    std::vector<char*> arguments{program.data()};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return entry.value()(argc - 1, arguments.data());
}
