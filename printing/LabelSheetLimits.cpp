#include "printing/LabelSheetLimits.h"

#include "framework/FormTranslation.h"

#include <cmath>

namespace LabelSheetLimits {

QString problem(const Values& f) {
    // Written so that NaN, a value that is no number, fails every test.
    const auto wholeFromOne = [](double count) { return count >= 1 && std::floor(count) == count; };
    if (!wholeFromOne(f.kolommen) || !wholeFromOne(f.rijen))
        return TranslateWord(
            QStringLiteral("Het aantal kolommen en het aantal rijen moeten gehele getallen van 1 of meer zijn."));
    if (!(f.hoogte >= SmallestLabel) || !(f.breedte >= SmallestLabel))
        return TranslateWord(QStringLiteral("Een etiket moet minstens 0,5 cm hoog en 0,5 cm breed zijn."));
    if (!(f.topmarge >= 0) || !(f.linkermarge >= 0) || !(f.horizontaleRuimte >= 0) || !(f.verticaleRuimte >= 0))
        return TranslateWord(QStringLiteral("Marges en tussenruimtes kunnen niet kleiner dan 0 zijn."));
    const double across = f.linkermarge + f.kolommen * f.breedte + (f.kolommen - 1) * f.horizontaleRuimte;
    const double down = f.topmarge + f.rijen * f.hoogte + (f.rijen - 1) * f.verticaleRuimte;
    // Sums of lengths typed to the millimetre may land a hair above the sheet's own.
    constexpr double hair = 1e-9;
    const auto fits = [](double width, double height) {
        return width <= ShortSide + hair && height <= LongSide + hair;
    };
    if (!fits(across, down) && !fits(down, across))
        return TranslateWord(QStringLiteral("Zo groot is geen vel: marges, etiketten en tussenruimtes samen passen "
                                            "niet op A3 (29,7 x 42 cm)."));
    return QString();
}

} // namespace LabelSheetLimits
