#pragma once

#include <QObject>
#include <QStringList>

class FlexGrid;
class QLabel;
class QLineEdit;
class QWidget;
class ZirbDrop;
class frmConfig;

// The settings dialog's page "Vertaling" (administrators): the translation table tblTekst, one row per Dutch text
// and one column per language. For now the page shows the table and its row count, and holds the language list
// that the dialog's settings loader fills and the hidden cell editor the dialog binds to the grid.
class TranslationPage : public QObject {
    Q_OBJECT

public:
    TranslationPage(frmConfig& dialog, QWidget* frame);

    ZirbDrop* cmbTaal;
    FlexGrid* Grid_Vertaling;
    QLineEdit* txtInput;
    QLabel* lblRecords;

    // Fills the grid with the texts and their languages, ordered by the Dutch text, and shows how many texts the
    // table holds. Runs each time the page's tab is selected.
    void LoadGridVertaling();

    // The language codes of the comma-separated list that are columns of tblTekst, in the list's order: one to
    // three capitals each, so that they may stand in SQL as names.
    static QStringList languageColumns(const QString& talen);

private:
    frmConfig& m_dialog;
};
