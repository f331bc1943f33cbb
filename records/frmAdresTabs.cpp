// The card's tabs, the rights of its buttons and the selection columns of the address.
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/RichTextBox.h"
#include "framework/clsNavigation.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Twips.h"
#include "records/ListColumns.h"
#include "records/frmAdres.h"
#include "records/frmContactpersoon.h"

#include <QTreeWidget>

namespace {
// The tabs from this position on need a stored address.
constexpr int kFirstRelatedTab = 3;
// A selection item's value as read from the row: its text, or nothing for Null.
constexpr int kShownRole = Qt::UserRole + 1;

QVariant asShown(const Variant& value) {
    return value.isNull() || value.isEmpty() ? QVariant() : QVariant(value.toString());
}

Variant shownSelectie(const QTreeWidgetItem* item) {
    const QVariant shown = item->data(0, kShownRole);
    return shown.isValid() ? Variant(shown.toString()) : Variant::null();
}

// A selection column holds "X" for a tick and Null for none.
Variant wantedSelectie(const QTreeWidgetItem* item) {
    return item->checkState(0) == Qt::Checked ? Variant(QStringLiteral("X")) : Variant::null();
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
    const bool newRecord = oNav && oNav->isNewRecord();
    setButtonEnabled(cmdNew, userMay(&clsUser::bNew));
    // A card emptied for a new address still stands on the address it showed before: that one is not to go.
    setButtonEnabled(cmdDelete, userMay(&clsUser::bDelete) && !newRecord);
    setButtonEnabled(cmdUndo, true);
    if (auto* person = Forms::loadedAs<frmContactpersoon>())
        Forms::unload(person);

    bool refused = false;
    if (key == QLatin1String("ExtraVelden")) {
        fraAdres->show();
        fraExtraVeld->show();
    } else if (key == QLatin1String("Adres")) {
        if (MainListWindow* main = mainList()) {
            if (main->subject() != QLatin1String("Adressen")) {
                main->setSubject(QStringLiteral("Adressen"));
                main->reloadList();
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
        if (!refused) {
            const bool persons = key == QLatin1String("Contactpersonen");
            const bool log = key == QLatin1String("Contacten");
            (persons ? fraContactpersoon : log ? fraContact : fraActie)->show();
            // Shown, the list has fitted its columns to its width: its widths come back.
            ZirbFlexPager* list = persons ? ContactpersoonZirbFlexPager
                                  : log   ? ContactZirbFlexPager
                                          : ActieZirbFlexPager;
            ListColumns::restoreWidths(*list->grid());
        }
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
    if (lvSelectie->topLevelItemCount() > 0 && oNav && oNav->isNewRecord())
        return;
    // After a save refused over a change made elsewhere, the ticks the user changed stay.
    QHash<QString, Qt::CheckState> changed;
    if (oNav && oNav->keepsUserChanges())
        for (const clsNavigation::OwnChange& change : ownSelectieChanges())
            changed.insert(change.field, change.wanted.isNull() ? Qt::Unchecked : Qt::Checked);
    lvSelectie->clear();
    lvSelectie->setColumnCount(1);
    lvSelectie->setHeaderLabels({QStringLiteral("Selectievelden")});
    lvSelectie->setColumnWidth(0, lvSelectie->width() - twipsToPixelsX(400));
    RecordSet* records = oNav ? oNav->records() : nullptr;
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
            const Variant value = row ? records->value(name) : Variant::null();
            item->setData(0, kShownRole, asShown(value));
            const bool ticked = value.toString() == QLatin1String("X");
            item->setCheckState(0, changed.value(name, ticked ? Qt::Checked : Qt::Unchecked));
        }
    }
    lvSelectie->setEnabled(userMay(&clsUser::bEdit));
}

void frmAdres::clearSelectieTicks() {
    for (int i = 0; i < lvSelectie->topLevelItemCount(); ++i)
        lvSelectie->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

QList<clsNavigation::OwnChange> frmAdres::ownSelectieChanges() const {
    QList<clsNavigation::OwnChange> changes;
    for (int i = 0; i < lvSelectie->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvSelectie->topLevelItem(i);
        const Variant shown = shownSelectie(item);
        const bool ticked = item->checkState(0) == Qt::Checked;
        if (ticked != (shown.toString() == QLatin1String("X")))
            changes.append({item->data(0, Qt::UserRole).toString(), shown, wantedSelectie(item)});
    }
    return changes;
}

void frmAdres::setSelectieTicks(AddressRecord& address, bool newRow) const {
    for (int i = 0; i < lvSelectie->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvSelectie->topLevelItem(i);
        const QString field = item->data(0, Qt::UserRole).toString();
        const Variant wanted = wantedSelectie(item);
        // A column read with another text than a tick ("ja" from an import) takes the tick or Null it shows.
        if (!newRow) {
            const Variant shown = shownSelectie(item);
            if (wanted == shown || address.storedValue(address.indexOf(field)) != shown)
                continue;
        }
        address.set(field, wanted);
    }
}
