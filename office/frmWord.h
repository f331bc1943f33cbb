#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/FormKeyHandler.h"
#include "framework/OwnedDialog.h"
#include "framework/WindowHandovers.h"
#include "framework/clsForm.h"
#include "framework/clsNavigation.h"
#include "office/LetterSource.h"

#include <QString>
#include <functional>
#include <memory>
#endif

class QLabel;
class ZirbButton;
class ZirbDrop;

// The letters window "Wordkoppeling": the user picks a template and, unless the selection window is loaded, a source
// (the address on the card, this workstation's marked addresses or a selection column) and has the mail merge make
// the letters. Made for the card's address, the marks or a selection column, the letters go to a dated document in
// the documents folder, filed on each address they were made for; made for the selection, to a fresh Mailing
// document in the temporary folder, filed nowhere. The window cannot close while a merge runs; Esc then asks whether
// to cancel it.
class frmWord : public OwnedDialog, public FormKeyHandler, public AddressSourceWindow {
    Q_OBJECT

public:
    explicit frmWord(QWidget* parent = nullptr);
    ~frmWord() override;

    void chooseSource(const QString& source) override;

    // The selection's result query with its values while the selection window is loaded, else empty.
    BoundQuery resultQuery() const;

    // Called on the merge's worker after each merge row, before the cancel request is read. Tests hold the merge
    // there to act while it runs.
    void watchMergeRows(std::function<void(qint64 k, qint64 n)> watch);

protected:
    void Form_Unload() override;

private:
    QLabel* lblAdrukkenWat = nullptr;
    ZirbDrop* cmbTemplates = nullptr;
    QLabel* lblWatAfdrukken = nullptr;
    ZirbDrop* cmbBron = nullptr;
    ZirbButton* cmdWord = nullptr;
    ZirbButton* cmdClose = nullptr;
    std::unique_ptr<clsForm> oForm;
    std::unique_ptr<clsNavigation> oNav;
    std::function<void(qint64 k, qint64 n)> m_afterMergeRow;

    void Form_KeyDown(int& KeyCode, int Shift) override;
    void VulStambestanden();
    void LoadTemplates();
    void cmdWord_Click();
    void Form_Load();
    // The merge query of the chosen source; empty when there is nothing to merge.
    LetterSource::Query sourceQuery(AddressKey cardAddress) const;
};
