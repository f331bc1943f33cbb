/*
 * Builds the template half of the settings page: two folder buttons with locked boxes, the list of
 * template names in the templates folder, and the buttons Nieuw, Bewerken and Verwijderen. A
 * chosen folder is written straight into g_clsConfig and stored as a setting, and a new templates
 * folder refills the list. Nieuw copies the program's base template into the folder under the
 * typed name, then opens it through the same path as Bewerken. Bewerken opens the file as a
 * mail-merge document built from the address table's columns, and Verwijderen removes the file and
 * its list entry. Every template command first checks the user's right.
 */
#include "config/TemplatesPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/AddressStore.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LetterQuery.h"
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/ListHelpers.h"
#include "framework/RightRefusal.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowHelpers.h"
#include "office/TemplateList.h"
#include "office/mdlWord.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbText.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>

using namespace ConfigControls;

TemplatesPage::TemplatesPage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    cmdPadSjablonen = button(frame, "cmdPadSjablonen", QStringLiteral("Pad sjablonen"), 120, 120, 1800);
    PadSjablonen = text(frame, "PadSjablonen", 2040, 120, 3000, QStringLiteral("*Locked*"));
    cmdPadDocumenten = button(frame, "cmdPadDocumenten", QStringLiteral("Pad documenten"), 120, 525, 1800);
    PadDocumenten = text(frame, "PadDocumenten", 2040, 525, 3000, QStringLiteral("*Locked*"));

    label(frame, "lblSjablonen", QStringLiteral("Sjablonen"), 120, 960, 2000);
    lstTemplates = new QListWidget(frame);
    lstTemplates->setObjectName(QStringLiteral("lstTemplates"));
    lstTemplates->setGeometry(twipsRectToPixels(120, 1260, 3480, 4635));
    cmdNew_Template = button(frame, "cmdNew_Template", QStringLiteral("Nieuw"), 3720, 1260, 1320,
                             QStringLiteral("Sjabloon toevoegen"), QStringLiteral("Naam nieuwe sjabloon:"));
    cmdEdit_Template = button(frame, "cmdEdit_Template", QStringLiteral("Bewerken"), 3720, 1665, 1320,
                              QStringLiteral("Sjabloon bewerken"));
    cmdDel_Template = button(frame, "cmdDel_Template", QStringLiteral("Verwijderen"), 3720, 2070, 1320,
                             QStringLiteral("Sjabloon verwijderen"), QStringLiteral("Sjabloon verwijderen?"));

    connect(cmdPadSjablonen, &ZirbButton::Click, this, &TemplatesPage::cmdPadSjablonen_Click);
    connect(cmdPadDocumenten, &ZirbButton::Click, this, &TemplatesPage::cmdPadDocumenten_Click);
    // A double-click opens the template just as Bewerken does.
    connect(lstTemplates, &QListWidget::itemDoubleClicked, this, &TemplatesPage::cmdEdit_Template_Click);
    connect(cmdNew_Template, &ZirbButton::Click, this, &TemplatesPage::cmdNew_Template_Click);
    connect(cmdEdit_Template, &ZirbButton::Click, this, &TemplatesPage::cmdEdit_Template_Click);
    connect(cmdDel_Template, &ZirbButton::Click, this, &TemplatesPage::cmdDel_Template_Click);
}

bool TemplatesPage::chooseFolder(const ZirbButton* button, QString& folder, ZirbText* box, const SettingKey& setting) {
    QString start = folder;
    // The dialog starts at the folder as now configured; an empty result means it was cancelled.
    QString chosen = BrowseForFolder(&m_dialog, button->caption(), start, false, false);
    if (chosen.isEmpty())
        return false;
    // Example: "C:/Sjablonen" becomes "C:/Sjablonen/", so that file names can be appended straight
    // to it.
    if (!chosen.endsWith(QLatin1Char('/')))
        chosen += QLatin1Char('/');
    // folder is a reference to the g_clsConfig field, so the configuration takes the choice at
    // once.
    folder = chosen;
    box->setText(chosen);
    ShowOutcome(WriteSetting(setting, chosen));
    // True once a folder was chosen, whether or not the setting was stored; ShowOutcome reports
    // how the write went.
    return true;
}

void TemplatesPage::cmdPadSjablonen_Click() {
    // Only a new templates folder changes the list.
    if (chooseFolder(cmdPadSjablonen, g_clsConfig->TemplatePad, PadSjablonen, SettingKeys::Templates()))
        LoadTemplates();
}

void TemplatesPage::cmdPadDocumenten_Click() {
    chooseFolder(cmdPadDocumenten, g_clsConfig->Documentpad, PadDocumenten, SettingKeys::DirDoc());
}

void TemplatesPage::showStoredFolders() {
    PadSjablonen->setText(g_clsConfig->TemplatePad);
    PadDocumenten->setText(g_clsConfig->Documentpad);
    LoadTemplates();
}

void TemplatesPage::LoadTemplates() {
    lstTemplates->clear();
    // The list shows the names TemplateList finds in the configured folder.
    lstTemplates->addItems(TemplateList::names(g_clsConfig->TemplatePad));
}

QString TemplatesPage::selectedTemplate() const {
    const QListWidgetItem* item = lstTemplates->currentItem();
    // A current item that is not selected counts as none.
    return item && item->isSelected() ? item->text() : QString();
}

void TemplatesPage::cmdNew_Template_Click() {
    // The templates folder is the office's: a template is added, changed and deleted as an address is.
    if (!RightRefusal::mayOrSay({&clsUser::bNew}, TranslateWord(QStringLiteral("Er is geen sjabloon gemaakt."))))
        return;
    const QString answer = InputBox(&m_dialog, cmdNew_Template->tag(), g_sMelding, QString());
    // A blank or cancelled answer ends the command; the name used below is the answer as typed.
    if (Vb::Trim(answer).isEmpty())
        return;
    const QString folder = g_clsConfig->TemplatePad;
    // Whatever holds the name already, a template or not, is left alone, and the user learns why.
    if (const QFileInfo existing(TemplateList::path(folder, answer)); existing.exists()) {
        MsgBox(TranslateWord(existing.isFile() ? QStringLiteral("Er bestaat al een sjabloon met de naam \"%1\". Kies "
                                                                "een andere naam.")
                                               : QStringLiteral("De naam \"%1\" is in de map van de sjablonen al in "
                                                                "gebruik. Kies een andere naam."))
                   .arg(answer),
               Vb::Information, g_sMelding);
        return;
    }
    // The base template is looked for in the program's folder.
    const QString base = g_sAppPad + QStringLiteral("Sjabloon") + TemplateList::kExtension;
    if (!FileExists(base))
        return;
    QString description;
    // A nonzero result is an error number, reported with its description.
    if (const long number = CopyIntoFolder(base, folder, answer + TemplateList::kExtension, description)) {
        showError(number, description, QStringLiteral("cmdNew_Template_Click"));
        return;
    }
    // Nieuw stays disabled while the new template is open for editing.
    cmdNew_Template->writeEnabled(false);
    lstTemplates->insertItem(0, answer);
    // The new name is made current at the top, so selectedTemplate gives it to
    // cmdEdit_Template_Click.
    lstTemplates->setCurrentRow(0);
    cmdEdit_Template_Click();
    cmdNew_Template->writeEnabled(true);
}

void TemplatesPage::cmdEdit_Template_Click() {
    if (!RightRefusal::mayOrSay({&clsUser::bEdit}, TranslateWord(QStringLiteral("Het sjabloon is niet geopend."))))
        return;
    if (selectedTemplate().isEmpty()) {
        MsgBox(g_sMsgGeenItem, Vb::Information, g_sMelding);
        return;
    }
    const QString file = TemplateList::path(g_clsConfig->TemplatePad, selectedTemplate());
    if (!FileExists(file)) {
        MsgBox(g_sMsgBestandNietGevonden + QLatin1Char(' ') + file, Vb::Exclamation, g_sMelding);
        return;
    }
    cmdEdit_Template->writeEnabled(false);
    // The dialog is disabled while the merge runs and enabled again afterwards, whatever its
    // outcome.
    m_dialog.setEnabled(false);
    Connection* db = ProgramConnection();
    // Without a connection, or when the columns cannot be read, the list is empty and the merge is
    // not started.
    const QList<Field> columns = db ? AddressStore(*db).columns().value : QList<Field>();
    if (!columns.isEmpty()) {
        // The progress object lives until the merge call returns.
        const std::unique_ptr<JobProgress> progress = MainJobProgress();
        // The merge engine reports its own failures.
        MailMergeDocument(LetterQuery::forTemplate(columns), file, false, progress.get(),
                          QStringLiteral("Mailing.docx"));
    } else {
        MsgBox(g_sMsgWordMislukt, Vb::Exclamation, g_sMelding);
    }
    m_dialog.setEnabled(true);
    cmdEdit_Template->writeEnabled(true);
}

void TemplatesPage::cmdDel_Template_Click() {
    if (!RightRefusal::mayOrSay({&clsUser::bDelete}, TranslateWord(QStringLiteral("Het sjabloon is niet verwijderd."))))
        return;
    QListWidgetItem* item = lstTemplates->currentItem();
    // The same test as selectedTemplate, and an empty text counts as no selection.
    if (!item || !item->isSelected() || item->text().isEmpty()) {
        MsgBox(g_sMsgGeenItem, Vb::Information, g_sMelding);
        return;
    }
    // The question comes from the button's tag and names the template and that the file is removed
    // from disk.
    if (!DeleteConfirmed(cmdDel_Template->tag(),
                         {item->text(), TranslateWord(QStringLiteral("Het bestand wordt van de schijf verwijderd."))}))
        return;
    const QString file = TemplateList::path(g_clsConfig->TemplatePad, item->text());
    // A template removed outside the program keeps its entry.
    if (!QFileInfo::exists(file)) {
        MsgBox(g_sMsgBestandNietGevonden + QLatin1Char(' ') + file, Vb::Exclamation, g_sMelding);
        return;
    }
    if (!QFile::remove(file)) {
        MsgBox(g_sMsgActieMislukt, Vb::Exclamation, g_sMelding);
        return;
    }
    // Deleting the item takes it out of the list; this is reached only after the file was removed.
    delete item;
}

#include "moc_TemplatesPage.cpp"
