#include "config/DatabasePage.h"

#include "config/ConfigControls.h"
#include "config/ProgramStart.h"
#include "config/TestDatabase.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/AddressBookAtStart.h"
#include "framework/MainListWindow.h"
#include "framework/ShowOutcome.h"
#include "framework/UnsavedTyping.h"
#include "framework/WindowHelpers.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"

using namespace ConfigControls;

namespace {
const QString kExtension = QStringLiteral(".db3");

QString templatePath() {
    return g_sAppPad + QStringLiteral("AdresboekTemplate") + kExtension;
}
} // namespace

DatabasePage::DatabasePage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblAdresboek", QStringLiteral("Adresboek"), 120, 120, 1800);
    txtAdresboek = text(frame, "txtAdresboek", 2040, 120, 8355, QStringLiteral("*Locked*"));
    cmdDatabase = button(frame, "cmdDatabase", QStringLiteral("Kies adresboek"), 2040, 525, 1800,
                         QStringLiteral("Kies adresboek"));
    cmdNewAdresboek = button(frame, "cmdNewAdresboek", QStringLiteral("Nieuw adresboek"), 3960, 525, 1800,
                             QStringLiteral("Nieuw adresboek"), QStringLiteral("Naam nieuwe adresboek:"));
    connect(cmdDatabase, &ZirbButton::Click, this, &DatabasePage::cmdDatabase_Click);
    connect(cmdNewAdresboek, &ZirbButton::Click, this, &DatabasePage::cmdNewAdresboek_Click);
}

void DatabasePage::showAddressBook() {
    txtAdresboek->setText(g_clsConnection->sDB);
}

void DatabasePage::cmdDatabase_Click() {
    const QString file = AddressBookAtStart::pickedBook(g_clsConnection ? g_clsConnection->sDB : QString());
    if (file.isEmpty())
        return;
    if (!TestDatabase(file)) {
        MsgBox(g_sMsgAdresboekOnleesbaar + QLatin1Char(' ') + file, Vb::Exclamation, g_sMelding);
        return;
    }
    // The program starts again on the book: what was typed in its windows is asked about before anything changes.
    if (!askEveryWindowAboutTyping())
        return;
    storeAndAnnounce(file);
    // Without the updater nothing restarts the program: it goes on with the book it has open until the next start.
    if (RestartProgram())
        EnableMainTimer(MainListWindow::Timer::Quit);
    else
        askAboutTypingAgain();
}

void DatabasePage::cmdNewAdresboek_Click() {
    const QString name = InputBox(&m_dialog, cmdNewAdresboek->tag(), g_sMelding, QString());
    if (name.isEmpty() || !FileExists(templatePath()))
        return;
    QString start = g_sAppPad;
    const QString chosen = BrowseForFolder(&m_dialog, g_sMsgKiesMap, start, false, false);
    if (chosen.isEmpty())
        return;
    const QString folder = withSlash(chosen);
    const QString fileName = name + kExtension;
    const QString path = folder + fileName;
    txtAdresboek->setText(path);
    // A name that is no plain file name is refused by the copy below, before anything outside the folder is looked
    // at or written.
    if (IsPlainFileName(fileName) && FileExists(path)) {
        MsgBox(g_sMsgItemBestaat, Vb::Exclamation, g_sMelding);
        return;
    }
    if (!askEveryWindowAboutTyping())
        return;
    QString description;
    if (const long number = CopyIntoFolder(templatePath(), folder, fileName, description)) {
        askAboutTypingAgain();
        showError(number, description, QStringLiteral("cmdNewAdresboek_Click"));
        return;
    }
    storeAndAnnounce(path);
    // The new book is opened only at a start: the program ends, and the updater, when there is one, starts it again.
    RestartProgram();
    EnableMainTimer(MainListWindow::Timer::Quit);
}

void DatabasePage::storeAndAnnounce(const QString& path) {
    // The book in use stays known, so that a start that cannot open the new one can go back to it.
    if (g_clsConnection && g_clsConnection->sDB != path)
        ShowOutcome(WriteSetting(SettingKeys::PreviousDatabase(), g_clsConnection->sDB));
    ShowOutcome(WriteSetting(SettingKeys::Database(), path));
    txtAdresboek->setText(path);
    MsgBox(g_sMsgHerstart, Vb::Information | Vb::OKOnly);
}

#include "moc_DatabasePage.cpp"
