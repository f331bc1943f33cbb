#include "framework/AddressBookAtStart.h"

#include "core/AddressBookCheck.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "core/mdlSettings.h"
#include "framework/ShowOutcome.h"
#include "framework/cDLG.h"
#include "platform/ui/MessageBox.h"

namespace AddressBookAtStart {

namespace {
// A book another may stand in for: one that is not there (a share not reached) or may not be written.
bool canChooseAnother(AddressBookCheck::Verdict verdict) {
    return verdict == AddressBookCheck::Verdict::Missing || verdict == AddressBookCheck::Verdict::ReadOnly;
}
} // namespace

QString pickedBook(const QString& start) {
    cDLG dlg;
    QString file = start;
    QString title;
    QString filter = QStringLiteral("(*.db3)|*.db3");
    qint32 filterIndex = 1, flags = 0;
    bool readOnly = false;
    dlg.VBGetOpenFileName(file, title, true, false, readOnly, false, filter, filterIndex, QString(), QString(),
                          QString(), nullptr, flags, false, nullptr);
    return dlg.APIReturn() == 1 ? file : QString();
}

bool accept() {
    while (g_clsConnection && !g_clsConnection->ConnectionString.isEmpty()) {
        const QString path = g_clsConnection->sDB;
        CoreOutcome<bool> accepted = AddressBookCheck::accept(path);
        if (accepted.value)
            return true;
        // Only a book the settings name has one to go back to; the own book is made when missing.
        const SettingKey database = SettingKeys::Database();
        const QString named = ShowOutcome(ReadINI(g_sIniFile, database.section, database.key, QString()));
        if (named.isEmpty() || !canChooseAnother(AddressBookCheck::check(path)) || accepted.notices.isEmpty()) {
            ShowOutcome(std::move(accepted));
            return false;
        }
        QString previous = ShowOutcome(ReadSetting(SettingKeys::PreviousDatabase()));
        if (previous == path)
            previous.clear();
        const QString question = accepted.notices.first().text + QStringLiteral("\r\n\r\n") + g_sMsgAdresboekKeuze +
                                 QStringLiteral("\r\n") + (previous.isEmpty() ? g_sMsgEigenAdresboek : previous);
        const int answer = MsgBox(question, Vb::YesNoCancel | Vb::Exclamation | Vb::DefaultButton3, g_sMelding);
        QString next;
        if (answer == Vb::Yes) {
            next = pickedBook(path);
            if (next.isEmpty())
                continue; // nothing picked: the question again
        } else if (answer == Vb::No) {
            next = previous; // empty: the own book, made from the template when missing
        } else {
            return false;
        }
        if (!ShowOutcome(WriteSetting(SettingKeys::Database(), next)))
            return false;
        if (!ShowOutcome(g_clsConnection->Set_Properties()))
            return false;
    }
    return true;
}

} // namespace AddressBookAtStart
