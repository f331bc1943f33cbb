#pragma once

#include <QString>

// VB's message-box constants, which the program's code combines as it did.
namespace Vb {
enum Buttons : int {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
enum Result : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
} // namespace Vb

// The text of the standard error box: "Error <number> (<description>) in <source> -> <procedure>".
QString ErrorBoxText(long number, const QString& description, const QString& source, const QString& procedure);
