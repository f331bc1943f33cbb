/*
 * Fills FlexGrid controls from queries on the program connection, fits column widths to their
 * texts, and keeps column widths in the settings store. LoadGrid ties these together: it saves an
 * earlier fill's widths before clearing, fills the grid, restores stored widths, then hides the
 * key column and the field-name row. The settings section comes from the grid's objectName and
 * Tag, so two grids alike in both share their widths. Widths are in twips and are rounded
 * halves-to-even before a grid takes them.
 */
#include "framework/GridHelpers.h"

#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/clsConnection.h"
#include "framework/FormTranslation.h"
#include "framework/ShowOutcome.h"
#include "platform/db/AdoError.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellRule.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QFontMetricsF>
#include <cmath>

namespace {

const QString kGridHelpersSource = QStringLiteral("mdlFunctions");

QString layoutSection(const FlexGrid& grid) {
    // For a grid named grdList with Tag Klanten the section is grdList_Klanten; an empty Tag still
    // leaves the underscore.
    return grid.objectName() + QLatin1Char('_') + grid.property("Tag").toString();
}

int whole(double value) {
    return int(std::nearbyint(value));
} // halves to even

// The width of a text in twips, as the window's TextWidth measures it.
double textWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text) * twipsPerPixelX();
}

} // namespace

namespace GridHelpers {

QString captionOf(const QString& fieldName) {
    const qsizetype dot = fieldName.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return fieldName;
    // Klant.Naam gives Naam, dbo.Klant.Naam gives Klant, Naam stays Naam, and Klant. gives an
    // empty caption.
    const qsizetype next = fieldName.indexOf(QLatin1Char('.'), dot + 1);
    return next < 0 ? fieldName.mid(dot + 1) : fieldName.mid(dot + 1, next - dot - 1);
}

} // namespace GridHelpers

void LoadGrid(FlexGrid& grid, const QString& sql) {
    Connection* connection = ProgramConnection();
    // A missing or closed connection, like a failing query below, is reported and leaves the grid
    // as it was, since nothing is cleared before both checks pass.
    if (!connection || !connection->isOpen()) {
        ShowErrorBox(3704, QStringLiteral("Operation is not allowed when the object is closed."), kGridHelpersSource,
                     QStringLiteral("LoadGrid"));
        return;
    }
    RecordSet records(*connection);
    if (!records.open(sql)) {
        ShowErrorBox(AdoError::kCommandFailed, records.lastError(), kGridHelpersSource, QStringLiteral("LoadGrid"));
        return;
    }
    // Only a grid in which an earlier fill left its field names saves its widths, so a fresh
    // grid's default widths never overwrite stored ones.
    if (grid.rows() > 0 && grid.cols() > 0 && !grid.textMatrix(0, 0).isEmpty())
        SaveGridLayout(grid);
    grid.clear();
    grid.setRedraw(false);

    const int recordCount = records.recordCount();
    const QList<Field>& fields = records.fields();
    const int fieldCount = int(fields.size());
    // Two header rows sit above the records: 5 records give 7 rows.
    grid.setRows(recordCount + 2);
    grid.setCols(fieldCount);
    grid.setFixedCols(1);
    for (int c = 0; c < fieldCount; ++c) {
        grid.setTextMatrix(0, c, fields[c].name);
        grid.setTextMatrix(1, c, TranslateWord(GridHelpers::captionOf(fields[c].name)));
    }
    // Without records the two fixed rows would fill the grid; the third row gives the current cell
    // at row 2 a place.
    if (grid.rows() == 2)
        grid.setRows(3); // one empty data row
    grid.setFixedRows(2);
    for (int r = 0; r < recordCount; ++r, records.moveNext()) {
        for (int c = 0; c < fieldCount; ++c)
            GridCellRule::fill(grid, r + 2, c, fields[c], records.value(c), GridCellRule::Marks::KeepStoredText);
    }
    grid.setRowHeightMin(0);
    if (recordCount > 0) {
        grid.setVisible(true);
        // The grid can stay invisible while its window is hidden, so focus goes only to a grid
        // that really shows.
        if (grid.isVisible())
            grid.setFocus();
    }
    // A query of fewer than three columns puts the current cell on its last column.
    grid.setRow(2);
    // Five columns give column 2; two columns give column 1.
    grid.setCol(qMin(2, fieldCount - 1));
    LoadGridLayout(grid);
    // Hidden after the restore, so a width stored for column 0 never makes it visible again.
    grid.setColWidth(0, 0);
    grid.setRowHeight(0, 0);
    grid.setRedraw(true);
}

void FG_AutosizeCols(FlexGrid& grid, int firstCol, int lastCol, bool useCellFonts) {
    const QFont windowFont = grid.window()->font();
    const int keepRow = grid.row();
    const int keepCol = grid.col();
    grid.setRedraw(false);
    const int first = firstCol == -1 ? 0 : firstCol;
    const int last = lastCol == -1 ? grid.cols() - 1 : lastCol;
    for (int c = first; c <= last; ++c) {
        int widest = 0;
        for (int r = 0; r < grid.rows(); ++r) {
            QFont font = windowFont;
            if (useCellFonts) {
                // The cell font getters read the current cell, so the cursor moves here and is put
                // back only in this mode.
                grid.setRow(r);
                grid.setCol(c);
                if (!grid.cellFontName().isEmpty())
                    font.setFamily(grid.cellFontName());
                font.setBold(grid.cellFontBold());
                if (grid.cellFontSize() > 0)
                    font.setPointSizeF(grid.cellFontSize());
            }
            const int w = whole(textWidth(font, grid.textMatrix(r, c)));
            if (w > widest)
                widest = w;
            // Row 0 never gets the extra room. Header 1000 twips, row 1 800, row 2 1200: widest
            // becomes 1200, then 1650, and the column is one W wider than that.
            if (r != 0 && w == widest)
                widest = w + 450;
        }
        grid.setColWidth(c, whole(textWidth(windowFont, QStringLiteral("W")) + widest));
    }
    if (useCellFonts) {
        grid.setRow(keepRow);
        grid.setCol(keepCol);
    }
    grid.setRedraw(true);
}

// A grid's layout is read and written in one opening of the settings store: a list loads often.
void SaveGridLayout(const FlexGrid& grid) {
    const QString section = layoutSection(grid);
    QList<SettingKey> settings;
    QStringList widths;
    for (int i = 0; i < grid.cols(); ++i) {
        settings << SettingKeys::GridColumnWidth(section, i, grid.colWidth(i));
        widths << QString::number(grid.colWidth(i));
    }
    ShowOutcome(WriteSettings(settings, widths));
}

QList<int> ColumnsWithoutStoredWidth(const FlexGrid& grid) {
    const QString section = layoutSection(grid);
    QList<SettingKey> settings;
    for (int i = 0; i < grid.cols(); ++i)
        settings << SettingKeys::GridColumnWidth(section, i, -1);
    const QStringList widths = ShowOutcome(ReadSettings(settings));
    QList<int> columns;
    for (int i = 0; i < grid.cols(); ++i) {
        bool ok = false;
        const double width = widths.value(i).trimmed().toDouble(&ok);
        // A missing, non-numeric or negative value all count as no stored width.
        if (!ok || width < 0)
            columns << i;
    }
    return columns;
}

QList<int> LoadGridLayout(FlexGrid& grid) {
    const QString section = layoutSection(grid);
    const int first = grid.colWidth(0) == 0 ? 1 : 0;
    QList<SettingKey> settings;
    for (int i = first; i < grid.cols(); ++i)
        settings << SettingKeys::GridColumnWidth(section, i, -1);
    const QStringList widths = ShowOutcome(ReadSettings(settings));
    QList<int> restored;
    for (int i = first; i < grid.cols(); ++i) {
        bool ok = false;
        const double width = widths.value(i - first).trimmed().toDouble(&ok);
        // Values are offset by first. With column 0 hidden, reading 900, -1, abc, 1200 for columns
        // 1 to 4 sets column 1, keeps column 2, stops at column 3 and returns [1]; a list shorter
        // than the columns stops the same way.
        if (!ok)
            break;
        if (width < 0)
            continue; // none stored: the column keeps its width
        grid.setColWidth(i, whole(width));
        restored << i;
    }
    return restored;
}
