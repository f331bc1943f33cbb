#include "core/clsConfig.h"

clsConfig* g_clsConfig = nullptr;
QString g_sComputerNaam;
