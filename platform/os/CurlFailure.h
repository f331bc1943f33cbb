#pragma once

#include <QString>

// Why a libcurl transfer failed, as the program tells its users: the common causes in the user's words (no
// connection, no answer in time, an untrusted certificate, a broken connection, a refused log-in), with the
// library's own English text in the program's log.
namespace CurlFailure {
// The library's text for the code, or the transfer's own error buffer when that holds one.
QString libraryText(int code, const char* errorBuffer);
// The user's text for the common causes; empty for any other code. The library's text goes to the log.
QString commonCause(int code, const QString& libraryText);
// The user's text for any other code: the transfer failed, with the library's code for whoever looks into it.
QString otherCause(int code);
} // namespace CurlFailure
