#include "textbox/mdlFuncties.h"

#include "platform/ui/VbTextBox.h"
#include "platform/vb/VbText.h"

namespace ZirbTextbox::mdlFuncties {
QDate g_dDate(1899, 12, 30);
bool g_bCancel = false;

bool CheckValuta(int KeyAscii, const VbTextBox& box) {
    constexpr int Backspace = 8;
    constexpr int Comma = 44;
    bool allowed = QStringLiteral("1234567890,").contains(QChar(KeyAscii));
    const QString text = box.text();
    const qsizetype comma = Vb::InStr(text, QStringLiteral(","));
    if (comma > 0) {
        if (KeyAscii == Comma)
            return false;
        if (text.size() - comma == 2 && box.selStart() > comma)
            allowed = false;
    }
    if (KeyAscii == Backspace)
        allowed = true;
    return allowed;
}
} // namespace ZirbTextbox::mdlFuncties
