#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// Texts kept one after another in large blocks, so that millions of short texts (the cells of a sheet, its shared
// texts) cost little more than their characters and growing never copies what is kept.
class TextPool {
public:
    struct Ref {
        qint32 block = 0;
        qint32 start = 0;
        qint32 length = 0;
    };

    // Keeps the text; `taken` grows by the bytes that keeping it newly took (a new block).
    Ref add(QStringView text, qint64& taken);
    QString text(const Ref& ref) const;
    void clear() { m_blocks.clear(); }

private:
    std::vector<QString> m_blocks;
};
