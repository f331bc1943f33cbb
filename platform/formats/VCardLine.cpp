/*
 * Parses one unfolded vCard content line into an upper-case name, upper-case types, a parameter
 * table and the raw value bytes, then decodes that value on demand. parse must run first: it
 * resets the types, the parameters and the encoding flag, and finds the first colon outside
 * quotes. text, components and list all go through split, which first calls decoded to undo
 * quoted-printable and apply the character set, then unescapes by version. The type checks and
 * preference read only what parse stored.
 */
#include "platform/formats/VCardLine.h"

#include <QStringDecoder>

namespace {

// Splits at the separator wherever it stands outside double quotes.
QList<QByteArray> splitOutsideQuotes(const QByteArray& text, char separator) {
    QList<QByteArray> parts;
    QByteArray part;
    bool quoted = false;
    // Quote characters stay in the parts; an unclosed quote keeps every later separator inside the
    // same part.
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == separator && !quoted) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part is always added, so n separators give n+1 parts and an empty text gives one
    // empty part.
    parts << part;
    return parts;
}

QString unquoted(const QByteArray& text) {
    QByteArray t = text.trimmed();
    // Only a pair of quotes around the whole trimmed text is removed; a lone quote stays.
    if (t.size() >= 2 && t.startsWith('"') && t.endsWith('"'))
        t = t.mid(1, t.size() - 2);
    return QString::fromUtf8(t);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray fromQuotedPrintable(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escape needs both hex digits present: "=4A" gives 4×16+10 = 74. An "=" that is
        // neither followed by two hex digits nor last in the text is kept as it stands.
        if (c == '=' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else if (c == '=' && i == text.size() - 1) {
            // a soft line break left at the very end
        } else {
            out += c;
        }
    }
    return out;
}

// Bare 2.1 parameters that name the encoding rather than a type.
bool isEncodingWord(const QString& word) {
    // The comparison is exact, so callers pass the word already in upper case.
    return word == QLatin1String("QUOTED-PRINTABLE") || word == QLatin1String("BASE64") ||
           word == QLatin1String("8BIT") || word == QLatin1String("7BIT");
}

} // namespace

bool VCardLine::isQuotedPrintable(const QByteArray& line) {
    const qsizetype colon = line.indexOf(':');
    // Upper-cased, so the encoding is found in any case. A line without a colon is searched whole.
    const QByteArray head = (colon < 0 ? line : line.left(colon)).toUpper();
    return head.contains("QUOTED-PRINTABLE");
}

bool VCardLine::parse(const QByteArray& line, bool version21, bool readAsUnicode) {
    m_version21 = version21;
    m_readAsUnicode = readAsUnicode;
    // Nothing from a line parsed earlier may carry into this one's types, parameters or encoding.
    m_types.clear();
    m_params.clear();
    m_quotedPrintable = false;

    qsizetype colon = -1;
    bool quoted = false;
    // Only a colon outside double quotes ends the head, so a quoted parameter value may hold a
    // colon.
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    // -1 is no colon at all; 0 is a colon with no name before it.
    if (colon <= 0)
        return false;
    const QList<QByteArray> head = splitOutsideQuotes(line.left(colon), ';');
    QByteArray name = head.first().trimmed();
    // The group is whatever stands before the last dot: "item1.TEL" gives TEL.
    const qsizetype dot = name.lastIndexOf('.');
    if (dot >= 0)
        name = name.mid(dot + 1);
    if (name.isEmpty())
        return false;
    m_name = QString::fromLatin1(name).toUpper();
    m_value = line.mid(colon + 1);

    // Part 0 is the name; every later part is a parameter.
    for (qsizetype i = 1; i < head.size(); ++i) {
        const qsizetype equals = head[i].indexOf('=');
        if (equals < 0) {
            const QString word = unquoted(head[i]).toUpper();
            if (isEncodingWord(word))
                m_params.insert(QStringLiteral("ENCODING"), word);
            else if (!word.isEmpty())
                m_types << word;
            continue;
        }
        const QString key = QString::fromLatin1(head[i].left(equals).trimmed()).toUpper();
        const QByteArray value = head[i].mid(equals + 1);
        if (key == QLatin1String("TYPE")) {
            // A quoted or unquoted comma list gives the same types: both TYPE="work,voice" and
            // TYPE=work,voice give WORK and VOICE.
            for (const QByteArray& type : splitOutsideQuotes(value, ','))
                for (const QString& t : unquoted(type).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    m_types << t.trimmed().toUpper();
        } else {
            // QHash::insert replaces, so a repeated key keeps its last value.
            m_params.insert(key, unquoted(value));
        }
    }
    const QString encoding = m_params.value(QStringLiteral("ENCODING")).toUpper();
    // ENCODING comes either from a bare 2.1 word or from ENCODING=. Only quoted-printable changes
    // how the value is decoded.
    m_quotedPrintable = encoding == QLatin1String("QUOTED-PRINTABLE");
    return true;
}

bool VCardLine::hasType(const char* type) const {
    return m_types.contains(QString::fromLatin1(type), Qt::CaseInsensitive);
}

bool VCardLine::isUntyped() const {
    return typedOnlyAs({QStringLiteral("PREF")});
}

bool VCardLine::typedOnlyAs(const QStringList& types) const {
    // Case-sensitive, because m_types is upper case; the caller's list must be upper case too.
    for (const QString& type : m_types)
        if (!types.contains(type))
            return false;
    return true;
}

int VCardLine::preference() const {
    bool ok = false;
    // PREF=3 gives 3 and PREF=250 gives 100. A value that is 0, negative or not a number falls
    // through to the type: a "pref" type gives 1, none gives 100.
    const int pref = m_params.value(QStringLiteral("PREF")).toInt(&ok);
    if (ok && pref > 0)
        return qMin(pref, 100);
    return hasType("PREF") ? 1 : 100;
}

// Quoted-printable undone, then the character set read: UTF-8 unless the line names another. Text that is not
// valid in the named (or assumed) set is read as Latin-1, which reads every byte.
QString VCardLine::decoded() const {
    const QByteArray bytes = m_quotedPrintable ? fromQuotedPrintable(m_value) : m_value;
    // When the text was read as Unicode, a value that is not quoted-printable is UTF-8 already, so
    // its CHARSET is passed over.
    const QString charset =
        m_readAsUnicode && !m_quotedPrintable ? QString() : m_params.value(QStringLiteral("CHARSET"));
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.toLatin1().constData(),
                           QStringConverter::Flag::Stateless);
    // An unknown set name gives an invalid decoder, and the bytes are then read as Latin-1.
    if (decoder.isValid()) {
        QString text = decoder.decode(bytes);
        if (!decoder.hasError())
            return text;
    }
    return QString::fromLatin1(bytes);
}

QStringList VCardLine::split(QChar separator) const {
    const QString value = decoded();
    QStringList parts;
    QString part;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash in last place has nothing to escape and is kept as it stands.
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[i + 1];
            if (m_version21) {
                // Version 2.1 escapes only the separator of structured values.
                if (next == QLatin1Char(';')) {
                    part += next;
                    ++i;
                } else {
                    part += c;
                }
                continue;
            }
            // Versions 3.0 and 4.0: \n or \N becomes a line break, and any other escaped character
            // stands for itself ("\," gives ",").
            part += (next == QLatin1Char('n') || next == QLatin1Char('N')) ? QChar(QLatin1Char('\n')) : next;
            ++i;
        } else if (!separator.isNull() && c == separator) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    // At least one part always comes back, which is why text() can take first().
    parts << part;
    return parts;
}

QString VCardLine::text() const {
    return split(QChar()).first();
}

QStringList VCardLine::components() const {
    return split(QLatin1Char(';'));
}

QStringList VCardLine::list() const {
    QStringList items;
    // Empty items are dropped and the rest trimmed: "a,,b " gives "a" and "b".
    for (const QString& item : split(QLatin1Char(',')))
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    return items;
}
