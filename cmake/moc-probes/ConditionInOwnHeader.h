#pragma once

#include "ConditionalMacro.h"

#include <QObject>

// The platform's choice is made in a header of the project that moc reads along.
class ConditionInOwnHeader : public QObject {
    Q_OBJECT

public:
    PROBE_INVOKABLE void maybe();
};
