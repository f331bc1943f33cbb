/*
 * Edits the field lists of the layouts of every other computer, in memory, and then stores them
 * all at once. read must come first: addField and removeField change each loaded row locally, and
 * write sends those changes as one batch. When read failed or never ran, the edits do nothing and
 * write reports success.
 */
#include "core/OtherLayouts.h"

#include "core/LayoutTokens.h"
#include "platform/db/RecordSet.h"

namespace {
const QString kAvailable = QStringLiteral("VeldindelingAdresboek");
const QString kVisible = QStringLiteral("VeldindelingHoofdvenster");
} // namespace

OtherLayouts::OtherLayouts(Connection& db) : m_db(db) {}

OtherLayouts::~OtherLayouts() = default;

bool OtherLayouts::read(const QString& computer) {
    m_rows = std::make_unique<RecordSet>(m_db);
    m_rows->setLockType(RecordSet::LockType::BatchOptimistic);
    if (!m_rows->open(QStringLiteral("SELECT * FROM tblVeldindeling WHERE Not Computernaam=?"), {computer})) {
        m_error = m_rows->lastError();
        // Drops the rows on failure, so that later edits do nothing instead of touching a
        // half-opened set.
        m_rows.reset();
        return false;
    }
    return true;
}

void OtherLayouts::addField(const QString& name) {
    if (!m_rows)
        return;
    for (bool more = m_rows->moveFirst(); more && !m_rows->eof(); more = m_rows->moveNext()) {
        // Only the available list gains the field; the visible list is left as it is.
        m_rows->setValue(kAvailable, LayoutTokens::append(m_rows->value(kAvailable), name));
        m_rows->update();
    }
}

void OtherLayouts::removeField(const QString& name) {
    if (!m_rows)
        return;
    for (bool more = m_rows->moveFirst(); more && !m_rows->eof(); more = m_rows->moveNext()) {
        for (const QString& list : {kAvailable, kVisible}) {
            const Variant before = m_rows->value(list);
            const QString after = LayoutTokens::remove(before, name);
            // A list without the field stays as stored, Null included.
            if (after != before.toString())
                m_rows->setValue(list, after);
        }
        m_rows->update();
    }
}

bool OtherLayouts::write() {
    // With nothing loaded there is nothing to send, which counts as success.
    if (!m_rows || m_rows->recordCount() == 0)
        return true;
    if (!m_rows->updateBatch()) {
        m_error = m_rows->lastError();
        return false;
    }
    return true;
}
