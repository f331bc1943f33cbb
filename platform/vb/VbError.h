#pragma once

#include <QString>
#include <stdexcept>

// An error with VB's number and description. Code that raises errors as VB code does throws it; a procedure
// that handles its own errors runs its body through catchVbError.
class VbError : public std::runtime_error {
public:
    VbError(long number, const QString& description, const QString& source = QString())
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

// VB's "Invalid procedure call", the number any other exception is reported under.
constexpr long VbErrInvalidProcedureCall = 5;
// VB's "Type mismatch": a value that cannot be taken as the type asked for.
constexpr long VbErrTypeMismatch = 13;

// Runs `procedure`; an exception is handed to `onError(number, description)` and gives false.
template <typename Procedure, typename OnError> bool catchVbError(Procedure&& procedure, OnError&& onError) {
    try {
        procedure();
        return true;
    } catch (const VbError& e) {
        onError(e.number(), e.description());
    } catch (const std::exception& e) {
        onError(VbErrInvalidProcedureCall, QString::fromUtf8(e.what()));
    }
    return false;
}
