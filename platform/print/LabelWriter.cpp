/*
 * Keeps one table, for the whole program, from a program name to its factory: registering again
 * under a name replaces the factory, and create calls the one found, giving null when none is
 * registered.
 */
#include "platform/print/LabelWriter.h"

#include <QHash>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLabelWriter, "quorvel.labelwriter")

namespace {
QHash<QString, LabelWriters::Factory>& factories() {
    static QHash<QString, LabelWriters::Factory> f;
    return f;
}
} // namespace

LabelWriter::~LabelWriter() = default;

namespace LabelWriters {

void registerWriter(const QString& programName, Factory factory) {
    factories().insert(programName, std::move(factory));
}

void unregisterWriter(const QString& programName) {
    factories().remove(programName);
}

std::unique_ptr<LabelWriter> create(const QString& programName) {
    const auto it = factories().constFind(programName);
    // A registered factory may still give null, as DymoLabelWriter::create does without a
    // LabelWriter queue; that is logged too.
    std::unique_ptr<LabelWriter> writer = it == factories().constEnd() ? nullptr : (*it)();
    if (!writer)
        qCInfo(lcLabelWriter).noquote() << "No label writer is installed as" << programName;
    return writer;
}

} // namespace LabelWriters
