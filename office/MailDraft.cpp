/*
 * Keeps one mail draft as a JSON object in the user folder. A table of member pointers maps each
 * string field of MailDraft to its name in the file, so kept() and keep() read and write the same
 * fields. An empty draft is never stored: keeping one removes the file instead.
 */
#include "office/MailDraft.h"

#include "core/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {
// The fields of a draft by their names in the file.
struct DraftField {
    const char* name;
    QString MailDraft::*member;
};
// A MailDraft field with no row here is not written to the file and reads back empty.
constexpr DraftField kFields[] = {{"to", &MailDraft::to},     {"toName", &MailDraft::toName},
                                  {"cc", &MailDraft::cc},     {"ccName", &MailDraft::ccName},
                                  {"bcc", &MailDraft::bcc},   {"subject", &MailDraft::subject},
                                  {"body", &MailDraft::body}, {"attachments", &MailDraft::attachments}};
} // namespace

QString MailDraft::path() {
    return g_sUserPad + QStringLiteral("MailDraft.json");
}

std::optional<MailDraft> MailDraft::kept() {
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    MailDraft draft;
    for (const DraftField& field : kFields)
        draft.*field.member = object.value(QLatin1String(field.name)).toString();
    // A file whose fields are all empty counts as no draft.
    return draft.isEmpty() ? std::nullopt : std::optional(draft);
}

QString MailDraft::keep() const {
    if (isEmpty()) {
        forget();
        return {};
    }
    QJsonObject object;
    for (const DraftField& field : kFields)
        object.insert(QLatin1String(field.name), this->*field.member);
    const QString file = path();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QSaveFile writes to a temporary file and replaces the kept draft only on commit, so a failed
    // step leaves the earlier draft as it was, and that step's error text comes back.
    QSaveFile out(file);
    // What the user writes to someone is the user's alone.
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        out.write(QJsonDocument(object).toJson()) < 0 || !out.commit())
        return out.errorString();
    return {};
}

void MailDraft::forget() {
    QFile::remove(path());
}
