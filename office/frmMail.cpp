#include "office/frmMail.h"

#include "controls/ZirbButton.h"
#include "core/Forms.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLineEdit>

namespace {
QLineEdit* box(QWidget* parent, const char* name, const QString& caption, int top) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(twipsToPixelsX(120), twipsToPixelsY(top + 30), twipsToPixelsX(1200), twipsToPixelsY(255));
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(twipsToPixelsX(1380), twipsToPixelsY(top), twipsToPixelsX(5880), twipsToPixelsY(285));
    return edit;
}
} // namespace

frmMail::frmMail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMail"));
    setWindowTitle(QStringLiteral("Email"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixelsX(7500), twipsToPixelsY(2340));
    txtTo = box(this, "txtTo", QStringLiteral("Aan"), 120);
    txtToName = box(this, "txtToName", QStringLiteral("Naam"), 480);
    txtBcc = box(this, "txtBcc", QStringLiteral("Bcc"), 840);
    txtSubject = box(this, "txtSubject", QStringLiteral("Onderwerp"), 1200);
    cmdClose = new ZirbButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setCaption(QStringLiteral("Sluiten"));
    cmdClose->setGeometry(twipsToPixelsX(5460), twipsToPixelsY(1800), twipsToPixelsX(1800), twipsToPixelsY(285));
    connect(cmdClose, &ZirbButton::Click, this, [this] { Forms::unload(this); });
}
