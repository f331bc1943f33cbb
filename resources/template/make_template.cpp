// Builds the empty address book from its schema script: make_template <script> <output>.
// The script runs through the program's own connection, so the file is made the way the program reads it.

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace {

// Statements end with a semicolon at the end of a line; whole-line comments are dropped.
QStringList statementsOf(const QString& script) {
    QStringList statements;
    QString current;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            statements.append(current.trimmed().chopped(1));
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

int fail(const QString& message) {
    QTextStream(stderr) << "make_template: " << message << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return fail(QStringLiteral("usage: make_template <script> <output>"));
    const QString scriptPath = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);

    QFile scriptFile(scriptPath);
    if (!scriptFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1").arg(scriptPath));
    const QString script = QString::fromUtf8(scriptFile.readAll());

    // Built beside the output and moved into place at the end, so a failed build never leaves half a template.
    const QString partial = output.left(output.size() - 4) + QStringLiteral("-new.db3");
    QFile::remove(partial);
    {
        Connection db;
        if (!db.open(partial, Connection::OpenMode::CreateIfMissing))
            return fail(db.lastError());
        for (const QString& statement : statementsOf(script)) {
            if (!db.execute(statement))
                return fail(db.lastError());
        }
        // The built-in administrator starts with the empty password, stored only as its hash.
        const QString hash = PasswordHash::hash(QString());
        if (hash.isEmpty())
            return fail(QStringLiteral("cannot hash the administrator's password"));
        if (!db.execute(QStringLiteral("UPDATE tblGebruiker SET Wachtwoord=? WHERE Gebruikersnaam='Admin'"),
                        {Variant(hash)}))
            return fail(db.lastError());
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output))
        return fail(QStringLiteral("cannot write %1").arg(output));
    return 0;
}
