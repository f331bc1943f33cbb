#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QVector>
#include <functional>
#endif

// The cells of a flex grid: texts in one flat vector, formats only for the cells that have one. The fixed rows
// are kept here too but are not part of the table the view shows: model row i is grid row fixedRows() + i.
class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct CellFormat {
        QColor backColor;
        QString fontName;
        bool bold = false;
        double fontSize = 0;
        bool isEmpty() const { return !backColor.isValid() && fontName.isEmpty() && !bold && fontSize <= 0; }
    };

    // The font name that marks a check-mark cell; such a cell shows its "P" as a check mark.
    static QString checkMarkFontName();

    explicit FlexGridModel(QObject* parent = nullptr);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    // Changing the shape keeps the texts and formats of the cells that remain.
    void setShape(int rows, int cols);
    void setFixedRows(int n);
    void setFixedCols(int n);

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    void clear();
    void insertRowTexts(int row, const QStringList& cells);
    void removeRowAt(int row);

    CellFormat format(int row, int col) const { return m_formats.value(key(row, col)); }
    void setBackColor(int row, int col, const QColor& color);
    void setFontName(int row, int col, const QString& name);
    void setBold(int row, int col, bool bold);

    int colAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    void setFixedBackColor(const QColor& color);
    void setBaseFont(const QFont& font) { m_baseFont = font; }
    QColor fixedBackColor() const { return m_fixedBack; }
    // The colour of the cells that are not fixed and have none of their own; invalid: none.
    void setDefaultBackColor(const QColor& color) { m_defaultBack = color; }
    QColor defaultBackColor() const { return m_defaultBack; }

    // While batching, changes are collected and reported once when the batch ends.
    void setBatching(bool on);

    // The text as drawn: a check-mark cell shows its "P" as the check-mark glyph.
    QString displayText(int row, int col) const;
    QFont cellFont(int row, int col, const QFont& base) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    quint64 key(int row, int col) const { return (quint64(quint32(row)) << 32) | quint32(col); }
    bool inRange(int row, int col) const { return row >= 0 && col >= 0 && row < m_rows && col < m_cols; }
    void changed(int row, int col);
    void editFormat(int row, int col, const std::function<void(CellFormat&)>& edit);
    void reshape(int rows, int cols, int insertAt, int removeAt);

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    QVector<QString> m_texts; // row-major, m_rows * m_cols
    QHash<quint64, CellFormat> m_formats;
    QVector<int> m_alignment;
    QColor m_fixedBack;
    QColor m_defaultBack;
    QFont m_baseFont;
    bool m_batching = false;
    bool m_batchDirty = false;
};
