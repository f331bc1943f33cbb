#pragma once

#include <QHash>
#include <QString>

// Names of the window events by their numbers written in hexadecimal, for the window-watching code's
// diagnostics. Filled once per run.
void InitMessageNames();
void ReleaseMessageNames();
// The table; empty before InitMessageNames and after ReleaseMessageNames.
const QHash<QString, QString>& MessageNames();
