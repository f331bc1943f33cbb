#include "platform/formats/CompoundFile.h"

#include <QList>
#include <QtEndian>

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr qsizetype kHeaderSize = 512;
constexpr qsizetype kDirectoryEntrySize = 128;
constexpr quint8 kStreamEntry = 2;

quint32 u32(const QByteArray& data, qsizetype at) {
    return at >= 0 && at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.constData() + at) : kEndOfChain;
}

QList<quint32> entriesOf(const QByteArray& table) {
    QList<quint32> entries;
    for (qsizetype i = 0; i + 4 <= table.size(); i += 4)
        entries.append(u32(table, i));
    return entries;
}

// Sectors of equal size from an offset on (the file's after its header, or the mini stream's), and the table
// that chains them.
class Sectors {
public:
    Sectors(const QByteArray& data, int shift, qsizetype offset)
        : m_data(data), m_size(qsizetype(1) << shift), m_offset(offset) {}

    qsizetype count() const { return (m_data.size() - m_offset) / m_size; }
    QByteArray sector(quint32 n) const {
        return n < quint32(count()) ? m_data.mid(m_offset + qsizetype(n) * m_size, m_size) : QByteArray();
    }
    void setTable(QList<quint32> table) { m_table = std::move(table); }
    // The sectors of a chain, in order; it ends at the end of chain, at a sector outside the file or the table, or
    // where it would loop.
    QList<quint32> chain(quint32 first) const {
        QList<quint32> sectors;
        for (quint32 n = first; n < quint32(count()) && n < quint32(m_table.size()) && sectors.size() <= count();
             n = m_table.at(n))
            sectors.append(n);
        return sectors;
    }
    QByteArray read(quint32 first) const {
        QByteArray data;
        for (const quint32 n : chain(first))
            data += sector(n);
        return data;
    }

private:
    const QByteArray& m_data;
    qsizetype m_size;
    qsizetype m_offset;
    QList<quint32> m_table;
};

// The stream of that name, read when asked; an empty text stands for it when it is not.
std::optional<QByteArray> findStream(const QByteArray& file, const QString& name, bool read) {
    if (file.size() < kHeaderSize || !file.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return std::nullopt;
    const int shift = qFromLittleEndian<quint16>(file.constData() + 0x1E);
    const int miniShift = qFromLittleEndian<quint16>(file.constData() + 0x20);
    if ((shift != 9 && shift != 12) || miniShift != 6)
        return std::nullopt;
    Sectors sectors(file, shift, kHeaderSize);

    // The allocation table's sectors: 109 in the header, the rest in a chain of their own.
    QList<quint32> tableSectors;
    for (qsizetype i = 0; i < 109; ++i)
        tableSectors.append(u32(file, 0x4C + i * 4));
    quint32 more = u32(file, 0x44);
    while (more < quint32(sectors.count()) && tableSectors.size() <= sectors.count()) {
        const QByteArray s = sectors.sector(more);
        const qsizetype last = s.size() / 4 - 1;
        for (qsizetype i = 0; i < last; ++i)
            tableSectors.append(u32(s, i * 4));
        more = u32(s, last * 4);
    }
    // One entry per sector of the file is all the table can use.
    QByteArray table;
    for (qsizetype i = 0; i < tableSectors.size() && table.size() < sectors.count() * 4; ++i)
        table += sectors.sector(tableSectors.at(i));
    sectors.setTable(entriesOf(table));

    const QByteArray directory = sectors.read(u32(file, 0x30));
    if (directory.size() < kDirectoryEntrySize)
        return std::nullopt;
    const quint32 cutoff = u32(file, 0x38);
    for (qsizetype at = 0; at + kDirectoryEntrySize <= directory.size(); at += kDirectoryEntrySize) {
        const int nameBytes = qFromLittleEndian<quint16>(directory.constData() + at + 0x40);
        if (nameBytes < 2 || nameBytes > 64 || quint8(directory.at(at + 0x42)) != kStreamEntry)
            continue;
        const QString entryName = QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + at),
                                                     qsizetype(nameBytes / 2 - 1));
        if (entryName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!read)
            return QByteArray();
        const quint32 start = u32(directory, at + 0x74);
        const quint32 size = u32(directory, at + 0x78);
        QByteArray data;
        if (size >= cutoff) {
            data = sectors.read(start);
        } else {
            // A small stream lies in 64-byte pieces of the mini stream, which the root entry holds.
            const QByteArray miniStream = sectors.read(u32(directory, 0x74));
            Sectors mini(miniStream, miniShift, 0);
            mini.setTable(entriesOf(sectors.read(u32(file, 0x3C))));
            data = mini.read(start);
        }
        return data.left(size);
    }
    return std::nullopt;
}

} // namespace

namespace CompoundFile {

std::optional<QByteArray> stream(const QByteArray& file, const QString& name) {
    return findStream(file, name, true);
}

bool holds(const QByteArray& file, const QString& name) {
    return findStream(file, name, false).has_value();
}

} // namespace CompoundFile
