#pragma once

#include <QWidget>

// A signal with a pointer to a QObject and a property of an enum of another scope.
class PointerAndScope : public QObject {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment alignment READ alignment CONSTANT)

public:
    Qt::Alignment alignment() const;

signals:
    void focused(QWidget* widget);
};
