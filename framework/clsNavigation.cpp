#include "framework/clsNavigation.h"

#include "controls/ZirbButton.h"
#include "controls/cSendKeys.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "core/mdlUpdate.h"
#include "framework/Forms.h"
#include "framework/KeyPreview.h"
#include "framework/MainListWindow.h"
#include "framework/RightsWatch.h"
#include "framework/WindowHandovers.h"
#include "framework/clsForm.h"
#include "framework/clsUndoRedo.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/db/RecordSetOrder.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/SqlText.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlKind.h"
#include "platform/ui/VirtualKey.h"

#include <QEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QWidget>

// Debug lines only when asked for through QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(lcNavigation, "quorvel.navigation", QtInfoMsg)

namespace {
constexpr int kBatchRows = 25;

// The statement with its values, in one text: the same row of the same query gives the same text.
QString identityOf(const BoundQuery& query) {
    QString text = query.sql;
    for (const Variant& value : query.params)
        text += QChar(0x1f) + QString::number(int(value.kind())) + QChar(0x1e) + value.toString();
    return text;
}
} // namespace

clsNavigation::clsNavigation(QObject* parent) : QObject(parent), cUndoRedo(std::make_unique<clsUndoRedo>()) {
    // Rights changed here or on another workstation show on the window's buttons and controls at once.
    connect(&RightsWatch::instance(), &RightsWatch::changed, this, &clsNavigation::followRights);
}

clsNavigation::~clsNavigation() {
    ControlEditHost::detach(m_form, this);
    releaseButtons();
    if (m_rsNav)
        m_rsNav->close();
    if (auto* form = qobject_cast<clsForm*>(m_keyForm.data()))
        form->RemoveKeyHandler(this);
}

Connection* clsNavigation::connection() const {
    return ProgramConnection();
}

// ---- Set-up ----

void clsNavigation::SetNavigation(QWidget* form, const NavigationButtons& buttons, const BoundQuery& sSQL_Navigation,
                                  const QString& s_Index, bool b_CloseFormOnSave, bool bActivateRecordset,
                                  bool r_bDisableCancel) {
    Q_UNUSED(r_bDisableCancel)
    cUndoRedo->g_Form = form;
    // The changes a refused save kept stay only while the same row of the same window is shown again.
    const QString given = identityOf(sSQL_Navigation);
    if (form != m_form || given != m_sSQLGiven)
        m_keepChangesFor.clear();
    m_sSQLGiven = given;
    m_sSQLNavigation = sSQL_Navigation.sql;
    m_params = sSQL_Navigation.params;
    m_sIndex = s_Index;
    m_sIndexOrg = s_Index;

    if (m_form != form) {
        if (m_form)
            m_form->removeEventFilter(this);
        if (form)
            form->installEventFilter(this);
        if (auto* old = qobject_cast<clsForm*>(m_keyForm.data()))
            old->RemoveKeyHandler(this);
        m_keyForm = nullptr;
        m_shown.clear();
        m_shownRow.clear();
        ControlEditHost::detach(m_form, this);
    }
    m_form = form;
    ControlEditHost::attach(form, this);
    // The window's keys come through its framework object, which the window set up before binding.
    if (clsForm* keys = form ? KeyPreview::instance().formOfWindow(form) : nullptr) {
        keys->AddKeyHandler(this);
        m_keyForm = keys;
    }

    m_closeOnSave = b_CloseFormOnSave;
    m_recordsLoaded = false;
    m_newRecord = false;
    m_refusedForRights = false;
    takeButtons(buttons);
    setButtonsByRights();

    m_bFirstProgress = true;
    m_bActivateRecordset = bActivateRecordset;
    if (!m_bActivateRecordset)
        return;

    m_tableName = GetBaseTableName();
    for (Button b : {First, Next, Prev, Last, Rapport})
        enable(b, false);
    enable(Close, true);

    // The rows of the record set this one replaces must reach nobody: a handler of that set may still be running.
    if (RecordSet* previous = std::exchange(m_rsNav, nullptr)) {
        previous->disconnect(this);
        previous->close();
        previous->deleteLater();
    }
    Connection* db = connection();
    if (!db)
        return;
    auto* records = new RecordSet(*db, this);
    m_rsNav = records;
    records->setLockType(RecordSet::LockType::BatchOptimistic);
    records->setFetchBatchSize(kBatchRows);
    connect(records, &RecordSet::fetchProgress, this, [this, records] {
        if (records == m_rsNav)
            rsNav_FetchProgress();
    });
    connect(records, &RecordSet::fetchComplete, this, [this, records] {
        if (records == m_rsNav)
            rsNav_FetchComplete();
    });
    if (!records->openAsync(m_sSQLNavigation, m_params))
        qCWarning(lcNavigation).noquote() << "The record set of" << (form ? form->objectName() : QString())
                                          << "cannot be opened:" << records->lastError();
}

void clsNavigation::setButtonsByRights() {
    enable(New, userMay(&clsUser::bNew));
    enable(Save, userMay(&clsUser::bEdit));
    enable(Delete, userMay(&clsUser::bDelete));
    enable(Edit, userMay(&clsUser::bEdit));
    if (m_buttons[Edit])
        enable(Undo, isEnabled(Edit));
}

void clsNavigation::followRightsAfterRefusal() {
    if (!m_refusedForRights || !g_clsUser || g_clsUser->ReadRightsAgain() != clsUser::Rights::Read)
        return;
    const bool may = userMay(m_newRecord ? &clsUser::bNew : &clsUser::bEdit);
    enable(Save, may);
    m_refusedForRights = !may;
}

bool clsNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_form && event->type() == QEvent::WindowActivate)
        followRightsAfterRefusal();
    return QObject::eventFilter(watched, event);
}

QString clsNavigation::GetBaseTableName() {
    Connection* db = connection();
    if (!db)
        return m_tableName;
    // Only the probe's columns are wanted: it is prepared, never run.
    QString table;
    {
        const Statement probe = db->prepare(SqlClauses(StripOrderBY(m_sSQLNavigation)).withTop(1));
        if (!probe)
            return m_tableName;
        const QList<Field> fields = probe.fields();
        const int key = fieldIndexOf(fields, m_sIndex);
        if (key < 0 || fields.at(key).baseTable.isEmpty())
            return m_tableName;
        table = fields.at(key).baseTable;
    }
    m_sSQLNavigation = orderedByKey(m_sSQLNavigation, table);
    return table;
}

QString clsNavigation::orderedByKey(const QString& sql, const QString& table) const {
    if (table.isEmpty() || SqlClauses(sql).has(SqlClauses::Clause::OrderBy))
        return sql;
    return sql + QStringLiteral(" ORDER BY ") + table + QLatin1Char('.') + m_sIndex;
}

bool clsNavigation::bindRow(const BoundQuery& query) {
    const QString sql = orderedByKey(query.sql, m_tableName);
    if (!m_rsNav->open(sql, query.params)) {
        qCWarning(lcNavigation).noquote() << "The saved row cannot be read again:" << m_rsNav->lastError();
        return false;
    }
    m_sSQLGiven = identityOf(query);
    m_sSQLNavigation = sql;
    m_params = query.params;
    return true;
}

void clsNavigation::rsNav_FetchProgress() {
    if (!m_bFirstProgress)
        return;
    // Cleared first: the fill may call into the window, which may bind again.
    m_bFirstProgress = false;
    // A window emptied for a new record since the binding (an opener binds key 0 and starts a new record at once)
    // keeps what its new record holds: the rows arriving now would only empty it again.
    if (m_newRecord)
        return;
    FillForm();
}

void clsNavigation::rsNav_FetchComplete() {
    enable(Last, true);
    m_recordsLoaded = true;
    cUndoRedo->ClearList();
    // What the window puts into a new record as its rows arrive (its defaults) is what it shows, no change of the
    // user's.
    const QHash<const QWidget*, QString> before = m_newRecord ? shownStates() : QHash<const QWidget*, QString>();
    const QPointer<clsNavigation> self(this);
    emit RecordsLoaded();
    if (self && m_newRecord)
        rememberChangedSince(before);
}

// ---- Buttons ----

void clsNavigation::releaseButtons() {
    for (const QMetaObject::Connection& c : std::as_const(m_buttonConnections))
        disconnect(c);
    m_buttonConnections.clear();
    m_buttons.fill(nullptr);
}

void clsNavigation::takeButtons(const NavigationButtons& buttons) {
    releaseButtons();
    m_position = buttons.lblAantal;
    if (!m_form)
        return;
    const std::array<ZirbButton*, ButtonCount> given = {
        buttons.cmdNew,  buttons.cmdDelete, buttons.cmdEdit, buttons.cmdSave, buttons.cmdRapport, buttons.cmdClose,
        buttons.cmdUndo, buttons.cmdFirst,  buttons.cmdLast, buttons.cmdNext, buttons.cmdPrev};
    for (int b = 0; b < ButtonCount; ++b) {
        ZirbButton* button = given[size_t(b)];
        if (!button)
            continue;
        m_buttons[size_t(b)] = button;
        m_buttonConnections.append(connect(button, &ZirbButton::Click, this, [this, b] { buttonClicked(b); }));
    }
}

void clsNavigation::enable(Button button, bool on) {
    if (ZirbButton* b = m_buttons[size_t(button)])
        b->writeEnabled(on);
}

bool clsNavigation::isEnabled(Button button) const {
    ZirbButton* b = m_buttons[size_t(button)];
    return b && b->readEnabled();
}

void clsNavigation::buttonClicked(int button) {
    QPointer<clsNavigation> self(this);
    if (button == New)
        if (NavigatedWindow* window = navigatedWindow(); window && !window->mayEmptyForNew())
            return;
    // The window's own handler of the button runs first, so that it can prepare or veto the step.
    if (NavigatedWindow* window = self ? navigatedWindow() : nullptr)
        runWindowHandler(*window, button);
    if (!self || !m_form)
        return;
    runStep(button);
}

void clsNavigation::runWindowHandler(NavigatedWindow& window, int button) {
    switch (Button(button)) {
    case New:
        window.cmdNew_Click();
        break;
    case Delete:
        window.cmdDelete_Click();
        break;
    case Edit:
        window.cmdEdit_Click();
        break;
    case Save:
        window.cmdSave_Click();
        break;
    case Close:
        window.cmdClose_Click();
        break;
    case Undo:
        window.cmdUndo_Click();
        break;
    default:
        break; // no window of this program handles the navigation buttons itself
    }
}

void clsNavigation::runStep(int button) {
    switch (Button(button)) {
    case New:
        cmdNew_Click();
        break;
    case Delete:
        cmdDelete_Click();
        break;
    case Edit:
        cmdEdit_Click();
        break;
    case Save:
        cmdSave_Click();
        break;
    case Close:
        cmdClose_Click();
        break;
    case Undo:
        cmdUndo_Click();
        break;
    case First:
        cmdFirst_Click();
        break;
    case Last:
        cmdLast_Click();
        break;
    case Next:
        cmdNext_Click();
        break;
    case Prev:
        cmdPrev_Click();
        break;
    case Rapport:
    case ButtonCount:
        break;
    }
}

void clsNavigation::cmdClose_Click() {
    unloadWindow();
}

bool clsNavigation::holdsTyping() const {
    // Before its rows are read the window shows nothing of them the user could have changed. A refused save leaves
    // the typing as it was: its Opslaan may be grey now, the question still comes.
    return m_form && m_recordsLoaded && m_buttons[Save] && holdsUserChanges();
}

bool clsNavigation::saveTyping() {
    const QPointer<clsNavigation> self(this);
    // A card that closes after its save is on its way out afterwards; one refused stays with what was typed.
    buttonClicked(Save);
    return self && !holdsUserChanges();
}

void clsNavigation::cmdUndo_Click() {
    cUndoRedo->Undo();
}

// The address list's pane of the main window, shown again when it was hidden.
void clsNavigation::showListPane() {
    MainListWindow* main = MainListWindow::loaded();
    if (!main) {
        qCInfo(lcNavigation) << "No main window to show the address list in";
        return;
    }
    main->showListPane();
}

void clsNavigation::cmdFirst_Click() {
    showListPane();
}

void clsNavigation::cmdLast_Click() {
    showListPane();
}

void clsNavigation::cmdNext_Click() {
    showListPane();
    cSendKeys keys;
    keys.KeyDown(VirtualKey::Down);
    keys.KeyUp(VirtualKey::Down);
}

void clsNavigation::cmdPrev_Click() {
    showListPane();
    cSendKeys keys;
    keys.KeyDown(VirtualKey::Up);
    keys.KeyUp(VirtualKey::Up);
}

// ---- The window ----

NavigatedWindow* clsNavigation::navigatedWindow() const {
    return dynamic_cast<NavigatedWindow*>(m_form.data());
}

void clsNavigation::loadDetails() {
    if (NavigatedWindow* window = navigatedWindow())
        window->LoadDetails();
}

void clsNavigation::unloadWindow() {
    if (m_form)
        Forms::unload(m_form);
}

// ---- Keys ----

void clsNavigation::Form_KeyDown(int& KeyCode, int Shift) {
    m_Form_KeyDown(KeyCode, Shift);
}

void clsNavigation::Form_KeyPress(int& KeyAscii) {
    m_Form_KeyPress(KeyAscii);
}

void clsNavigation::controlEditing() {
    int keyAscii = -1;
    m_Form_KeyPress(keyAscii);
}

void clsNavigation::m_Form_KeyPress(int& KeyAscii) {
    QWidget* active = m_form ? activeControl(m_form) : nullptr;
    if (!active)
        return;
    const ControlKind kind = controlKind(active);
    if ((KeyAscii == -1 && kind != ControlKind::ZirbButton) ||
        (KeyAscii == VirtualKey::Enter && kind == ControlKind::TextBox))
        cUndoRedo->AddItem(active);
}

void clsNavigation::m_Form_KeyDown(int& KeyCode, int Shift) {
    Q_UNUSED(Shift)
    if (KeyCode != VirtualKey::Delete || !m_form)
        return;
    QWidget* active = activeControl(m_form);
    if (active && controlKind(active) == ControlKind::TextBox)
        cUndoRedo->AddItem(active);
}

#include "moc_clsNavigation.cpp"
