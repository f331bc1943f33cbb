#pragma once

#include "shared/TestChild.h"
#include "shared/TestMain.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTest>
#include <clocale>
#include <optional>

// Tests run under the environment's locale (C.UTF-8 in CI). A case that must hold under the other locales an
// office may run starts this test program again with LANG and LC_ALL set to that locale and the names of the
// test functions to run there.
namespace OtherLocale {

constexpr const char* kVariable = "QUORVEL_TEST_LOCALE";

using Run = TestChild::Run;

inline Run run(const QString& locale, const QStringList& functions) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QLatin1String(kVariable), locale);
    return TestChild::run(environment, functions);
}

// For a case that means a computer under `locale`: nothing where this run stands under it, and the case goes on
// here; elsewhere the run of this test function in a child under that locale, which the case reports.
inline std::optional<Run> runUnder(const QString& locale) {
    if (qEnvironmentVariable(kVariable) == locale)
        return std::nullopt;
    return run(locale, {QString::fromLatin1(QTest::currentTestFunction())});
}

// In such a child: false, with the reason, when the locale it was started under is not installed on the machine,
// so that its cases never pass under the C locale unseen.
inline bool asAsked(QString* why) {
    const QString asked = qEnvironmentVariable(kVariable);
    if (asked.isEmpty())
        return true;
    const QString language = asked.section(QLatin1Char('.'), 0, 0);
    const QString system = QString::fromLatin1(std::setlocale(LC_ALL, nullptr));
    if (QLocale::system().name() == language && system.startsWith(language))
        return true;
    *why = QStringLiteral("The locale %1 is not installed (the C library runs under \"%2\"): scripts/setup makes it")
               .arg(asked, system);
    return false;
}

// The locale this run stands under, for the lines of a table.
inline QString current() {
    const QString asked = qEnvironmentVariable(kVariable);
    return asked.isEmpty() ? qEnvironmentVariable("LC_ALL", qEnvironmentVariable("LANG", QStringLiteral("C"))) : asked;
}

} // namespace OtherLocale

// In a test function of a case that means a computer under `locale` (empty: the run's own locale): outside a child
// under that locale, runs the case in one and returns with its outcome; inside it, fails when the locale is missing.
#define QUORVEL_CASE_UNDER_LOCALE(locale)                                                                              \
    do {                                                                                                               \
        const QString caseLocale = (locale);                                                                           \
        if (!caseLocale.isEmpty()) {                                                                                   \
            if (const auto childRun = OtherLocale::runUnder(caseLocale)) {                                             \
                QVERIFY2(childRun->passed, qPrintable(childRun->output));                                              \
                return;                                                                                                \
            }                                                                                                          \
            QString missing;                                                                                           \
            QVERIFY2(OtherLocale::asAsked(&missing), qPrintable(missing));                                             \
        }                                                                                                              \
    } while (false)
