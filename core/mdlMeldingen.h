#pragma once

#include <QString>

// The message texts shown to the user, one global each; loaded in Dutch at start-up and translated later.
extern QString g_sMelding;                    // the title of every message box: "Melding"
extern QString g_sMsgConnectieMislukt;        // the address database could not be opened
extern QString g_sMsgUpdateNietVoltooid;      // the schema upgrade failed; the program ends
extern QString g_sMsgAdresboekNieuwereVersie; // the address book belongs to a newer program; the program ends
