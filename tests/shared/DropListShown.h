#pragma once

#include "controls/ZirbDrop.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// Opens the drop-down's list as a click on its button does. Empty when the list shows as it should: open, in whole
// rows, and nothing lying over it, so that each entry shows once; else what is wrong.
inline QString openDropList(ZirbDrop* drop) {
    QTest::mouseClick(drop->findChild<QToolButton*>(QStringLiteral("cmdDropdown")), Qt::LeftButton);
    if (!drop->isListOpen())
        return QStringLiteral("the list did not open");
    const FlexGrid* list = drop->MSHFlexGrid1();
    const int row = list->rowHeightPx(1);
    if (row > 0 && (list->height() - 2 * list->frameWidth()) % row != 0)
        return QStringLiteral("the list's last row is cut (%1 pixels of rows of %2)")
            .arg(list->height() - 2 * list->frameWidth())
            .arg(row);
    for (const QLineEdit* box : {drop->infoBox(), drop->infoBoxRecordCount()})
        if (box && box->isVisible())
            return QStringLiteral("a box lies over the list, showing \"%1\"").arg(box->text());
    return QString();
}
