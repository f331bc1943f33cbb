/*
 * Edits the comma-joined language list by first keeping only the pieces that pass isCode. Because
 * of this, append and remove always rebuild the list from its valid codes.
 */
#include "core/LanguageCodes.h"

#include <QRegularExpression>

namespace LanguageCodes {

bool isCode(const QString& text) {
    // Anchored at both ends: "NL" matches, while "nl", "NLDE" and " NL" do not.
    static const QRegularExpression code(QStringLiteral("^[A-Z]{1,3}$"));
    return code.match(text).hasMatch();
}

QStringList codes(const Variant& talen) {
    QStringList out;
    for (const QString& piece : talen.toString().split(QLatin1Char(','))) {
        if (isCode(piece))
            out << piece;
    }
    return out;
}

QString append(const Variant& talen, const QString& code) {
    return (codes(talen) << code).join(QLatin1Char(','));
}

QString remove(const Variant& talen, const QString& code) {
    QStringList list = codes(talen);
    list.removeAll(code);
    return list.join(QLatin1Char(','));
}

} // namespace LanguageCodes
