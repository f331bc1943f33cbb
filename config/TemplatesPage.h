#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QObject>
#endif

class QListWidget;
class QWidget;
class ZirbButton;
class ZirbText;
class frmConfig;
struct SettingKey;

// The left half of the settings dialog's page "Documenten (Word)", which every user gets: the folders of the
// word-processor templates and of the documents (settings of this user), and the templates of the templates folder:
// listed, made from the program's base template Sjabloon.dotx, opened in the word processor with the address fields
// to place as merge fields, deleted.
class TemplatesPage : public QObject {
    Q_OBJECT

public:
    TemplatesPage(frmConfig& dialog, QWidget* frame);

    // The configured folders, and the templates of the templates folder.
    void showStoredFolders();

private:
    // The templates of the configured templates folder; an empty list for a folder that does not exist.
    void LoadTemplates();

    void cmdPadSjablonen_Click();
    void cmdPadDocumenten_Click();
    void cmdNew_Template_Click();
    void cmdEdit_Template_Click();
    void cmdDel_Template_Click();

    // The folder dialog, starting at the folder; the chosen folder (ending in one "/") is taken at once by the
    // configuration record and the box, and stored. False when the dialog was cancelled.
    bool chooseFolder(const ZirbButton* button, QString& folder, ZirbText* box, const SettingKey& setting);
    // The text of the selected template; empty when none is selected.
    QString selectedTemplate() const;

    frmConfig& m_dialog;

    ZirbButton* cmdPadSjablonen;
    ZirbText* PadSjablonen;
    ZirbButton* cmdPadDocumenten;
    ZirbText* PadDocumenten;
    QListWidget* lstTemplates;
    ZirbButton* cmdNew_Template;
    ZirbButton* cmdEdit_Template;
    ZirbButton* cmdDel_Template;
};
