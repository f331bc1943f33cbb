#pragma once

#include <QObject>
#include <QString>

// Nothing here depends on Qt's headers: moc reads it without them.
class PlainTypes : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)

public:
    QString name() const;
    void setName(const QString& name);
    Q_INVOKABLE int count(const QString& of) const;

signals:
    void nameChanged(const QString& name);
};
