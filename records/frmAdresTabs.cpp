// The card's tabs, the rights of its buttons and the selection columns of the address.
#include "controls/ZirbButton.h"
#include "core/ByName.h"
#include "core/Forms.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/RichTextBox.h"
#include "framework/clsNavigation.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Twips.h"
#include "records/frmAdres.h"

#include <QTreeWidget>

namespace {
// The tabs from this position on need a stored address.
constexpr int kFirstRelatedTab = 3;

bool userMay(bool clsUser::*right) {
    return g_clsUser && g_clsUser->*right;
}

// A column of the address that is a selection: a text of size 5 that is no workstation's mark column and not the
// company switch.
bool isSelectieVeld(const Field& field) {
    const QString name = field.name.toLower();
    return field.type == AdoType::VarWChar && field.definedSize == 5 && !name.contains(QLatin1String("markering")) &&
           name != QLatin1String("bedrijf");
}
} // namespace

void frmAdres::setButtonEnabled(ZirbButton* button, bool on) {
    if (button)
        button->writeEnabled(on);
}

void frmAdres::tabAdres_TabSelected(const QString& key) {
    for (QWidget* panel : {fraContactpersoon, fraAdres, fraContact, static_cast<QWidget*>(Memo), fraActie, fraSelectie,
                           fraDocument, fraExtraVeld})
        panel->hide();
    fraAdres->lower();
    setButtonEnabled(cmdNew, userMay(&clsUser::bNew));
    setButtonEnabled(cmdDelete, userMay(&clsUser::bDelete));
    setButtonEnabled(cmdUndo, true);
    if (QWidget* person = Forms::find(QStringLiteral("frmContactpersoon")))
        Forms::unload(person);

    const bool newRecord = oNav && oNav->bNewRecord;
    bool refused = false;
    if (key == QLatin1String("ExtraVelden")) {
        fraAdres->show();
        fraExtraVeld->show();
    } else if (key == QLatin1String("Adres")) {
        if (QWidget* main = mainWindow()) {
            if (ByName::get(main, "g_sOnderwerp").toString() != QLatin1String("Adressen")) {
                ByName::set(main, "g_sOnderwerp", QStringLiteral("Adressen"));
                ByName::call(main, "LoadGridResult");
            }
        }
        fraAdres->show();
    } else if (key == QLatin1String("Memo")) {
        Memo->show();
        fraAdres->show();
    } else if (key == QLatin1String("Selecties")) {
        LoadSelectieVelden();
        fraSelectie->show();
        fraAdres->show();
        CheckTab();
    } else if (key == QLatin1String("Contactpersonen") || key == QLatin1String("Contacten") ||
               key == QLatin1String("Acties")) {
        refused = newRecord;
        if (!refused)
            (key == QLatin1String("Contactpersonen") ? fraContactpersoon
             : key == QLatin1String("Contacten")     ? fraContact
                                                     : fraActie)
                ->show();
    } else if (key == QLatin1String("Documenten")) {
        refused = newRecord;
        if (!refused) {
            LoadDocMap();
            fraDocument->show();
        }
    }
    if (refused) {
        // What hangs off an address needs its key: the address is saved first.
        tabAdres->selectKey(QStringLiteral("Adres"));
        MsgBox(g_sMsgAdresEerstOpslaan, Vb::Information, g_sMelding);
    }
}

void frmAdres::EnableTabs(bool flag) {
    for (int tab = kFirstRelatedTab; tab < tabAdres->count(); ++tab)
        tabAdres->setTabEnabled(tab, flag);
}

void frmAdres::CheckTab() {
    if (tabAdres->selectedKey() != QLatin1String("Selecties"))
        return;
    setButtonEnabled(cmdNew, false);
    setButtonEnabled(cmdDelete, false);
    setButtonEnabled(cmdUndo, false);
}

void frmAdres::LoadSelectieVelden() {
    // A new address keeps the list it was started with, its ticks cleared.
    if (lvSelectie->topLevelItemCount() > 0 && oNav && oNav->bNewRecord)
        return;
    lvSelectie->clear();
    lvSelectie->setColumnCount(1);
    lvSelectie->setHeaderLabels({QStringLiteral("Selectievelden")});
    lvSelectie->setColumnWidth(0, lvSelectie->width() - twipsToPixelsX(400));
    RecordSet* records = oNav ? oNav->rsNav : nullptr;
    if (records) {
        const bool row = !records->bof() && !records->eof();
        QStringList names;
        for (const Field& field : records->fields())
            if (isSelectieVeld(field))
                names << field.name;
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        for (const QString& name : std::as_const(names)) {
            auto* item = new QTreeWidgetItem(lvSelectie, {name});
            item->setData(0, Qt::UserRole, name);
            const bool ticked = row && records->value(name).toString() == QLatin1String("X");
            item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
        }
    }
    lvSelectie->setEnabled(userMay(&clsUser::bEdit));
}

void frmAdres::clearSelectieTicks() {
    for (int i = 0; i < lvSelectie->topLevelItemCount(); ++i)
        lvSelectie->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void frmAdres::writeSelectieVelden() {
    RecordSet* records = oNav ? oNav->rsNav : nullptr;
    if (!records || records->bof() || records->eof())
        return;
    for (int i = 0; i < lvSelectie->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvSelectie->topLevelItem(i);
        const QString field = item->data(0, Qt::UserRole).toString();
        records->setValue(field, item->checkState(0) == Qt::Checked ? Variant(QStringLiteral("X")) : Variant::null());
        records->update();
    }
}
