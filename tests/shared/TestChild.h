#pragma once

#include "shared/TestMain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// This test program started again as a child with its own environment, running the named test functions.
namespace TestChild {

struct Run {
    bool passed = false;
    QString output; // what the child wrote
};

inline Run run(const QProcessEnvironment& environment, const QStringList& functions) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), TestMain::childArguments(functions));
    Run result;
    if (!child.waitForStarted(-1) || !child.waitForFinished(-1)) {
        result.output = child.errorString();
        return result;
    }
    result.output = QString::fromLocal8Bit(child.readAll());
    result.passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return result;
}

} // namespace TestChild
