/*
 * Applies the text rules to a control's text through ControlText by reading it, reshaping it and
 * writing it back. For Check_Postcode and FirstCapital, a null control or an unreadable text gets
 * the unset-object error box (91, under mdlFunctions, naming the procedure), and nothing is
 * written.
 */
#include "framework/FieldRules.h"

#include "core/TextHelpers.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/MessageBox.h"

#include <QWidget>

namespace {
constexpr long kObjectNotSet = 91;

void reportNoControl(const QString& procedure) {
    ShowErrorBox(kObjectNotSet, QStringLiteral("Object variable or With block variable not set"),
                 QStringLiteral("mdlFunctions"), procedure);
}
} // namespace

Variant ConvertDateZirbtext(QString& text) {
    // Set by ConvertDateText when the text reads as a date but gives no valid one; the converted
    // value is returned either way.
    bool readsButInvalid = false;
    const Variant converted = ConvertDateText(text, &readsButInvalid);
    if (readsButInvalid)
        ControlText::write(ControlText::focused(), QString());
    return converted;
}

void Check_Postcode() {
    Check_Postcode(ControlText::focused());
}

void Check_Postcode(QWidget* control) {
    const std::optional<QString> typed = control ? ControlText::read(control) : std::nullopt;
    if (!typed) {
        reportNoControl(QStringLiteral("Check_Postcode"));
        return;
    }
    ControlText::write(control, PostcodeText(*typed));
}

void FirstCapital(QWidget* control) {
    const std::optional<QString> text = control ? ControlText::read(control) : std::nullopt;
    if (!text) {
        reportNoControl(QStringLiteral("FirstCapital"));
        return;
    }
    // An empty text is left as it is, with no error box.
    if (!text->isEmpty())
        ControlText::write(control, FirstCapitalText(*text));
}

void FillIn(QWidget* control, const QString& text) {
    // A control whose text cannot be written gets no cursor move.
    if (!ControlText::write(control, text))
        return;
    // A line edit's own text already ends at the cursor; a typed text box puts the cursor before it.
    ControlProperty::setDeclared(control, "SelStart", int(text.size()));
}
