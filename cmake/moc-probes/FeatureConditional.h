#pragma once

#include <QObject>

// A property and a whole class that exist where Qt was built with a feature.
class FeatureConditional : public QObject {
    Q_OBJECT
#if QT_CONFIG(thread)
    Q_PROPERTY(int threads READ threads CONSTANT)
#endif

public:
    int threads() const;
};

#if QT_CONFIG(thread)
class OnlyWithThreads : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void start();
};
#endif
