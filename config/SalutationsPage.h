#pragma once

#include <QObject>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class ZirbButton;
class ZirbText;
class frmConfig;

// The right half of the settings dialog's page "Documenten (Word)": the salutations of tblAanhef, a one-letter
// code ("Kenmerk") with its attention-line prefix and its salutation text. Codes are unique without regard to case,
// as the database keeps them; empty boxes are stored as Null.
class SalutationsPage : public QObject {
    Q_OBJECT

public:
    SalutationsPage(frmConfig& dialog, QWidget* frame);

    QTreeWidget* lvAanhef;
    ZirbText* AanhefLetter;
    ZirbText* Tav;
    ZirbText* Aanhef;
    ZirbButton* cmdNewAanhef;
    ZirbButton* cmdSaveAanhef;
    ZirbButton* cmdDeleteAanhef;

    // Fills the list from the table, sorted on the code, with nothing selected.
    void LoadAanhef();

    void lvAanhef_ItemClick(QTreeWidgetItem* Item);
    void cmdNewAanhef_Click();
    // Writes the boxes to the selected row; a code another row has is refused, and nothing is written.
    void cmdSaveAanhef_Click();
    void cmdDeleteAanhef_Click();

private:
    // The key of another row than exceptId that has the code, or 0; -1 (after the error box) when the table cannot
    // be read.
    qint64 rowWithCode(const QString& code, qint64 exceptId, const QString& procedure);
    QTreeWidgetItem* selectedItem() const;

    frmConfig& m_dialog;
    bool m_bHeaders = false;
};
