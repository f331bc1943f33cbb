#pragma once

#include <QDate>

namespace ZirbTextbox::mdlFuncties {
// The outcome of the date pop-up, one copy per process, shared by every box and kept from one pop-up to the
// next: the date picked and whether the last pop-up was cancelled. They start as the zero date and false.
extern QDate g_dDate;
extern bool g_bCancel;
} // namespace ZirbTextbox::mdlFuncties
