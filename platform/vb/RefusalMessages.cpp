#include "platform/vb/RefusalMessages.h"

namespace {
RefusalMessages::Texts& texts() {
    static RefusalMessages::Texts t = RefusalMessages::dutch();
    return t;
}

QString sentences(const QString& first, const QString& second) {
    return first + QLatin1Char(' ') + second;
}
} // namespace

namespace RefusalMessages {
Texts dutch() {
    const auto text = [](const char* dutch) { return QString::fromUtf8(dutch); };
    return {text(kOngeldigeTekens), text(kTeveelTekens), text(kMelding),     text(kTenHoogsteTekens),
            text(kRegelCijfers),    text(kRegelGetal),   text(kRegelBedrag), text(kRegelDatum),
            text(kRegelTijd),       text(kNietInLijst)};
}

QString invalidCharacters() {
    return texts().invalidCharacters;
}

QString invalidCharacters(Rule rule) {
    const Texts& t = texts();
    switch (rule) {
    case Rule::Figures:
        return sentences(t.invalidCharacters, t.figures);
    case Rule::Number:
        return sentences(t.invalidCharacters, t.number);
    case Rule::Amount:
        return sentences(t.invalidCharacters, t.amount);
    case Rule::Date:
        return sentences(t.invalidCharacters, t.date);
    case Rule::Time:
        return sentences(t.invalidCharacters, t.time);
    }
    return t.invalidCharacters;
}

QString tooManyCharacters() {
    return texts().tooManyCharacters;
}

QString tooManyCharacters(int most) {
    return sentences(texts().tooManyCharacters, texts().mostCharacters.arg(most));
}

QString notInList(const QString& typed) {
    return texts().notInList + QLatin1Char(' ') + typed;
}

QString title() {
    return texts().title;
}

void set(const Texts& t) {
    texts() = t;
}
} // namespace RefusalMessages
