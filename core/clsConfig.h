#pragma once

#include <QString>

// The configuration record of the running workstation.
class clsConfig {
public:
    // The workstation number that prefixes every record number; 0 until it is found.
    long lWerkPlekNr = 0;
};

extern clsConfig* g_clsConfig;
// The computer name with blanks, points and single quotes removed and "-" written as "_"; it names the
// workstation's mark column and its rows in the numbering queue.
extern QString g_sComputerNaam;
