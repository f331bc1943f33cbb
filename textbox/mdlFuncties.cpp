#include "textbox/mdlFuncties.h"

#include "platform/ui/TypedTextRules.h"

namespace ZirbTextbox::mdlFuncties {
QDate g_dDate(1899, 12, 30);
bool g_bCancel = false;

bool CheckValuta(int KeyAscii, const VbTextBox& box) {
    return TypedTextRules::currencyAllows(KeyAscii, box);
}
} // namespace ZirbTextbox::mdlFuncties
