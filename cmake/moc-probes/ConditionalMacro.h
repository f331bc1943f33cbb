/*
 * Makes PROBE_INVOKABLE mean Q_INVOKABLE on Linux and nothing elsewhere.
 */
#pragma once

#include <QtGlobal>

#ifdef Q_OS_LINUX
#define PROBE_INVOKABLE Q_INVOKABLE
#else
#define PROBE_INVOKABLE
#endif
