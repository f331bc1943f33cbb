#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/UnsavedTyping.h"

#include <QObject>
#include <QStringList>
#include <optional>
#endif

class QTreeWidget;
class QWidget;
class ValidateWatch;
class ZirbButton;
class ZirbDrop;
class ZirbText;
class frmConfig;

// The settings dialog's page "Extra velden" (administrators): columns of the address table of the administrator's
// own (core/ExtraFields). Adding one offers it on every workstation's field layout, removing one drops the column
// and takes it out of every layout and of the label layout.
class ExtraFieldsPage : public QObject, public UnsavedTyping {
    Q_OBJECT

public:
    ExtraFieldsPage(frmConfig& dialog, QWidget* frame);
    ~ExtraFieldsPage() override;

    // Lists the registered fields sorted by name, none selected. Runs each time the page's tab is selected and after
    // every add and remove.
    void LoadExtraVelden();
    // The list of field types, in the program's language.
    void fillFieldTypes();

    // A name or type typed for a field not added yet; added as "Toevoegen" adds it.
    bool holdsTyping() const override;
    bool saveTyping() override;

private:
    // When the focus leaves the name box, its blanks become "_".
    void txtVeldnaam_Validate(bool& Cancel);
    void cmdNewExtraVeld_Click();
    void cmdDeleteExtraVeld_Click();
    // Brings the other workstations' layouts, and on removal the label layout, in line with the field.
    void VeldindelingVerwerken(const QString& sVeldnaam, bool bVerwijderen);

    // Shows why the name is refused (taken, or against the rule of names), with the name selected in its box.
    void refuseName(const QString& why, int icon);
    // How many addresses of the book hold a value in the field; none, with the error box shown, when that cannot be
    // read.
    std::optional<qint64> addressesWithValue(const QString& book, const QString& name);

    // The name and type as the boxes held them when the page was made and after the last field added.
    QStringList typedBoxes() const;

    frmConfig& m_dialog;
    QStringList m_added;
    ValidateWatch* m_validate;
    bool m_bHeaders = false;

    ZirbText* txtVeldnaam;
    ZirbDrop* cmbVeldtype;
    ZirbButton* cmdNewExtraVeld;
    QTreeWidget* lvExtraVeld;
    ZirbButton* cmdDeleteExtraVeld;
};
