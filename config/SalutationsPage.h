#pragma once

#include <QObject>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class SalutationStore;
class ZirbButton;
class ZirbText;
class frmConfig;
struct Salutation;
struct SalutationKey;

// The right half of the settings dialog's page "Documenten (Word)": the salutations of tblAanhef, a one-letter
// code ("Kenmerk") with its attention-line prefix and its salutation text. Codes are unique without regard to case,
// as the database keeps them; empty boxes are stored as Null.
class SalutationsPage : public QObject {
    Q_OBJECT

public:
    SalutationsPage(frmConfig& dialog, QWidget* frame);

    // Fills the list from the table, sorted on the code, with nothing selected.
    void LoadAanhef();

private:
    void lvAanhef_ItemClick(QTreeWidgetItem* Item);
    void cmdNewAanhef_Click();
    // Writes the boxes to the selected row; a code another row has is refused, and nothing is written.
    void cmdSaveAanhef_Click();
    void cmdDeleteAanhef_Click();

    // Whether another row than except has the typed code (the user is told so) or that cannot be read (after the
    // error box).
    bool refusedAsTaken(SalutationStore& store, SalutationKey except, const QString& procedure);
    static SalutationKey keyOf(const QTreeWidgetItem* item);
    // The boxes as they are written.
    Salutation typed() const;
    QTreeWidgetItem* selectedItem() const;

    frmConfig& m_dialog;
    bool m_bHeaders = false;

    QTreeWidget* lvAanhef;
    ZirbText* AanhefLetter;
    ZirbText* Tav;
    ZirbText* Aanhef;
    ZirbButton* cmdNewAanhef;
    ZirbButton* cmdSaveAanhef;
    ZirbButton* cmdDeleteAanhef;
};
