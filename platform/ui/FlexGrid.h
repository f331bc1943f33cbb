#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "platform/ui/VbColor.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QTableView>
#include <QVector>
#include <optional>
#endif

class FlexGridModel;
class FlexGridHeader;

// A flex grid on Qt's model/view: rows and columns addressed as grid rows and columns (the fixed rows first),
// sizes in twips, the current cell, top row and left column set by code without the grid's own events, and the
// grid's events as signals. The fixed rows stand in the header and never scroll; the cells are kept in one
// compact model, so the grid creates no object per cell.
//
// Moving the current cell or the top row by code never raises RowColChange, SelChange or Scroll; only the
// user's keys, clicks and scrolling do.
class FlexGrid : public QTableView {
    Q_OBJECT
    // The colours and looks the program sets by name.
    Q_PROPERTY(OleColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(OleColor BackColorBkg READ backColorBkg WRITE setBackColorBkg)
    Q_PROPERTY(OleColor BackColorFixed READ backColorFixedValue WRITE setBackColorFixedValue)
    Q_PROPERTY(QFont FontFixed READ fontFixed WRITE setFontFixed)
    Q_PROPERTY(int GridLines READ gridLines WRITE setGridLines)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)

public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    FlexGridModel* gridModel() const { return m_model; }

    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    int fixedRows() const;
    void setFixedRows(int n);
    int fixedCols() const;
    void setFixedCols(int n);

    int row() const { return m_row; }
    void setRow(int row);
    int col() const { return m_col; }
    void setCol(int col);
    int topRow() const;
    void setTopRow(int row);
    int leftCol() const;
    void setLeftCol(int col);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    QString text() const { return textMatrix(m_row, m_col); }
    void setText(const QString& text) { setTextMatrix(m_row, m_col, text); }

    // Sizes and positions in twips.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    void setRowHeightMin(int twips);
    int colPos(int col) const;
    // The user dragged this column's width since the grid's columns were last set up: the width is the user's.
    bool userSized(int col) const { return m_userSized.contains(col); }
    // The column's width is the one the user chose earlier, set back by code: it holds as a dragged one does.
    void setUserSized(int col) { m_userSized.insert(col); }
    // A press of the left button on a column edge in the fixed rows is dragging a width, until the button is up
    // (its MouseUp included).
    bool sizingColumn() const { return m_sizingColumn; }
    // The current cell's place from the grid's top left corner, and its size, as shown now.
    int cellLeft() const;
    int cellTop() const;
    int cellWidth() const;
    int cellHeight() const;
    int widthTwips() const;
    int heightTwips() const;
    void setHeightTwips(int twips);
    // The width the columns can use without a horizontal scroll bar.
    int clientWidthTwips() const;
    // The width of a text in the grid's font.
    int textWidthTwips(const QString& text) const;
    int twipsFromPixels(int pixels) const;
    int pixelsFromTwips(int twips) const;

    // 0 general, 1 left (centred vertically), 4 centre, 7 right; -1 as column means every column.
    int colAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // Formats of the current cell.
    QString cellFontName() const;
    bool cellFontBold() const;
    double cellFontSize() const;
    QColor backColorFixed() const;
    void setBackColorFixed(const QColor& color);
    // The cells' own colour (a cell's colour of its own shows over it) and the grid's colour beyond the cells.
    OleColor backColor() const;
    void setBackColor(OleColor color);
    OleColor backColorBkg() const;
    void setBackColorBkg(OleColor color);
    // The font of the fixed rows: the grid's font until one is given.
    QFont fontFixed() const;
    void setFontFixed(const QFont& font);
    // 0 no lines between the cells; any other style draws them.
    int gridLines() const { return m_gridLines; }
    void setGridLines(int style);

    int mergeCells() const { return m_mergeCells; }
    void setMergeCells(int mode) { m_mergeCells = mode; }
    void setMergeRow(int row, bool merge) { m_mergedRows.insert(row, merge); }

    bool rowIsVisible(int row) const;
    // Lays the rows and columns out now rather than at the next paint, so scroll bars and positions are current.
    void layoutNow() const;
    // Pixel height of the fixed rows and of a row.
    int fixedRowsHeightPx() const;
    int rowHeightPx(int row) const;
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);
    // 0 none, 1 horizontal, 2 vertical, 3 both (each as needed).
    void setScrollBarsMode(int mode);
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    // 1 the arrow, 7 the up-down arrow.
    void setMousePointer(int pointer);

    // Every text and cell format goes; the shape stays.
    void clear();
    // Back to an empty grid without formats, merges or sizes of its own.
    void clearStructure();
    // One row from tab-separated cells, at the end or before row index.
    void addItem(const QString& item, int index = -1);
    void removeItem(int row);

signals:
    void RowColChange();
    void SelChange();
    void Scroll();
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shift);
    // Positions in twips from the grid's top left corner; button 1 left, 2 right, 4 middle.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool event(QEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // A flex grid has no type-ahead: a typed character never moves the current cell.
    void keyboardSearch(const QString& search) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FlexGridHeader;
    int defaultRowHeightPx() const;
    int firstUserCol() const;
    void applySizes();
    // The sizes of the model's rows from first to last alone, the other rows staying as they are.
    void applyRowSizes(int firstModelRow, int lastModelRow);
    // The height of a row without a height of its own, pixels.
    int defaultSectionPx() const;
    void syncCurrent();
    // The view selects the cell a key or click aimed at once the grid's handlers are done with it; when they moved
    // the current cell meanwhile (a page turned), the selection goes back to where the current cell is.
    void keepCurrentSelected();
    void emitMouse(QObject* source, QMouseEvent* event);
    Qt::CursorShape pointerShape() const;
    OleColor backColorFixedValue() const { return qColorToVbColor(backColorFixed()); }
    void setBackColorFixedValue(OleColor color) { setBackColorFixed(vbColorToQColor(color, palette())); }

    FlexGridModel* m_model = nullptr;
    FlexGridHeader* m_header = nullptr;
    int m_row = 0;
    int m_col = 0;
    int m_silent = 0;
    bool m_redraw = true;
    int m_scrollBars = 3;
    int m_borderStyle = 1;
    int m_mousePointer = 1;
    int m_mergeCells = 0;
    int m_gridLines = 1;
    std::optional<QFont> m_fontFixed;
    int m_rowHeightMinTwips = 0;
    bool m_sizingColumn = false;
    QSet<int> m_userSized;
    QHash<int, bool> m_mergedRows;
    QHash<int, int> m_rowHeightTwips; // only the rows given a height of their own
    QVector<int> m_colWidthTwips;     // -1: the default width
};
