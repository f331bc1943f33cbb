/*
 * Defines the shared pop-up outcome with its starting values.
 */
#include "textbox/mdlFuncties.h"

namespace ZirbTextbox::mdlFuncties {
QDate g_dDate(1899, 12, 30);
bool g_bCancel = false;
} // namespace ZirbTextbox::mdlFuncties
