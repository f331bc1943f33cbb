/*
 * Builds the settings dialog's controls on a page's frame, giving each an object name and
 * converting twips to pixels. It also shows the dialog's error boxes with frmConfig as the window
 * and the procedure as the place. Beyond that it checks the administrator right before a page
 * writes, and turns a typed password into its stored hash. The write helpers return Failed or null
 * after a box, so callers only need to stop.
 */
#include "config/ConfigControls.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/RightRefusal.h"
#include "framework/WindowControls.h"
#include "framework/WindowNames.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/AdoError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QLabel>

namespace ConfigControls {

QLabel* label(QWidget* frame, const char* name, const QString& caption, int left, int top, int width) {
    // The label is 30 twips lower and 240 high, so it sits inside a 285-twip row placed at the
    // same top.
    return placeLabel(QLatin1String(name), caption, twipsRectToPixels(left, top + 30, width, 240), frame);
}

ZirbButton* button(QWidget* frame, const char* name, const QString& caption, int left, int top, int width,
                   const QString& toolTip, const QString& tag) {
    ZirbButton* b = placeButton(QLatin1String(name), caption, twipsRectToPixels(left, top, width, kRowHeight), frame);
    // An empty tooltip or tag leaves the control's own default in place.
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    if (!tag.isEmpty())
        b->setTag(tag);
    return b;
}

ZirbButton* imageButton(QWidget* frame, const char* name, const QPixmap& picture, int left, int top,
                        const QString& toolTip) {
    // Its width equals kRowHeight, so the image button is as wide as a row is high.
    ZirbButton* b = button(frame, name, QString(), left, top, kRowHeight, toolTip);
    b->setIcon(picture);
    b->setBtnType(ZirbControls::ImageOnly);
    return b;
}

ZirbText* text(QWidget* frame, const char* name, int left, int top, int width, const QString& tag) {
    auto* box = new ZirbText(frame);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(twipsRectToPixels(left, top, width, kRowHeight));
    if (!tag.isEmpty())
        box->setProperty("Tag", tag);
    return box;
}

ZirbDrop* drop(QWidget* frame, const char* name, int left, int top, int width, const QString& tag) {
    auto* list = new ZirbDrop(frame);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(twipsRectToPixels(left, top, width, kRowHeight));
    if (!tag.isEmpty())
        list->setProperty("Tag", tag);
    return list;
}

QCheckBox* check(QWidget* frame, const char* name, int left, int top) {
    auto* box = new QCheckBox(frame);
    box->setObjectName(QLatin1String(name));
    // 200 twips covers only the box; its caption is placed separately as a label.
    box->setGeometry(twipsRectToPixels(left, top, 200, kRowHeight));
    return box;
}

void showError(long number, const QString& description, const QString& procedure) {
    // Every box names frmConfig as the window.
    ShowErrorBox(number, description, WindowName::frmConfig, procedure);
}

void showDatabaseError(const QString& message, const QString& procedure) {
    // The number the database's provider gave every refused statement.
    showError(AdoError::kProviderFailed, message, procedure);
}

Connection* programConnection(const QString& procedure) {
    Connection* db = ProgramConnection();
    // Callers must stop on null; the box has already been shown.
    if (!db)
        showDatabaseError(QStringLiteral("The connection is closed"), procedure);
    return db;
}

bool storedPassword(const QString& typed, QString& stored, const QString& procedure) {
    // Cleared first, so every false return leaves it empty.
    stored.clear();
    // Counts code points rather than UTF-16 units: a character outside the basic plane is two
    // QChars but counts once here.
    const qsizetype length = typed.toUcs4().size();
    if (length > PasswordHash::kMaxLength) {
        MsgBox(TranslateWord(QStringLiteral("Een wachtwoord heeft ten hoogste %1 tekens; dit wachtwoord heeft er %2. "
                                            "Kies een korter wachtwoord."))
                   .arg(PasswordHash::kMaxLength)
                   .arg(length),
               Vb::Exclamation, g_sMelding);
        return false;
    }
    stored = PasswordHash::hash(typed);
    // An empty hash counts as failure and is shown as error 5.
    if (stored.isEmpty())
        showError(5, QStringLiteral("The password could not be made into a hash"), procedure);
    return !stored.isEmpty();
}

} // namespace ConfigControls

bool ConfigControls::administratorMayOrSay(const char* notDone) {
    // The notDone text is translated before RightRefusal shows it.
    return RightRefusal::mayOrSay({&clsUser::bAdmin}, TranslateWord(QString::fromUtf8(notDone)));
}

CheckedWrite::Kind ConfigControls::writtenAsAdministrator(const char* notDone, const QString& procedure,
                                                          const CheckedWrite::Write& write,
                                                          const QList<ReadRow>& rows) {
    Connection* db = programConnection(procedure);
    // Without a connection the result is Failed, and no right is checked.
    if (!db)
        return CheckedWrite::Kind::Failed;
    return RightRefusal::writeOrSay(*db, {&clsUser::bAdmin}, rows,
                                    {WindowName::frmConfig, procedure, TranslateWord(QString::fromUtf8(notDone))},
                                    write);
}
