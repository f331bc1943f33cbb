/*
 * Turns text and file bytes into the forms a message body carries, and a date into header form; no
 * function keeps state. crlfText is meant to run before quotedPrintable, which splits its input at
 * LF and drops the CR before each.
 */
#include "platform/mail/MimeEncoding.h"

#include <QLocale>

namespace MimeEncoding {

QByteArray crlfText(const QString& text) {
    QString t = text;
    // CR LF goes to LF first, so that the lone-CR step cannot turn it into two breaks: "a\r\nb\rc"
    // becomes "a\nb\nc", then "a\r\nb\r\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace('\r', '\n');
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t.toUtf8();
}

QByteArray quotedPrintable(const QByteArray& crlfText) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(crlfText.size() * 11 / 10 + 16);
    const QList<QByteArray> lines = crlfText.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        // Only the CR before a split LF is dropped; a CR at the very end, with no LF after it,
        // stays and is escaped as =0D.
        if (i + 1 < lines.size() && line.endsWith('\r'))
            line.chop(1);
        int column = 0;
        for (qsizetype j = 0; j < line.size(); ++j) {
            const auto c = static_cast<unsigned char>(line.at(j));
            const bool last = j + 1 == line.size();
            char literal[1] = {char(c)};
            char escaped[3] = {'=', hex[c >> 4], hex[c & 15]};
            // A blank at a line's end would be lost on the way; anything else outside printable ASCII is escaped.
            const bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
            const int width = plain ? 1 : 3;
            // At most 75 encoded characters a line leave room for the "=" of a soft break, so no
            // line passes 76, and an escape is never cut.
            if (column + width > 75) {
                out += "=\r\n";
                column = 0;
            }
            out.append(plain ? literal : escaped, width);
            column += width;
        }
        if (i + 1 < lines.size())
            out += "\r\n";
    }
    return out;
}

QByteArray base64Lines(const QByteArray& data) {
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        out += encoded.mid(at, 76) + "\r\n";
    return out;
}

QByteArray uuencode(const QString& fileName, const QByteArray& data) {
    QByteArray name = fileName.toUtf8();
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    }
    // A zero group is written as a backquote rather than a blank, so that blanks stripped from a
    // line's end cannot shorten it.
    const auto sixBits = [](int v) { return v == 0 ? '`' : char(v + 32); };
    QByteArray out = "begin 644 " + name + "\r\n";
    for (qsizetype at = 0; at < data.size(); at += 45) {
        const QByteArray chunk = data.mid(at, 45);
        // The length character counts the real bytes of the line (45 gives "M"); the zeros that
        // pad the last group of three are not counted.
        out += char(32 + chunk.size());
        for (qsizetype j = 0; j < chunk.size(); j += 3) {
            const auto byte = [&](qsizetype k) {
                return k < chunk.size() ? int(static_cast<unsigned char>(chunk[k])) : 0;
            };
            const int v = byte(j) << 16 | byte(j + 1) << 8 | byte(j + 2);
            out += sixBits(v >> 18 & 63);
            out += sixBits(v >> 12 & 63);
            out += sixBits(v >> 6 & 63);
            out += sixBits(v & 63);
        }
        out += "\r\n";
    }
    return out + "`\r\nend\r\n";
}

QByteArray rfc5322Date(const QDateTime& date) {
    // An offset of -330 minutes gives magnitude 330, so "-0530"; UTC gives "+0000".
    const int offset = date.offsetFromUtc() / 60;
    const int magnitude = std::abs(offset);
    return QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() + ' ' +
           (offset < 0 ? '-' : '+') + QByteArray::number(magnitude / 60).rightJustified(2, '0') +
           QByteArray::number(magnitude % 60).rightJustified(2, '0');
}

} // namespace MimeEncoding
