#pragma once

#include <QList>

class PaneSplitter;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTextEdit;
class QTreeWidget;
class QWidget;
class VbTimer;
class ZirbButton;
class ZirbFlexPager;
class ZirbText;

// The main window's controls and timers as a user finds them: by their names, in the main window itself and not in
// the windows it owns (the address card names some of its controls alike). A control the window lacks fails the
// test at once.
namespace MainControls {
QWidget* picShortcuts(const QWidget* main);
QWidget* picMenu(const QWidget* main);
PaneSplitter* fraHorSplit(const QWidget* main);
ZirbFlexPager* AdresZirbFlexPager(const QWidget* main);
QLabel* lblRegels(const QWidget* main);
QLabel* lblAantalRegels(const QWidget* main);
QLineEdit* txtNaam(const QWidget* main);
QLineEdit* txtAdres(const QWidget* main);
QLineEdit* txtPostcodePlaats(const QWidget* main);
QLineEdit* txtContact(const QWidget* main);
QLineEdit* txtEmail(const QWidget* main);
QLabel* lblZoekenWat(const QWidget* main);
QLabel* lblZoek(const QWidget* main);
QLabel* lblZoekenNaar(const QWidget* main);
ZirbText* txtFilter(const QWidget* main);
QCheckBox* chkSelectie(const QWidget* main);
ZirbButton* cmdAddFilterRegel(const QWidget* main);
QCheckBox* chkMultiFilter(const QWidget* main);
QLabel* lblMeedereFilterRegels(const QWidget* main);
QLabel* lblFilterregels(const QWidget* main);
QTreeWidget* lvFilter(const QWidget* main);
ZirbButton* cmdDel_Filterregel(const QWidget* main);
ZirbButton* cmdOpenActie(const QWidget* main);
ZirbButton* cmdNew(const QWidget* main);
ZirbButton* cmdDelete(const QWidget* main);
ZirbButton* cmdRefresh(const QWidget* main);
ZirbButton* cmdExcel(const QWidget* main);
ZirbButton* cmdDelSort(const QWidget* main);
ZirbButton* cmdPrintLabel(const QWidget* main);
QMenu* mnuSelectie(const QWidget* main);
QAction* mnuSelectieSelectAll(const QWidget* main);
QAction* mnuSelectieDeselect(const QWidget* main);
QAction* mnuSelectieVerwijderen(const QWidget* main);
QAction* mnuCopySelectie(const QWidget* main);
QAction* mnuVeldindeling(const QWidget* main);
QWidget* picToolbar(const QWidget* main);
QStatusBar* StatusBar(const QWidget* main);
QProgressBar* Progress(const QWidget* main);
QTextEdit* RichTextBox1(const QWidget* main);
VbTimer* tTimerMouse(const QWidget* main);
VbTimer* TimerCalendar(const QWidget* main);
VbTimer* TimerUpdate(const QWidget* main);
VbTimer* TimerRowChange(const QWidget* main);
VbTimer* TimerQuit(const QWidget* main);
// The buttons of the button bar, in their order.
QList<ZirbButton*> cmdToolbar(const QWidget* main);
} // namespace MainControls
