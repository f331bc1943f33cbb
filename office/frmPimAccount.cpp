/*
 * Lays out the account dialog: a frame sized to PimAccountEditor's design size, the editor inside
 * it, and a "Sluiten" button at the bottom right that unloads the window. The constructor then
 * creates the framework form object and only after that has the editor show the stored account.
 * typingParts hands the editor to the base dialog's check for unsaved typing, and Form_Unload
 * releases the framework object.
 */
#include "office/frmPimAccount.h"

#include "controls/ZirbButton.h"
#include "framework/Forms.h"
#include "framework/WindowControls.h"
#include "framework/WindowNames.h"
#include "framework/clsForm.h"
#include "office/PimAccountEditor.h"
#include "platform/ui/Twips.h"

namespace {
constexpr int kMargin = 120;
constexpr int kCloseWidth = 1800;
} // namespace

frmPimAccount::frmPimAccount(QWidget* parent) : OwnedDialog(parent) {
    // The window that opened this one keeps the main window disabled.
    m_bEnableMainOnUnload = false;
    setObjectName(WindowName::frmPimAccount);
    setWindowTitle(QStringLiteral("Agenda en contacten"));
    const int width = PimAccountEditor::kWidthTwips + 2 * kMargin;
    // The height is the editor's height plus margins above, between and below, plus 285 for the
    // button row.
    const int height = PimAccountEditor::kHeightTwips + 3 * kMargin + 285;
    setFixedDesignSize(width, height);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("fraPimAccount"));
    frame->setGeometry(
        twipsRectToPixels(kMargin, kMargin, PimAccountEditor::kWidthTwips, PimAccountEditor::kHeightTwips));
    m_editor = new PimAccountEditor(frame);
    cmdClose =
        placeButton(QStringLiteral("cmdClose"), QStringLiteral("Sluiten"),
                    twipsRectToPixels(width - kMargin - kCloseWidth, height - kMargin - 285, kCloseWidth, 285), this);
    connect(cmdClose, &ZirbButton::Click, this, [this] { Forms::unload(this); });

    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, false, true, false);
    m_editor->showStored();
}

frmPimAccount::~frmPimAccount() = default;

QList<UnsavedTyping*> frmPimAccount::typingParts() {
    return {m_editor};
}

void frmPimAccount::Form_Unload() {
    oForm.reset();
}

#include "moc_frmPimAccount.cpp"
