#include "core/MessageText.h"

#include <atomic>
#include <memory>

namespace {
using Table = std::shared_ptr<const QList<QString>>;

// Null until a language is loaded: every message then shows its Dutch text.
std::atomic<Table>& current() {
    static std::atomic<Table> table;
    return table;
}
} // namespace

QString MessageText::text() const {
    const Table table = current().load(std::memory_order_acquire);
    if (table && m_slot < table->size())
        return table->at(m_slot);
    return QString::fromUtf8(m_dutch);
}

void MessageText::useTexts(QList<QString> texts) {
    current().store(texts.isEmpty() ? Table() : std::make_shared<const QList<QString>>(std::move(texts)),
                    std::memory_order_release);
}
