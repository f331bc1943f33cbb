/*
 * Builds the numbered markers that stand for a part's slots, and cuts serialized text back at
 * those markers into fixed pieces and the slots they name.
 */
#include "platform/formats/PartTemplate.h"

namespace {
// U+E000 and U+E001 in UTF-8.
const QByteArray kOpen("\xEE\x80\x80");
const QByteArray kClose("\xEE\x80\x81");
} // namespace

QByteArray PartTemplate::marker(int number) {
    return kOpen + QByteArray::number(number) + kClose;
}

PartTemplate PartTemplate::cut(const QByteArray& text, const QList<PartSlot>& slotList) {
    PartTemplate part;
    qsizetype from = 0;
    qsizetype scan = 0;
    // Each accepted marker closes the fixed piece before it, so fixed always ends one piece longer
    // than slots. Text without markers, or with an open mark and no close after it, ends as one
    // piece. For example "a" + marker(1) + "b" with two slots gives the fixed pieces "a" and "b"
    // and slotList[1].
    while (true) {
        const qsizetype open = text.indexOf(kOpen, scan);
        const qsizetype close = open < 0 ? -1 : text.indexOf(kClose, open + kOpen.size());
        if (close < 0)
            break;
        bool ok = false;
        const qsizetype digits = open + kOpen.size();
        const int number = text.mid(digits, close - digits).toInt(&ok);
        if (!ok || number < 0 || number >= slotList.size()) {
            // Not one of ours: a private-use character in the text itself stays text.
            scan = digits;
            continue;
        }
        part.m_fixed.append(text.mid(from, open - from));
        part.m_slots.append(slotList.at(number));
        from = scan = close + kClose.size();
    }
    part.m_fixed.append(text.mid(from));
    return part;
}
