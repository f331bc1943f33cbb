#pragma once

#include <QHash>
#include <QString>

// The names of the standard Windows window messages, as the window-watching code logs what a window received.
// Keyed by the message number in uppercase hexadecimal without leading zeros ("F", "1A", "3C9"). Built once
// per run; empty before InitMessageNames and after ReleaseMessageNames.
void InitMessageNames();
void ReleaseMessageNames();
const QHash<QString, QString>& MessageNames();

// The name of a message number; a number without an entry gets the text of the range it lies in.
QString GetMessageName(qint32 msg);
