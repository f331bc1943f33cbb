#pragma once

#include <QLocale>

// A case that names the locale it runs under: the default locale is that one while the object lives, and the one
// before it again afterwards. Tests otherwise run under the environment's locale.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_before); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    static QLocale dutch() { return QLocale(QLocale::Dutch, QLocale::Netherlands); }

private:
    QLocale m_before;
};
