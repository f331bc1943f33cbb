#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/UnsavedTyping.h"

#include <QObject>
#include <QStringList>
#endif

class QTreeWidget;
class QWidget;
class ZirbButton;
class ZirbDragListView;
class frmConfig;

// The settings dialog's page "Adressenlijst" (tab key "Veldindeling", administrators): which columns of the address
// table this workstation's address list shows, in which order. The layout is this workstation's row of
// tblVeldindeling, found by the raw computer name; a row's text is the translated column name, its Tag the name
// itself, and only Tags are stored. Nothing but the save button touches the database.
class FieldLayoutPage : public QObject, public UnsavedTyping {
    Q_OBJECT

public:
    FieldLayoutPage(frmConfig& dialog, QWidget* frame);

    // The lists become the control's list A and list B.
    void bindLists();
    // Fills both lists from this workstation's row. Without a row, or with a row whose two lists are both empty,
    // every text column of the address table but the mark columns is visible and nothing is offered.
    void LoadVeldindeling();
    // A new column of the address table is offered at the end of the available fields, and the layout is stored.
    void offerField(const QString& name);
    // A column that is gone leaves both lists, and the layout is stored.
    void dropField(const QString& name);

    // Rows moved since the lists were filled or stored; stored as the save button stores them.
    bool holdsTyping() const override;
    bool saveTyping() override;

    // The Tags of a list in list order.
    static QStringList tags(const QTreeWidget* list);

private:
    // Stores both lists as this workstation's row, adding the row when there is none.
    void cmdSaveVeldindeling_Click();
    // The Tags of both lists, available first.
    QList<QStringList> shownLists() const;

    void cmdAdd_Click();
    void cmdAddAll_Click();
    void cmdDel_Click();
    void cmdClear_Click();
    void Up_Click();
    void Down_Click();

    // Adds a row with the text and Tag at the end of the list.
    static void addRow(QTreeWidget* list, const QString& text, const QString& tag);

    frmConfig& m_dialog;
    // shownLists() when the lists were last filled or stored.
    QList<QStringList> m_stored;

    QTreeWidget* listVeldenAdresboek; // available fields
    QTreeWidget* ListHoofdvenster;    // fields shown in the address list
    ZirbDragListView* ZirbDragListView1;
    ZirbButton* cmdAdd;
    ZirbButton* cmdAddAll;
    ZirbButton* cmdDel;
    ZirbButton* cmdClear;
    ZirbButton* Up;
    ZirbButton* Down;
    ZirbButton* cmdSaveVeldindeling;
};
