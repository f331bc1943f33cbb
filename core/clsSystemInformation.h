#pragma once

#include <QString>

// The folders that stand for the Windows folder and the Windows system folder. Both are the user's own
// counterparts, as a program on Linux writes nowhere outside the user's home: the data folder
// (~/.local/share/), whose "fonts/" the desktop reads as the fonts folder, and the library folder
// (~/.local/lib/). Each ends in "/"; the empty text when the system gives no home folder.
class clsSystemInformation {
public:
    QString GetWindowsDir() const;
    QString GetWindowsSysDir() const;
    // The text before the first NUL character, or the whole text when it holds none.
    static QString StringFromBuffer(const QString& buffer);
};
