/*
 * Splits the comma-joined field layout into its tokens, skipping empty pieces, and rebuilds it by
 * joining them. A stray leading, trailing or doubled comma therefore disappears on any edit.
 */
#include "core/LayoutTokens.h"

namespace LayoutTokens {

namespace {
QStringList pieces(const Variant& list) {
    return list.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
}
} // namespace

QString token(const QString& name) {
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QStringList names(const Variant& list) {
    QStringList out;
    for (QString piece : pieces(list)) {
        // Every bracket is removed, not just the outer pair, so "[a]]" gives "a".
        piece.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (!piece.isEmpty())
            out << piece;
    }
    return out;
}

QString join(const QStringList& names) {
    QStringList tokens;
    for (const QString& name : names)
        tokens << token(name);
    return tokens.join(QLatin1Char(','));
}

QString append(const Variant& list, const QString& name) {
    QStringList tokens = pieces(list);
    tokens << token(name);
    return tokens.join(QLatin1Char(','));
}

QString remove(const Variant& list, const QString& name) {
    QStringList tokens = pieces(list);
    tokens.removeAll(token(name));
    return tokens.join(QLatin1Char(','));
}

QString removeFromLabelLayout(const Variant& layout, const QString& name) {
    // Only tokens followed by a comma are removed: taking "[A]," out of "[A],[B]," leaves "[B],".
    return layout.toString().remove(token(name) + QLatin1Char(','), Qt::CaseSensitive);
}

} // namespace LayoutTokens
