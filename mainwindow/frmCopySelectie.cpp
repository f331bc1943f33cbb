/*
 * Lets the user copy the ticks of one selection column onto another, or clear one column, using
 * two drop-down lists and two buttons. The constructor lays out the controls in twips, wires the
 * buttons and list changes, and ends with Form_Load, which fills both lists and creates the
 * clsForm object kept in oForm. applyRights runs after loading and on every change of either list,
 * so each button follows the column it would write. A click checks the right again and then asks
 * for confirmation. It then writes through writtenOrSaid and reads the main window's list page
 * again. oForm is dropped only on an accepted close.
 */
#include "mainwindow/frmCopySelectie.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "core/AddressStore.h"
#include "core/CheckedWrite.h"
#include "core/SqlHelpers.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/RightRefusal.h"
#include "framework/UserSession.h"
#include "framework/WindowControls.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "framework/clsForm.h"
#include "framework/clsMousePointer.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/mdiMain.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbError.h"

#include <QCloseEvent>
#include <QLabel>
#include <functional>

namespace {
// Names this window as the source in every error box and refusal raised here.
const QString kFrmCopySelectieSource = WindowName::frmCopySelectie;
const QString kMarkEntry = QStringLiteral("Markering");
constexpr qint32 vbHourglass = 11;

// Matches by contains, not equality, so every field name holding "Markering" counts as a mark
// entry; Form_Load folds them all into one list entry.
bool isMarkEntry(const QString& entry) {
    return entry.contains(kMarkEntry);
}

// The entry's column: "Markering" is this workstation's own mark column.
QString columnOf(const QString& entry) {
    // For example, "Markering" becomes ListSupport::markColumn(), and any other entry is returned
    // unchanged as the column name.
    return isMarkEntry(entry) ? ListSupport::markColumn() : entry;
}

// A shared column needs the edit right; this workstation's own marks do not.
bool mayWrite(const QString& entry) {
    // Only decides whether a button is enabled: nothing is shown to the user, and the rights are
    // those the session holds.
    return isMarkEntry(entry) || userMay(&clsUser::bEdit);
}

// The same, with the box that names what was not done and the right when it is missing; the rights as the book holds
// them now, so that a user deleted meanwhile writes no marks either.
bool mayWriteOrSay(const QString& entry, const char* notDone) {
    // Called before the confirmation question, so a user who may not write is told so without
    // being asked first.
    return isMarkEntry(entry) ? RightsReadAgain()
                              : RightRefusal::mayOrSay({&clsUser::bEdit}, TranslateWord(QString::fromUtf8(notDone)));
}

// The write into the entry's column after the question, as the book stands then: the edit right for a shared column,
// a user still stored for this workstation's own marks. Whether it was written; what stopped it was told.
bool writtenOrSaid(const QString& entry, const char* notDone, const QString& procedure,
                   const std::function<CoreOutcome<>(AddressStore&)>& write) {
    ::Connection* db = ProgramConnection();
    // Without a program connection the refusal is shown under the procedure's name and nothing is
    // written, so the caller shows no success box.
    if (!db) {
        ListSupport::showRefusal(procedure, kFrmCopySelectieSource);
        return false;
    }
    // Carries what any refusal box shown by writeOrSay needs: this window, the procedure and the
    // translated sentence saying what was not done.
    const RightRefusal::WriteAsked asked{kFrmCopySelectieSource, procedure, TranslateWord(QString::fromUtf8(notDone))};
    // The callback writeOrSay runs with its connection; it builds an AddressStore on that
    // connection and turns the store's outcome into a CheckedWrite result.
    const CheckedWrite::Write inTransaction = [&](::Connection& connection) {
        AddressStore store(connection);
        return CheckedWrite::ofStore(write(store));
    };
    // The two calls differ only in the rights list: empty for this workstation's mark column, the
    // edit right for a shared column.
    const CheckedWrite::Kind written = isMarkEntry(entry)
                                           ? RightRefusal::writeOrSay(*db, {}, {}, asked, inTransaction)
                                           : RightRefusal::writeOrSay(*db, {&clsUser::bEdit}, {}, asked, inTransaction);
    // Any kind other than Written, such as a refusal or a failure, counts as not done.
    return written == CheckedWrite::Kind::Written;
}

// Does nothing when no main window is loaded.
void reloadMainPage() {
    if (auto* main = Forms::loadedAs<mdiMain>())
        main->readListPageAgain();
}

// The procedure name is read as Latin-1, so it must be a plain literal, as every caller here
// passes.
void showError(long number, const QString& description, const char* procedure) {
    ShowErrorBox(number, description, kFrmCopySelectieSource, QLatin1String(procedure));
}
} // namespace

frmCopySelectie::frmCopySelectie(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(WindowName::frmCopySelectie);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selecties"));
    // A fixed 5610 by 3150 twips, converted to pixels for this screen.
    setFixedSize(twipsToPixelsX(5610), twipsToPixelsY(3150));

    lblBron = placeLabel(QStringLiteral("lblBron"), QStringLiteral("Bron (van):"),
                         twipsRectToPixels(360, 420, 2055, 255), this);
    cmbBron = new ZirbDrop(this);
    cmbBron->setObjectName(QStringLiteral("cmbBron"));
    cmbBron->setGeometry(twipsRectToPixels(2520, 360, 2655, 315));
    lblBestemming = placeLabel(QStringLiteral("lblBestemming"), QStringLiteral("Bestemming (naar): "),
                               twipsRectToPixels(360, 960, 2055, 255), this);
    cmbBestemming = new ZirbDrop(this);
    cmbBestemming->setObjectName(QStringLiteral("cmbBestemming"));
    cmbBestemming->setGeometry(twipsRectToPixels(2520, 900, 2655, 315));
    for (ZirbDrop* list : {cmbBron, cmbBestemming}) {
        list->setWidthDropDown(1635);
        list->setAantalRijen(5);
    }

    cmdSave = placeButton(QStringLiteral("cmdSave"), QStringLiteral("Kopieer selectie"),
                          twipsRectToPixels(2520, 1680, 2655, 375), this);
    cmdSave->setToolTip(QStringLiteral("Selectie kopiëren van bron naar bestemming."));
    // The tag holds the message shown after a completed copy; cmdSave_Click reads it back.
    cmdSave->setTag(QStringLiteral("Selectie gekopieerd"));
    cmdClear = placeButton(QStringLiteral("cmdClear"), QStringLiteral("Deselecteer"),
                           twipsRectToPixels(2520, 2220, 2655, 375), this);
    cmdClear->setToolTip(QStringLiteral("Alle adressen deselecteren."));
    cmdClear->setTag(QStringLiteral("Selectie gedeselecteerd"));

    connect(cmdSave, &ZirbButton::Click, this, &frmCopySelectie::cmdSave_Click);
    connect(cmdClear, &ZirbButton::Click, this, &frmCopySelectie::cmdClear_Click);
    // Either list changing re-evaluates both buttons, since each one depends on a different list.
    connect(cmbBron, &ZirbDrop::Change, this, &frmCopySelectie::applyRights);
    connect(cmbBestemming, &ZirbDrop::Change, this, &frmCopySelectie::applyRights);

    // Runs last, once every control it fills or enables exists.
    Form_Load();
}

frmCopySelectie::~frmCopySelectie() = default;

void frmCopySelectie::Form_Load() {
    catchVbError(
        [this] {
            oForm = std::make_unique<clsForm>();
            oForm->SetForm(this, false, false, false, false);
            bool markListed = false;
            // The bound i + 1 < size leaves out the last element of g_aSelectieVelden: with four
            // elements only indexes 0 to 2 are listed, and with zero or one element nothing is.
            for (qsizetype i = 0; i + 1 < g_aSelectieVelden.size(); ++i) {
                const QString name = g_aSelectieVelden.at(i).toString();
                if (!isMarkEntry(name)) {
                    // Bedrijf tells a company from a person: clearing it would turn every company into a person.
                    if (name.compare(QLatin1String("Bedrijf"), Qt::CaseInsensitive) == 0)
                        continue;
                    cmbBestemming->AddItem(name);
                    cmbBron->AddItem(name);
                } else if (!markListed) {
                    markListed = true;
                    cmbBestemming->AddItem(kMarkEntry);
                    cmbBron->AddItem(kMarkEntry);
                }
            }
            // With the destination empty, Save may still be enabled by the edit right (mayWrite of
            // an empty text asks bEdit), but its click returns at once.
            cmbBron->setText(kMarkEntry);
            cmbBestemming->setText(QString());
            applyRights();
        },
        [](long number, const QString& description) { showError(number, description, "Form_Load"); });
}

void frmCopySelectie::applyRights() {
    // Save writes the destination and Clear writes the source, so each button is judged on the
    // list it writes.
    cmdSave->writeEnabled(mayWrite(cmbBestemming->text()));
    cmdClear->writeEnabled(mayWrite(cmbBron->text()));
}

void frmCopySelectie::cmdSave_Click() {
    const QString source = cmbBron->text();
    const QString destination = cmbBestemming->text();
    // An empty list on either side ends the click silently, before any right is checked.
    if (source.isEmpty() || destination.isEmpty())
        return;
    const char* notDone = "De selectie is niet gekopieerd.";
    if (!mayWriteOrSay(destination, notDone))
        return;
    if (MsgBox(g_sMsgSelectieKopieren, Vb::YesNo | Vb::Question, g_sMelding) != Vb::Yes)
        return;
    // The window is disabled for the write so that no second click starts another one; it is
    // enabled again after catchVbError returns, including after an error.
    setEnabled(false);
    bool done = false;
    catchVbError(
        [&] {
            done = writtenOrSaid(destination, notDone, QStringLiteral("cmdSave_Click"), [&](AddressStore& store) {
                // Both names go through columnOf, so "Markering" on either side means this
                // workstation's own column.
                return store.copyTicks(columnOf(source), columnOf(destination));
            });
            // The page is read again even when the write was refused; it is skipped only if an
            // error is thrown first.
            reloadMainPage();
        },
        [](long number, const QString& description) { showError(number, description, "cmdSave_Click"); });
    setEnabled(true);
    if (done)
        MsgBox(cmdSave->tag(), Vb::Information, g_sMelding);
}

void frmCopySelectie::cmdClear_Click() {
    const QString source = cmbBron->text();
    if (source.isEmpty())
        return;
    const char* notDone = "De adressen zijn niet gedeselecteerd.";
    if (!mayWriteOrSay(source, notDone))
        return;
    // The question names the source entry as the list shows it.
    if (MsgBox(g_sMsgDeselecteren + QLatin1Char(' ') + source + QStringLiteral(" ?"), Vb::YesNo | Vb::Question,
               g_sMelding) != Vb::Yes)
        return;
    bool done = false;
    {
        // The braces end the pointer object's life before the success box is shown.
        clsMousePointer pointer;
        pointer.SetPointer(vbHourglass);
        setEnabled(false);
        catchVbError(
            [&] {
                done = writtenOrSaid(source, notDone, QStringLiteral("cmdClear_Click"),
                                     [&](AddressStore& store) { return store.clearTicks(columnOf(source)); });
                reloadMainPage();
            },
            [](long number, const QString& description) { showError(number, description, "cmdClear_Click"); });
        setEnabled(true);
    }
    if (done)
        MsgBox(cmdClear->tag(), Vb::Information, g_sMelding);
}

void frmCopySelectie::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centres only on the first show, so a window the user has moved stays where it is when shown
    // again.
    if (m_bCentred)
        return;
    m_bCentred = true;
    CentreOnOwner(this, nullptr);
}

void frmCopySelectie::closeEvent(QCloseEvent* event) {
    // oForm is dropped only when the close goes through; WA_DeleteOnClose then removes the window
    // itself.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        oForm.reset();
}

#include "moc_frmCopySelectie.cpp"
