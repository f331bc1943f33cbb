#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A compound file (the container of ".xls" workbooks and other older office documents): its streams by name. Only
// what the file holds is read; chains that loop or point outside the file end the stream there.
namespace CompoundFile {
// The stream of that name (the first, in the order of the directory), whole; none when the data is no compound file
// or holds no such stream.
std::optional<QByteArray> stream(const QByteArray& file, const QString& name);
// Whether the data is a compound file that holds a stream of that name, without reading the stream.
bool holds(const QByteArray& file, const QString& name);
} // namespace CompoundFile
