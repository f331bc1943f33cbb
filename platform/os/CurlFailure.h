#pragma once

#include <QString>

// Why a libcurl transfer failed, as the program tells its users. The library's own text stands in brackets after
// the common causes (no connection, no answer in time, an untrusted certificate) and alone for the others.
namespace CurlFailure {
// The library's text for the code, or the transfer's own error buffer when that holds one.
QString libraryText(int code, const char* errorBuffer);
// The user's text for the common causes; empty for any other code.
QString commonCause(int code, const QString& libraryText);
} // namespace CurlFailure
