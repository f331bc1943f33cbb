// The windows name the Windows fonts they were designed with. Where a desktop lacks them, the fonts that keep
// their widths stand in (Liberation Sans has Arial's metrics, close to both), so that captions sized for them
// still fit; without it the desktop's own sans-serif font, often a wider one, would be chosen.
#include <QCoreApplication>
#include <QFont>

namespace {
void substituteWindowsFonts() {
    const QStringList narrowSans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")};
    for (const char* family : {"MS Sans Serif", "Tahoma"})
        QFont::insertSubstitutions(QLatin1String(family), narrowSans);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(substituteWindowsFonts)
