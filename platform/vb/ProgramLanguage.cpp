/*
 * Switches the program's language: it removes the Qt translator installed last, maps the code to a
 * locale, and sets that locale for ProgramText and as the default. It then loads Qt's qtbase
 * translation for the locale from Qt's translations folder. A static set of codes keeps each
 * complaint to one log line per code.
 */
#include "platform/vb/ProgramLanguage.h"

#include "platform/vb/ProgramText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QTranslator>
#include <optional>

Q_LOGGING_CATEGORY(lcLanguage, "quorvel.language")

namespace {
// QPointer reads null once the translator is deleted, here or by its parent, the application.
QPointer<QTranslator>& installed() {
    static QPointer<QTranslator> translator;
    return translator;
}

void sayOnce(const QString& code, const QString& what) {
    static QSet<QString> said;
    // The key is the code alone, so after an unknown code's line its missing-translation line is
    // not logged.
    if (said.contains(code))
        return;
    said.insert(code);
    qCInfo(lcLanguage).noquote() << "Language" << code << what;
}

// The codes are the program's own (Dutch names of the languages), not ISO codes: "DLD" is German, and "UK" would
// be no Ukrainian.
struct Known {
    const char* code;
    QLocale::Language language;
    QLocale::Territory territory;
};
constexpr Known kKnown[] = {
    {"NL", QLocale::Dutch, QLocale::Netherlands},
    {"DLD", QLocale::German, QLocale::Germany},
    {"ENG", QLocale::English, QLocale::UnitedKingdom},
    {"FRA", QLocale::French, QLocale::France},
};

std::optional<QLocale> localeOf(const QString& code) {
    // Trimmed and case-insensitive, so " eng" matches ENG.
    const QString c = code.trimmed();
    for (const Known& known : kKnown)
        if (c.compare(QLatin1String(known.code), Qt::CaseInsensitive) == 0)
            return QLocale(known.language, known.territory);
    return std::nullopt;
}
} // namespace

namespace ProgramLanguage {

bool use(const QString& code) {
    // The old translator goes first, so at most one qtbase translation is installed; if the load
    // below fails, none is.
    if (QTranslator* old = installed()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    const std::optional<QLocale> known = localeOf(code);
    if (!known)
        sayOnce(code, QStringLiteral("is no language the program knows: names, numbers and Qt's own texts stay Dutch"));
    const QLocale locale = known.value_or(QLocale(QLocale::Dutch, QLocale::Netherlands));
    ProgramText::setLanguage(locale);
    QLocale::setDefault(locale);
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // With prefix "_" the file sought is qtbase_ followed by a language name of the locale, e.g.
    // qtbase_de.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        sayOnce(code, QStringLiteral("has no translation of Qt's own texts in %1: they stay English").arg(folder));
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed() = translator;
    // Still false for an unknown code even when the Dutch translation loaded.
    return known.has_value();
}

} // namespace ProgramLanguage
