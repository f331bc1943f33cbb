/*
 * Finds the main window's controls by object name for the tests. Each accessor passes a type and a
 * name to control<T>, which aborts the test process unless listsLoaded() holds. It then returns
 * the first child of that type and name whose parent chain reaches the main window without
 * crossing another top-level window; a QMenu popup is the one window allowed in between. Nothing
 * is cached, so every call searches the widget tree as it is at that moment. cmdToolbar is the
 * exception: it searches only inside picToolbar and returns every button carrying its shared name.
 */
#include "mainwindow/support/MainControls.h"

#include "shared/LoadedList.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "mainwindow/PaneSplitter.h"
#include "platform/ui/VbTimer.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeWidget>

namespace {
// Whether the object belongs to the main window itself: no other window (a popup menu aside) lies between them.
bool ownedBy(const QObject* object, const QWidget* main) {
    // Climbs the parent chain and stops at the main window, or at a null parent when the object is
    // not below the main window at all.
    for (; object && object != main; object = object->parent()) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        // A QMenu counts as a window once it pops up, so it is exempt; without the exemption no
        // menu or menu action would ever count as the main window's own. Any other top-level
        // window, such as a child card, means the object is not owned.
        if (widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget))
            return false;
    }
    // True only when the loop stopped at the main window rather than running off the top of the
    // tree.
    return object == main;
}

// Found once the lists a command asked for have come in, as the user finds them.
template <typename T> T* control(const QWidget* main, const char* name) {
    // qFatal ends the whole test process by default, not just the current test function.
    if (!listsLoaded())
        qFatal("A list of the program did not come in");
    // findChildren searches recursively and matches the exact object name and type T. The first
    // match that passes ownedBy wins, so a control with the same name in a separate card window is
    // passed over.
    for (T* found : main->findChildren<T*>(QLatin1String(name)))
        if (ownedBy(found, main))
            return found;
    // Reached when no child has the name or every match lies in another window. T must carry a
    // staticMetaObject, which is true of every type used below.
    qFatal("The main window has no %s named %s", T::staticMetaObject.className(), name);
}
} // namespace

namespace MainControls {
// Each accessor repeats the full search on every call, so a pointer kept across a window reload is
// not refreshed.
QWidget* picShortcuts(const QWidget* main) {
    return control<QWidget>(main, "picShortcuts");
}

QWidget* picMenu(const QWidget* main) {
    return control<QWidget>(main, "picMenu");
}

PaneSplitter* fraHorSplit(const QWidget* main) {
    return control<PaneSplitter>(main, "fraHorSplit");
}

ZirbFlexPager* AdresZirbFlexPager(const QWidget* main) {
    return control<ZirbFlexPager>(main, "AdresZirbFlexPager");
}

QLabel* lblRegels(const QWidget* main) {
    return control<QLabel>(main, "lblRegels");
}

QLabel* lblAantalRegels(const QWidget* main) {
    return control<QLabel>(main, "lblAantalRegels");
}

QLineEdit* txtNaam(const QWidget* main) {
    return control<QLineEdit>(main, "txtNaam");
}

QLineEdit* txtAdres(const QWidget* main) {
    return control<QLineEdit>(main, "txtAdres");
}

QLineEdit* txtPostcodePlaats(const QWidget* main) {
    return control<QLineEdit>(main, "txtPostcodePlaats");
}

QLineEdit* txtContact(const QWidget* main) {
    return control<QLineEdit>(main, "txtContact");
}

QLineEdit* txtEmail(const QWidget* main) {
    return control<QLineEdit>(main, "txtEmail");
}

QLabel* lblZoekenWat(const QWidget* main) {
    return control<QLabel>(main, "lblZoekenWat");
}

QLabel* lblZoek(const QWidget* main) {
    return control<QLabel>(main, "lblZoek");
}

QLabel* lblZoekenNaar(const QWidget* main) {
    return control<QLabel>(main, "lblZoekenNaar");
}

ZirbText* txtFilter(const QWidget* main) {
    return control<ZirbText>(main, "txtFilter");
}

QCheckBox* chkSelectie(const QWidget* main) {
    return control<QCheckBox>(main, "chkSelectie");
}

ZirbButton* cmdAddFilterRegel(const QWidget* main) {
    return control<ZirbButton>(main, "cmdAddFilterRegel");
}

QCheckBox* chkMultiFilter(const QWidget* main) {
    return control<QCheckBox>(main, "chkMultiFilter");
}

QLabel* lblMeedereFilterRegels(const QWidget* main) {
    return control<QLabel>(main, "lblMeedereFilterRegels");
}

QLabel* lblFilterregels(const QWidget* main) {
    return control<QLabel>(main, "lblFilterregels");
}

QTreeWidget* lvFilter(const QWidget* main) {
    return control<QTreeWidget>(main, "lvFilter");
}

ZirbButton* cmdDel_Filterregel(const QWidget* main) {
    return control<ZirbButton>(main, "cmdDel_Filterregel");
}

ZirbButton* cmdOpenActie(const QWidget* main) {
    return control<ZirbButton>(main, "cmdOpenActie");
}

ZirbButton* cmdNew(const QWidget* main) {
    return control<ZirbButton>(main, "cmdNew");
}

ZirbButton* cmdDelete(const QWidget* main) {
    return control<ZirbButton>(main, "cmdDelete");
}

ZirbButton* cmdRefresh(const QWidget* main) {
    return control<ZirbButton>(main, "cmdRefresh");
}

ZirbButton* cmdExcel(const QWidget* main) {
    return control<ZirbButton>(main, "cmdExcel");
}

ZirbButton* cmdDelSort(const QWidget* main) {
    return control<ZirbButton>(main, "cmdDelSort");
}

ZirbButton* cmdPrintLabel(const QWidget* main) {
    return control<ZirbButton>(main, "cmdPrintLabel");
}

QMenu* mnuSelectie(const QWidget* main) {
    return control<QMenu>(main, "mnuSelectie");
}

// A QAction is not a widget, so ownedBy judges it only by the windows among its ancestors; one
// inside a popup menu still counts through the QMenu exemption.
QAction* mnuSelectieSelectAll(const QWidget* main) {
    return control<QAction>(main, "mnuSelectieSelectAll");
}

QAction* mnuSelectieDeselect(const QWidget* main) {
    return control<QAction>(main, "mnuSelectieDeselect");
}

QAction* mnuSelectieVerwijderen(const QWidget* main) {
    return control<QAction>(main, "mnuSelectieVerwijderen");
}

QAction* mnuCopySelectie(const QWidget* main) {
    return control<QAction>(main, "mnuCopySelectie");
}

QAction* mnuVeldindeling(const QWidget* main) {
    return control<QAction>(main, "mnuVeldindeling");
}

QWidget* picToolbar(const QWidget* main) {
    return control<QWidget>(main, "picToolbar");
}

QStatusBar* StatusBar(const QWidget* main) {
    return control<QStatusBar>(main, "StatusBar");
}

QProgressBar* Progress(const QWidget* main) {
    return control<QProgressBar>(main, "Progress");
}

QTextEdit* RichTextBox1(const QWidget* main) {
    return control<QTextEdit>(main, "RichTextBox1");
}

// Timers are found by name like controls, so VbTimer must be a QObject child of the window.
VbTimer* tTimerMouse(const QWidget* main) {
    return control<VbTimer>(main, "tTimerMouse");
}

VbTimer* TimerCalendar(const QWidget* main) {
    return control<VbTimer>(main, "TimerCalendar");
}

VbTimer* TimerUpdate(const QWidget* main) {
    return control<VbTimer>(main, "TimerUpdate");
}

VbTimer* TimerRowChange(const QWidget* main) {
    return control<VbTimer>(main, "TimerRowChange");
}

VbTimer* TimerQuit(const QWidget* main) {
    return control<VbTimer>(main, "TimerQuit");
}

// Unlike the other accessors, this one neither checks ownership nor fails. It returns every
// matching button below picToolbar, in findChildren's order, and an empty list when none exists;
// picToolbar's own lookup still fails the test when the bar is missing.
QList<ZirbButton*> cmdToolbar(const QWidget* main) {
    return picToolbar(main)->findChildren<ZirbButton*>(QStringLiteral("cmdToolbar"));
}
} // namespace MainControls
