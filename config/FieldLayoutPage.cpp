#include "config/FieldLayoutPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "framework/ZirbDragListView.h"
#include "platform/ui/Twips.h"

#include <QTreeWidget>

using namespace ConfigControls;

namespace {
QTreeWidget* fieldList(QWidget* frame, const char* name, int left) {
    auto* list = new QTreeWidget(frame);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    list->setGeometry(twipsRectToPixels(left, 420, 4200, 5475));
    return list;
}
} // namespace

FieldLayoutPage::FieldLayoutPage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblVeldenAdresboek", QStringLiteral("Beschikbare velden adresboek"), 120, 120, 4200);
    listVeldenAdresboek = fieldList(frame, "listVeldenAdresboek", 120);
    listVeldenAdresboek->setSortingEnabled(true);
    label(frame, "lblHoofdvenster", QStringLiteral("Zichtbare velden in adressenlijst"), 5160, 120, 4200);
    ListHoofdvenster = fieldList(frame, "ListHoofdvenster", 5160);
    // A control of the window that shows nothing of itself while the program runs.
    ZirbDragListView1 = new ZirbDragListView(frame);
    ZirbDragListView1->setObjectName(QStringLiteral("ZirbDragListView1"));
    ZirbDragListView1->hide();
}

void FieldLayoutPage::bindLists() {
    ZirbDragListView1->SetListViews(listVeldenAdresboek, ListHoofdvenster);
}

void FieldLayoutPage::LoadVeldindeling() {}
