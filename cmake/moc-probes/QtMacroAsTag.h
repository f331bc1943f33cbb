#pragma once

#include <QObject>

// A macro of Qt before a method: unexpanded, moc would take it for the method's tag.
class QtMacroAsTag : public QObject {
    Q_OBJECT

public:
    Q_DECL_DEPRECATED Q_INVOKABLE int old();
};
