#include "platform/vb/RefusalMessages.h"

namespace {
struct Texts {
    QString invalid = QString::fromUtf8(RefusalMessages::kOngeldigeTekens);
    QString tooMany = QString::fromUtf8(RefusalMessages::kTeveelTekens);
    QString title = QString::fromUtf8(RefusalMessages::kMelding);
};

Texts& texts() {
    static Texts t;
    return t;
}
} // namespace

namespace RefusalMessages {
QString invalidCharacters() {
    return texts().invalid;
}

QString tooManyCharacters() {
    return texts().tooMany;
}

QString title() {
    return texts().title;
}

void set(const QString& invalidCharacters, const QString& tooManyCharacters, const QString& title) {
    texts() = {invalidCharacters, tooManyCharacters, title};
}
} // namespace RefusalMessages
