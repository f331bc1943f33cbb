#include "mainwindow/AddressListWidths.h"

#include "core/SettingKeys.h"
#include "core/mdlSettings.h"
#include "framework/GridHelpers.h"
#include "framework/ShowOutcome.h"
#include "platform/ui/FlexGrid.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// Column 0 holds the key, column 1 the same key under the alias ID: the user's columns follow them.
constexpr int kFirstUserColumn = 2;

QString sectionOf(const FlexGrid& grid) {
    return grid.objectName() + QLatin1Char('_') + grid.property("Tag").toString();
}

// The user's columns by their field names (row 0); a field the layout names twice keeps the first one's width.
QList<QPair<int, QString>> namedColumns(const FlexGrid& grid) {
    QList<QPair<int, QString>> columns;
    QStringList seen;
    for (int c = kFirstUserColumn; c < grid.cols(); ++c) {
        const QString field = grid.textMatrix(0, c);
        if (field.isEmpty() || seen.contains(field, Qt::CaseInsensitive))
            continue;
        seen << field;
        columns.append({c, field});
    }
    return columns;
}

// The widths stored by number: restored onto the columns as they stand, kept by name from now on, and removed.
void takeOverNumberedWidths(FlexGrid& grid) {
    const QString section = sectionOf(grid);
    static const QRegularExpression numbered(QStringLiteral("^Col_\\d+$"), QRegularExpression::CaseInsensitiveOption);
    const QStringList stored = ShowOutcome(ReadINISectionKeys(section));
    QStringList numberedKeys;
    for (const QString& key : stored)
        if (numbered.match(key).hasMatch())
            numberedKeys << key;
    if (numberedKeys.isEmpty())
        return;
    if (numberedKeys.size() == stored.size()) {
        LoadGridLayout(grid);
        AddressListWidths::save(grid);
    }
    ShowOutcome(DeleteINIKeys(section, numberedKeys));
}
} // namespace

namespace AddressListWidths {
void save(const FlexGrid& grid) {
    const QString section = sectionOf(grid);
    QList<SettingKey> settings;
    QStringList widths;
    for (const auto& [col, field] : namedColumns(grid)) {
        settings << SettingKeys::GridColumnWidthByName(section, field, grid.colWidth(col));
        widths << QString::number(grid.colWidth(col));
    }
    if (!settings.isEmpty())
        ShowOutcome(WriteSettings(settings, widths));
}

QList<int> restore(FlexGrid& grid) {
    takeOverNumberedWidths(grid);
    const QString section = sectionOf(grid);
    const QList<QPair<int, QString>> columns = namedColumns(grid);
    QList<SettingKey> settings;
    for (const auto& [col, field] : columns)
        settings << SettingKeys::GridColumnWidthByName(section, field, -1);
    const QStringList widths = settings.isEmpty() ? QStringList() : ShowOutcome(ReadSettings(settings));
    QList<int> restored;
    for (int i = 0; i < columns.size(); ++i) {
        bool ok = false;
        const double width = widths.value(i).trimmed().toDouble(&ok);
        if (!ok || width < 0)
            continue; // none stored: the column keeps its fitted width
        grid.setColWidth(columns[i].first, int(std::nearbyint(width)));
        restored << columns[i].first;
    }
    return restored;
}
} // namespace AddressListWidths
