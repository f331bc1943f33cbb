#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class ZipPackage;

// Writes a zip package whole or not at all: it is written under a temporary name beside the target and takes the
// target's place only when every entry was written. An entry's data may be produced while the package is written,
// piece by piece, so that a large entry never has to be held whole; entries are produced in the order they were
// added.
class ZipWriter {
public:
    enum class Piece { More, Done, Failed };
    // Appends the next piece of the entry to `out`; Done after the last one, Failed to abandon the package.
    using Producer = std::function<Piece(QByteArray& out)>;

    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool open(const QString& targetPath);
    // The data is shared, not copied; it is read when the package is written.
    bool addBuffer(const QString& name, const QByteArray& data);
    bool addProduced(const QString& name, Producer producer);
    // An entry of another package, under its own name or another, copied as it is stored there: never inflated
    // here.
    bool addCopy(const ZipPackage& package, const QString& name, const QString& as = QString());
    // Writes the package and puts it in the target's place. False, with the reason in error(), when anything
    // failed; the target is then as it was and no temporary file is left.
    bool close();
    // Gives up an open package without writing anything.
    void discard();

    QString error() const { return m_error; }

private:
    bool add(const QString& name, void* source, bool compress = true);
    bool fail(const QString& message);

    void* m_archive = nullptr;
    QString m_target;
    QString m_partial;
    QList<QByteArray> m_buffers;
    QString m_error;
};
