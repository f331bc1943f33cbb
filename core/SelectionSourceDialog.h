#pragma once

#include <QDialog>
#include <initializer_list>

// A dialog that takes its addresses from the selection window while that window is loaded: it hides its own
// source choice, keeps the selection's result query, and shows the selection window again when it closes.
class SelectionSourceDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sSQL_RESULT READ resultQuery)

public:
    explicit SelectionSourceDialog(QWidget* parent = nullptr);

    // The selection's result query; empty when the dialog was loaded without the selection window.
    QString resultQuery() const { return m_resultQuery; }

protected:
    // When the selection window is loaded: hides the source choice and takes its result. True when it did.
    bool takeSelection(std::initializer_list<QWidget*> sourceChoice);
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_resultQuery;
};
