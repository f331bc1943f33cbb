#pragma once

#include <QString>

class QObject;

// Chooses the tab with that key on a tab control of another window, reached by name: a tab strip with keyed tabs
// (its property SelectedKey) or a tab widget whose pages are named by their keys. A key without a tab chooses
// nothing. False when the object is no tab control.
bool SelectTabByKey(QObject* tabs, const QString& key);
