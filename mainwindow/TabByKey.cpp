/*
 * Selects a tab by key on another window's tab control: through its SelectedKey property when it
 * has one, otherwise by matching a QTabWidget page's object name.
 */
#include "mainwindow/TabByKey.h"

#include <QTabWidget>

bool SelectTabByKey(QObject* tabs, const QString& key) {
    if (!tabs)
        return false;
    if (tabs->metaObject()->indexOfProperty("SelectedKey") >= 0)
        return tabs->setProperty("SelectedKey", key);
    auto* tabWidget = qobject_cast<QTabWidget*>(tabs);
    if (!tabWidget)
        return false;
    // Every page is checked, so when several pages share the name, the last one wins. When none
    // match, the current tab stays and the result is still true.
    for (int i = 0; i < tabWidget->count(); ++i)
        if (tabWidget->widget(i)->objectName() == key)
            tabWidget->setCurrentIndex(i);
    return true;
}
