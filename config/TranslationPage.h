#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/UnsavedTyping.h"

#include <QObject>
#include <QStringList>
#endif

class FlexGrid;
class QLabel;
class QLineEdit;
class QWidget;
class ZirbButton;
class ZirbDrop;
class ZirbText;
class clsEditControl;
class frmConfig;

// The settings dialog's page "Vertaling" (administrators): the translation table tblTekst, one row per Dutch text
// (Standaard) and one column per language code of tblSystem's item Talen. Cells of the language columns are edited
// in place and saved one by one, text rows deleted; languages are added and removed as columns, and the language
// chosen here becomes the program's at its next start, through a restart by the updater.
//
// A language code goes into SQL only as a column tblTekst has, quoted; a new one only as a plain name that is no
// keyword. Texts always go in as values.
class TranslationPage : public QObject, public UnsavedTyping {
    Q_OBJECT

public:
    TranslationPage(frmConfig& dialog, QWidget* frame);

    // Fills the grid with the texts and their languages, ordered by the Dutch text, and shows how many texts the
    // table holds. Runs each time the page's tab is selected.
    void LoadGridVertaling();
    // The list of languages, with the program's language chosen.
    void showLanguages();
    // The edit control edits the grid's cells in the page's input box, and what it saves goes into the table.
    void attachEditor(clsEditControl& editor);
    // Keeps the grid's column widths for the next time.
    void saveGridLayout();

    // A language code typed and not added yet; added as "Toevoegen" adds it. (A cell edited in place is the edit
    // control's.)
    bool holdsTyping() const override;
    bool saveTyping() override;

private:
    void Grid_Vertaling_KeyPress(int& KeyAscii);
    void Grid_Vertaling_DblClick();
    void Grid_Vertaling_SelChange();
    // The edited text of the current cell into its language column, for every row of its Dutch text.
    void ctlInput_Opslaan();
    void txtTaal_KeyPress(int& KeyAscii);
    void cmdDeleteRow_Click();
    void cmdNewTaal_Click();
    void cmdDeleteTaal_Click();
    // The list of cmbTaal: the codes of Talen, in its order.
    void fillLanguageList();

    // Stores the chosen language for the next start and restarts the program through the updater; without the
    // updater nothing is asked or stored, and when it does not start the program runs on with nothing changed.
    void cmdSaveTaal_Click();

    // Whether the current cell is a translation: a data row, a language column.
    bool onTranslationCell() const;
    // Sizes the grid's columns that have no width of the user's.
    void fitColumns(QList<int> columns);
    void storeTalen(const QString& talen);

    frmConfig& m_dialog;
    // The code box's text when the page was made and after the last language added.
    QString m_addedCode;

    ZirbText* txtTaal;
    ZirbButton* cmdNewTaal;
    ZirbDrop* cmbTaal;
    ZirbButton* cmdSaveTaal;
    ZirbButton* cmdDeleteTaal;
    FlexGrid* Grid_Vertaling;
    QLineEdit* txtInput;
    ZirbButton* cmdDeleteRow;
    QLabel* lblRecords;
};
