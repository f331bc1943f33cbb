/*
 * Switches the program's language by giving ProgramText a locale and installing Qt's own "qtbase"
 * translation for it. Only the translator installed last is kept, and it is replaced on each call.
 * Failures are logged once per code.
 */
#include "platform/ui/ProgramLanguage.h"

#include "platform/vb/ProgramText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcLanguage, "quorvel.language")

namespace {
// The QPointer goes null by itself if the translator is deleted elsewhere, for example with the
// application object that parents it.
QPointer<QTranslator>& installed() {
    static QPointer<QTranslator> translator;
    return translator;
}

void sayOnce(const QString& code, const QString& what) {
    // This set lasts for the whole run, so a code that fails again, even after other languages, is
    // not logged twice.
    static QSet<QString> said;
    if (said.contains(code))
        return;
    said.insert(code);
    qCInfo(lcLanguage).noquote() << "Language" << code << what;
}
} // namespace

namespace ProgramLanguage {

bool use(const QString& code) {
    // The old translator is removed first, so a failed switch leaves Qt's texts in English rather
    // than in the previous language.
    if (QTranslator* old = installed()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    // The code is lowercased for Qt's lookup: "NL" becomes "nl", which is Dutch.
    const QLocale::Language language = QLocale::codeToLanguage(code.trimmed().toLower());
    if (language == QLocale::AnyLanguage || language == QLocale::C) {
        ProgramText::setLanguage(QLocale(QLocale::English));
        sayOnce(code, QStringLiteral("is no language Qt knows: Qt's own texts and the names of days and months stay "
                                     "English"));
        return false;
    }
    const QLocale locale(language);
    ProgramText::setLanguage(locale);
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // This looks for qtbase_<language>.qm in Qt's translations folder.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        sayOnce(code, QStringLiteral("has no translation of Qt's own texts in %1: they stay English").arg(folder));
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed() = translator;
    return true;
}

} // namespace ProgramLanguage
