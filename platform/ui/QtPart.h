#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>

// Parts that Qt makes and names inside its own widgets (the file dialog's list of files, the print dialog's page
// settings) may be renamed or dropped in any Qt release, which no compiler notices. Every miss is a warning of this
// category ("quorvel.byname"), which fails every test that reaches the part.
Q_DECLARE_LOGGING_CATEGORY(lcByName)

void logMissingQtPart(const QObject* owner, const char* type, const char* name);

// The part of `owner` of that type and Qt's name for it (without a name, the first part of the type); a miss is
// logged, and the caller goes on without it.
template <typename Part> Part* qtPart(const QObject* owner, const char* name = nullptr) {
    auto* part = owner->findChild<Part*>(name ? QString::fromLatin1(name) : QString());
    if (!part)
        logMissingQtPart(owner, Part::staticMetaObject.className(), name);
    return part;
}
