#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/SalutationStore.h"
#include "framework/RightRefusal.h"
#include "framework/UnsavedTyping.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#endif

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class Connection;
class ZirbButton;
class ZirbText;
class frmConfig;

// The right half of the settings dialog's page "Documenten (Word)": the salutations of tblAanhef, a one-letter
// code ("Kenmerk") with its attention-line prefix and its salutation text. Codes are unique without regard to case,
// as the database keeps them; empty boxes are stored as Null. The boxes show the row the list highlights, however
// it was reached (over typing, once the user answered the question), and "Opslaan" and "Verwijderen" act on that
// row. The table is shared by every workstation: adding, changing and deleting need the user's rights "Toevoegen",
// "Bewerken" and "Verwijderen".
class SalutationsPage : public QObject, public UnsavedTyping {
    Q_OBJECT

public:
    SalutationsPage(frmConfig& dialog, QWidget* frame);

    // Fills the list from the table, sorted on the code. The row the boxes show stays highlighted, with what was
    // typed for it; without one nothing is selected.
    void LoadAanhef();

    // What was typed in the boxes since they showed a row, or since the page was made: saved as "Opslaan" saves it
    // to the row shown, added as "Toevoegen" adds it when no row is shown. What the user may not do is not asked.
    bool holdsTyping() const override;
    bool saveTyping() override;

private:
    // Shows the stored row in the boxes; a row gone meanwhile leaves the boxes as they are.
    void showRow(SalutationKey key);
    // The row of the key highlighted after the list was read again, shown in the boxes; none when it is gone.
    void highlight(SalutationKey key);
    void cmdNewAanhef_Click();
    // Writes the boxes to the row they show; a code another row has is refused, and nothing is written. The list is
    // read again and shows the row as stored.
    void cmdSaveAanhef_Click();
    void cmdDeleteAanhef_Click();
    // The row a command acts on: the one shown, with who carries its code.
    struct ShownRow {
        Connection* db;
        SalutationKey key;
        SalutationCarriers carriers;
    };
    // Whether the user has the right, as the book holds it now; otherwise told what was not done, and the typing keeps
    // counting as typing.
    bool mayOrSay(RightRefusal::Right right, const QString& notDone);
    // The row shown, when the user has the right (or is told what was not done) and the book is open; none (after the
    // message) when no row is shown or it is gone.
    std::optional<ShownRow> shownRow(RightRefusal::Right right, const QString& notDone, const QString& procedure);
    // The lines that say how many addresses and contact persons carry the code.
    static QStringList carriedBy(const SalutationCarriers& carriers);
    // The write of the code after its question, as the book stands when the question is answered
    // (RightRefusal::writeOrSay); a code deleted elsewhere meanwhile is told and the list read again. Whether it was
    // written.
    bool writtenAfterQuestion(RightRefusal::Right right, const char* notDone, const QString& procedure,
                              SalutationKey key, const std::function<CoreOutcome<>(SalutationStore&)>& write);

    // Whether another row than except has the typed code (the user is told so) or that cannot be read (after the
    // error box).
    bool refusedAsTaken(SalutationStore& store, SalutationKey except, const QString& procedure);
    // The boxes as they are written.
    Salutation typed() const;
    // The boxes' texts, and whether they differ from what the boxes showed last.
    QStringList boxTexts() const;
    bool typedSinceShown() const;
    QTreeWidgetItem* itemOf(SalutationKey key) const;

    frmConfig& m_dialog;
    bool m_bHeaders = false;
    // The row the boxes show; none before a row is shown and after it is deleted.
    std::optional<SalutationKey> m_shown;
    // The boxes' texts when they last showed a row as stored, or when the page was made.
    QStringList m_baseline;
    // A save of what the boxes hold was refused for want of a right since they last showed a row.
    bool m_saveRefused = false;

    QTreeWidget* lvAanhef;
    ZirbText* AanhefLetter;
    ZirbText* Tav;
    ZirbText* Aanhef;
    ZirbButton* cmdNewAanhef;
    ZirbButton* cmdSaveAanhef;
    ZirbButton* cmdDeleteAanhef;
};
