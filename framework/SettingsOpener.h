#pragma once

#include <QString>

class QWidget;

// Opens the settings dialog modal over the owner, on the page of that key when one is given. The dialog closes the
// address card as it loads: the card's typing is asked about first, as the list's own commands ask ("Nee" lets it
// go, "Annuleren" keeps it and the dialog does not open).
void openSettings(QWidget* owner, const QString& page = QString());
