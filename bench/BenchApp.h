#pragma once

// What a benchmark of the program's windows settles around making its application.
#include "bench/BenchMeasure.h"
#include "core/clsConfig.h"

#include <QByteArray>

namespace Bench {

// Qt's offscreen platform, unless the environment names another; before the application is made.
inline void offscreenUnlessAsked() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The test fixtures a benchmark builds on find the program folder in QUORVEL_BIN_DIR: this build's, once the
// application is made.
inline void exportBinDir() {
    qputenv("QUORVEL_BIN_DIR", binDir().toUtf8());
}

// The settings the windows read, in g_clsConfig: the program's font, DejaVu Sans of 8.25 points.
inline clsConfig* useConfig() {
    g_clsConfig = new clsConfig;
    g_clsConfig->sFont = QStringLiteral("DejaVu Sans");
    g_clsConfig->dblFontSize = 8.25;
    return g_clsConfig;
}

} // namespace Bench
