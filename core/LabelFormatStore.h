#pragma once

#include "core/TableStore.h"

#include <QStringList>
#include <optional>

// The key of a label or envelope format (Id).
struct LabelFormatKey {
    qint64 value = 0;

    bool isValid() const { return value > 0; }
    bool operator==(const LabelFormatKey&) const = default;
};

// One label or envelope format as stored: its name and the measures of its sheet.
class LabelFormatRecord : public StoredRecord {
public:
    LabelFormatRecord() = default;
    LabelFormatRecord(QList<Field> fields, std::vector<Variant> values) : StoredRecord(fields, std::move(values)) {}

    LabelFormatKey key() const;
    QString naam() const { return text(QStringLiteral("Naam")); }
    // A measure or count of the sheet; 0 for Null, Empty and a value that is no number, as every reader takes it.
    double measure(const QString& column) const;
};

// Every read of the label formats (tblEtiketFormaat) by the format editor and the print dialog, and the statements
// the editor's navigator and chooser bind: the windows hand over keys and names, each value bound.
class LabelFormatStore : public TableStore {
public:
    explicit LabelFormatStore(Connection& connection) : TableStore(connection) {}

    // What the editor's navigator binds: every format, or only the one of that key.
    static BoundQuery allFormats();
    static BoundQuery cardQuery(LabelFormatKey key);
    // The editor's chooser's rows, key and name, in its drop-down's tag notation.
    static QString chooserTag();

    // The names, in their order; empty, with the error, when the read fails.
    CoreOutcome<QStringList> names();
    // The format of that name, compared as the database compares text; none when there is none or the read fails.
    CoreOutcome<std::optional<LabelFormatRecord>> readNamed(const QString& name);
    // Whether a format other than `except` carries that name (any format when `except` is not valid); none when
    // the read fails.
    CoreOutcome<std::optional<bool>> nameTaken(const QString& name, LabelFormatKey except);
};
