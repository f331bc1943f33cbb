#include "mainwindow/AddressMarks.h"

#include "controls/ZirbFlexPager.h"
#include "core/SqlHelpers.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowNames.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/mdiMain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

AddressMarks::AddressMarks(mdiMain* main) : QObject(main), m(main) {
    connect(m->mnuSelectieSelectAll, &QAction::triggered, this, &AddressMarks::mnuSelectieSelectAll_Click);
    connect(m->mnuSelectieDeselect, &QAction::triggered, this, &AddressMarks::mnuSelectieDeselect_Click);
    connect(m->mnuSelectieVerwijderen, &QAction::triggered, this, &AddressMarks::mnuSelectieVerwijderen_Click);
    connect(m->mnuCopySelectie, &QAction::triggered, this, &AddressMarks::mnuCopySelectie_Click);
    connect(m->mnuVeldindeling, &QAction::triggered, this, &AddressMarks::mnuVeldindeling_Click);
}

void AddressMarks::toggle() {
    const FlexGrid* grid = m->AdresZirbFlexPager->g_MSHFlexGrid;
    const std::optional<qint64> key = ListSupport::wholeKey(m->AdresZirbFlexPager->RecordIndex);
    if (!key)
        return;
    QString column = grid->textMatrix(0, grid->col());
    if (column == QLatin1String("Markering"))
        column = ListSupport::markColumn();
    const QString value =
        grid->textMatrix(grid->row(), grid->col()).isEmpty() ? QStringLiteral("'X'") : QStringLiteral("Null");
    ListSupport::run(QStringLiteral("UPDATE tblAdres SET ") + BracketName(column) + QLatin1Char('=') + value +
                         QStringLiteral(" WHERE AdresID=") + QString::number(*key),
                     QStringLiteral("AdresZirbFlexPager_DblClick"));
}

void AddressMarks::applyRights() {
    m->mnuSelectieVerwijderen->setEnabled(userMay(&clsUser::bDelete));
}

void AddressMarks::popup() {
    applyRights();
    m->mnuSelectie->popup(QCursor::pos());
}

void AddressMarks::mnuSelectieSelectAll_Click() {
    QString sql = QStringLiteral("UPDATE tblAdres SET ") + ListSupport::markColumn() + QStringLiteral("='X'");
    if (!m->sWhere.isEmpty())
        sql += QStringLiteral(" WHERE ") + m->sWhere;
    ListSupport::run(sql, QStringLiteral("mnuSelectieSelectAll_Click"));
    m->LoadGridResult();
}

void AddressMarks::mnuSelectieDeselect_Click() {
    ListSupport::run(QStringLiteral("UPDATE tblAdres SET ") + ListSupport::markColumn() + QStringLiteral("= Null"),
                     QStringLiteral("mnuSelectieDeselect_Click"));
    m->LoadGridResult();
}

void AddressMarks::mnuSelectieVerwijderen_Click() {
    // The list's own Delete needs the delete right; deleting every marked address needs it all the more.
    if (!userMay(&clsUser::bDelete)) {
        MsgBox(g_sMsgNietGemachtigd, Vb::Exclamation, g_sMelding);
        return;
    }
    if (MsgBox(g_sMsgGemarkeerdeVerwijderen, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) != Vb::Yes)
        return;
    ListSupport::run(QStringLiteral("DELETE FROM tblAdres WHERE ") + ListSupport::markColumn() + QStringLiteral("='X'"),
                     QStringLiteral("mnuSelectieVerwijderen_Click"));
    m->LoadGridResult();
}

void AddressMarks::mnuCopySelectie_Click() {
    QWidget* window = Forms::load(WindowName::frmCopySelectie);
    if (!window)
        return;
    Forms::show(window, Forms::Modality::Modeless, nullptr);
    window->activateWindow();
    window->setFocus();
}

void AddressMarks::mnuVeldindeling_Click() {
    QWidget* config = Forms::load(WindowName::frmConfig);
    if (!config)
        return;
    if (auto* settings = Forms::handover<SettingsWindow>(config))
        settings->selectPage(QStringLiteral("Veldindeling"));
    Forms::show(config, Forms::Modality::Modal, m);
}

#include "moc_AddressMarks.cpp"
