#pragma once

#include "controls/ZirbDrop.h"
#include "platform/ui/FlexGrid.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>

// Opens the drop-down's list as a click on its button does. Empty when the list shows as it should: open, in whole
// rows, with the current choice and the number of entries whole in the two boxes over its first row; else what is
// wrong.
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
    for (const QLineEdit* box : {drop->infoBox(), drop->infoBoxRecordCount()}) {
        if (!box || !box->isVisible())
            return QStringLiteral("a box over the list is not shown");
        QStyleOptionFrame frame;
        frame.initFrom(box);
        const QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
        if (QFontMetrics(box->font()).horizontalAdvance(box->text()) > room.width())
            return QStringLiteral("\"%1\" does not fit its box (%2 pixels)").arg(box->text()).arg(room.width());
    }
    if (drop->infoBox()->text() != drop->text())
        return QStringLiteral("the box shows \"%1\" for the choice \"%2\"").arg(drop->infoBox()->text(), drop->text());
    return QString();
}
