#include "platform/formats/TextPool.h"

namespace {
// Characters per block: 64 kB, below what the allocator maps afresh from the system each time, so that freed
// blocks serve the next read.
constexpr qsizetype kBlockChars = qsizetype(32) << 10;
} // namespace

TextPool::Ref TextPool::add(QStringView text, qint64& taken) {
    if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < text.size()) {
        // A text longer than a block has a block of its own.
        m_blocks.emplace_back();
        m_blocks.back().reserve(qMax(kBlockChars, text.size()));
        taken += qint64(m_blocks.back().capacity()) * qint64(sizeof(QChar));
    }
    QString& block = m_blocks.back();
    const Ref ref{qint32(m_blocks.size() - 1), qint32(block.size()), qint32(text.size())};
    block.append(text);
    return ref;
}

QString TextPool::text(const Ref& ref) const {
    if (ref.length == 0)
        return QString();
    return m_blocks.at(size_t(ref.block)).mid(ref.start, ref.length);
}
