#pragma once

#include <QString>
#include <stdexcept>

// An error with VB's number and description, thrown inside the library and caught by a guarded procedure
// (which shows the library's error box) or, for the key-string player, by its caller.
class ZirbError : public std::runtime_error {
public:
    ZirbError(long number, const QString& description, const QString& source = QString())
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description),
          m_source(source) {}

    long number() const { return m_number; }
    QString description() const { return m_description; }
    QString source() const { return m_source; }

private:
    long m_number;
    QString m_description;
    QString m_source;
};
