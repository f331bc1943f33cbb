#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/ReadRow.h"
#include "core/SelectionQuery.h"
#include "framework/OwnedDialog.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowNames.h"
#include "framework/clsForm.h"
#include "framework/clsNavigation.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/VbError.h"

#include <array>
#include <functional>
#include <memory>
#endif

class Connection;
class QCheckBox;
class QLabel;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class ZirbButton;
class ZirbDrop;
class ZirbFlexPager;
class ZirbText;

// The selection window "Selecties exporteren": criteria on address and contact-person fields give the addresses of
// the result grid, whose query sSQL_RESULT the windows it opens read. Criteria sets are saved by name in
// tblSelecties, and the result goes on to a spreadsheet, an e-mail, labels, letters or the DYMO label printer.
//
// It opens modal over the main window, which stays disabled until it unloads.
class frmSelectie : public OwnedDialog, public SelectionResultWindow, public UnsavedTyping {
    Q_OBJECT

public:
    explicit frmSelectie(QWidget* parent = nullptr);
    ~frmSelectie() override;

    BoundQuery resultQuery() const override { return sSQL_RESULT; }
    int resultCount() const override;
    // The keys of the result's addresses as its grid lists them, one per row, so an address shown with each of
    // its contact persons comes once for each.
    QList<qint64> resultKeys() const;
    std::optional<QList<AddressKey>> resultGridKeys() const override;

    // Criteria of a saved selection added or removed since it was picked or saved: saved into that selection.
    // Without the right to change saved selections there is nothing to ask.
    bool holdsTyping() const override;
    bool saveTyping() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc, "Sluiten" and the close box ask about changed criteria first, as picking another saved selection does.
    QList<UnsavedTyping*> typingParts() override { return {this}; }
    void Form_Unload() override;

private:
    // Rebuilds sSQL_RESULT from the criteria and loads the result grid; without criteria the grid is hidden.
    void LoadResult();

    // Criteria.
    void lvAdres_ItemClick();
    void lvContactpersoon_ItemClick();
    void lvAdres_Validate();
    void lvContactpersoon_Validate();
    void txtVeldUser_Change();
    void txtInput_KeyPress(int& KeyAscii);
    void cmdAddCriteria_Click();
    void cmbEnOf_Changed();
    void cmdDelRow_Click();
    void cmdResetCriteria_Click();

    // Saved selections.
    void cmbSelecties_Changed();
    void cmdSaveFilter_Click();
    void cmdSelectieDelete_Click();

    // Sending the result on.
    void cmdExportExcel_Click();
    void cmdMail_Click();
    void cmdPrintLabel_Click();
    void cmdWord_Click();
    void cmdDymo_Click();

    // The criteria as the two lists hold them.
    QList<SelectionQuery::Criterion> criteria() const;
    // The criteria as the two texts savedTexts() gives, to compare them with the saved ones; and the criteria taken as
    // those of the saved selection of that name (none for criteria of no saved selection), after a pick, a save or a
    // reset.
    QStringList criteriaTexts() const;
    // The saved selection the criteria came from, by its name and as it was read (its key and the mark of the
    // book's record of deleted rows then): the one a save or delete writes to. None: an empty name.
    struct ShownSelection {
        QString name;
        ReadRow row;
    };
    void criteriaSaved(const ShownSelection& selection = {});
    // The saved selection of that name as stored now, for a delete from the drop-down; the user is told when there
    // is none (any more).
    std::optional<ShownSelection> savedNamed(const QString& name);
    // The criteria as tblSelecties keeps them: the conditions, and the lines with their connectives.
    void savedTexts(QString& conditions, QString& lines) const;

    // The shared connection; a closed one is an error.
    static Connection& database();
    // The address table's columns, in table order; a failed read is an error.
    static QList<Field> addressColumns();

    void buildControls();
    void connectControls();
    void Form_Load();
    void Form_QueryUnload(bool& Cancel);
    QString GetVeldNaam(const QString& tag);
    void fieldChosen(QTreeWidget* list);
    void addCriterion(const SelectionQuery::Criterion& criterion);
    void addLine(const QString& line, const QString& connective);
    void tellUnreadable(const SelectionQuery::Result& result);
    void clearCriteria();
    void sizeCriterionColumns();
    static QList<SelectionQuery::FieldItem> fieldItems(const QTreeWidget* list);
    // The field list of the address offers no mark column but this workstation's own (one of the address table's
    // markColumns), as the field Markering.
    void offerOwnMarks(const QStringList& markColumns);
    // A result exists once the first criterion showed the grid; without one the user is told and false returned.
    bool hasResult();
    // Runs a command that sends the result on once the result asked for last is read; at once when it is.
    void whenResultRead(const std::function<void()>& command);

    // Runs a handler's body; an error shows the standard error box naming the procedure.
    template <typename F> bool guarded(const char* procedure, F&& body);

    // The result query of the last criteria that made one, its values bound; kept when the criteria are removed.
    BoundQuery sSQL_RESULT;
    std::unique_ptr<clsForm> oForm;
    std::unique_ptr<clsNavigation> oNav;

    std::array<QLabel*, 11> LBL{}; // indexes 0, 3, 6, 8, 9 and 10
    QTreeWidget* lvAdres;
    QTreeWidget* lvContactpersoon;
    ZirbText* txtVeldUser;
    ZirbText* txtVeld;
    QLabel* lblBevat;
    QLabel* lblWel;
    QLabel* lblNiet;
    std::array<QRadioButton*, 2> optBevat{};
    ZirbDrop* cmbEnOf;
    ZirbText* txtInput;
    QCheckBox* chkBool;
    ZirbButton* cmdResetCriteria;
    ZirbButton* cmdAddCriteria;
    ZirbDrop* cmbSelecties;
    ZirbButton* cmdSaveFilter;
    ZirbButton* cmdSelectieDelete;
    QTreeWidget* lvSelectiesUser;
    QTreeWidget* lvSelecties;
    ZirbButton* cmdDelRow;
    ZirbButton* cmdDymo;
    QLabel* lblZoekresultaten;
    QLabel* lblNoTranslation;
    ZirbFlexPager* ZirbFlexPager1;
    ZirbButton* cmdExportExcel;
    ZirbButton* cmdPrintLabel;
    ZirbButton* cmdMail;
    ZirbButton* cmdWord;
    ZirbButton* cmdClose;

    // The ADO type of the chosen field.
    int m_fieldType = 0;
    // The saved selection the criteria came from, and its criteriaTexts() as saved.
    ShownSelection m_selection;
    QStringList m_savedCriteria;
    // A save of the criteria into their selection was refused for want of a right since they were picked or saved.
    bool m_saveRefused = false;
    // The watches of the field lists' leaving, ended with the window.
    QList<QObject*> m_leavingFilters;
};

template <typename F> bool frmSelectie::guarded(const char* procedure, F&& body) {
    return catchVbError(body, [procedure](long number, const QString& description) {
        ShowErrorBox(number, description, WindowName::frmSelectie, QString::fromLatin1(procedure));
    });
}
