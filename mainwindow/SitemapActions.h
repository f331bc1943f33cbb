#pragma once

#include <QString>

// What a double click on a function of the program map runs, chosen by the function's Tag: the window behind it,
// opened on the right tab and with the right source, usually after the address card was prepared.
//
// Windows of other folders are loaded and driven by name: one that nothing registered opens nothing and ends its
// row there, as the main window's buttons do. An error in a step shows the standard error box and ends the row;
// what the earlier steps opened stays open. A Tag of no function runs nothing.
namespace SitemapActions {
void run(const QString& tag);
} // namespace SitemapActions
