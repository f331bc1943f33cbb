#pragma once

#include <QTextDocument>

// Qt's text document asks moc to add an #include of its own to the code it writes.
class MocIncludeOfQt : public QObject {
    Q_OBJECT

signals:
    void changed(int at);
};
