/*
 * Translates texts one at a time through Translation, shows any error outcome, and schedules the
 * new texts met to be stored once the event loop runs again. TranslateForm walks a window's
 * controls in their order and rewrites the texts of buttons and labels. TransLateZirbFlexPager
 * does the same for a grid's caption row. s_textsScheduled keeps at most one storing round pending
 * at a time, including the retries that wait out a transaction.
 */
#include "framework/FormTranslation.h"

#include "core/clsConnection.h"
#include "core/mdlText.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlKind.h"
#include "platform/ui/ControlTag.h"
#include "platform/ui/FlexGrid.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {
// While the program's connection holds a transaction (a save that translated a word), the texts wait that long.
constexpr int kTextsRetryMs = 200;
bool s_textsScheduled = false;
} // namespace

QString TranslateWord(const QString& sText) {
    const QString text = ShowOutcome(Translation(sText));
    StorePendingTextsSoon();
    return text;
}

void StorePendingTextsSoon() {
    // Nothing is scheduled without an application object, since the timer needs it as its context.
    if (s_textsScheduled || !HasPendingTexts() || !QCoreApplication::instance())
        return;
    s_textsScheduled = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        // Cleared before storing, so texts met after this point can schedule a new round.
        s_textsScheduled = false;
        const Connection* db = ProgramConnection();
        if (db && db->inTransaction()) {
            // Set again so that no other call schedules a second round while the retry waits.
            s_textsScheduled = true;
            QTimer::singleShot(kTextsRetryMs, QCoreApplication::instance(), [] {
                s_textsScheduled = false;
                StorePendingTextsSoon();
            });
            return;
        }
        ShowOutcome(StorePendingTexts());
    });
}

void TranslateForm(QWidget* form) {
    if (!form)
        return;
    for (QWidget* control : controlsInOrder(form)) {
        const ControlTag tag = ControlTag::of(control);
        if (tag.has(ControlTag::System))
            continue;
        switch (controlKind(control)) {
        case ControlKind::CommandButton:
        case ControlKind::ZirbButton: {
            // A button's Tag holds the question or message it confirms with.
            if (control->property("Tag").isValid())
                control->setProperty("Tag", TranslateWord(tag.text()));
            // A button that is no QAbstractButton keeps its caption in a Caption property.
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                button->setText(TranslateWord(button->text()));
            else
                control->setProperty("Caption", TranslateWord(control->property("Caption").toString()));
            if (!control->toolTip().isEmpty())
                control->setToolTip(TranslateWord(control->toolTip()));
            break;
        }
        case ControlKind::Label:
            if (control->objectName() != QLatin1String("lblNoTranslation")) {
                auto* label = static_cast<QLabel*>(control);
                label->setText(TranslateWord(label->text()));
            }
            break;
        default:
            break;
        }
    }
    form->setWindowTitle(TranslateWord(form->windowTitle()));
}

void TransLateZirbFlexPager(FlexGrid* g_MSHFlexGrid) {
    // A grid with fewer than two rows has no caption row to translate.
    if (!g_MSHFlexGrid || g_MSHFlexGrid->rows() < 2)
        return;
    for (int col = 0; col < g_MSHFlexGrid->cols(); ++col)
        g_MSHFlexGrid->setTextMatrix(1, col, TranslateWord(g_MSHFlexGrid->textMatrix(1, col)));
}
