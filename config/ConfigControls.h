#pragma once

#include "core/CheckedWrite.h"
#include "core/CoreOutcome.h"

#include <QString>

class Connection;
class QCheckBox;
class QLabel;
class QPixmap;
class QWidget;
class ZirbButton;
class ZirbDrop;
class ZirbText;

// The settings dialog's controls as its pages place them on their frames, in twips from the frame's corner, and
// the dialog's error box.
namespace ConfigControls {
constexpr int kRowHeight = 285;

QLabel* label(QWidget* frame, const char* name, const QString& caption, int left, int top, int width);
ZirbButton* button(QWidget* frame, const char* name, const QString& caption, int left, int top, int width,
                   const QString& toolTip = QString(), const QString& tag = QString());
// A button that shows only its picture.
ZirbButton* imageButton(QWidget* frame, const char* name, const QPixmap& picture, int left, int top,
                        const QString& toolTip);
ZirbText* text(QWidget* frame, const char* name, int left, int top, int width, const QString& tag = QString());
ZirbDrop* drop(QWidget* frame, const char* name, int left, int top, int width, const QString& tag = QString());
// A check box; its caption is a label of its own beside it.
QCheckBox* check(QWidget* frame, const char* name, int left, int top);

// The standard error box of a procedure of the dialog.
void showError(long number, const QString& description, const QString& procedure);
// The same for a query or command the database refused.
void showDatabaseError(const QString& message, const QString& procedure);
// Whether a store's call failed; its error box, as the database refused it, when it did.
template <typename T> bool showDatabaseFailure(const CoreOutcome<T>& outcome, const QString& procedure) {
    if (outcome.failure)
        showDatabaseError(outcome.failure->description, procedure);
    return outcome.failed();
}
// The program's connection; null, after the error box, while it is closed.
Connection* programConnection(const QString& procedure);
// The pages of the administrator write only while the user is one, as the address book holds it now: otherwise the
// box that says so (RightRefusal), with what was not done.
bool administratorMayOrSay(const char* notDone);
// A write of an administrator's page after its question or name box, as the book stands when it is answered: the
// administrator right and the rows read, read again in the write's transaction (RightRefusal::writeOrSay). A write
// that finds nothing to do, or finds a name taken, gives RowChanged, for the page to tell.
CheckedWrite::Kind writtenAsAdministrator(const char* notDone, const QString& procedure,
                                          const CheckedWrite::Write& write, const QList<ReadRow>& rows = {});
// The hash under which a typed password is stored; false when the password is longer than the program stores
// (the user is told the limit) or after the error box when no hash could be made.
bool storedPassword(const QString& typed, QString& stored, const QString& procedure);
} // namespace ConfigControls
