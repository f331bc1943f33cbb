#include "core/RtfText.h"

#include <QByteArray>
#include <QList>
#include <QStringDecoder>

namespace {

// Groups whose content is no text of the document: tables, pictures, document information, field instructions
// and the fallback text of list numbers (which the rich text box takes from the list formatting instead).
bool isSkippedDestination(QStringView word) {
    // Compared with the whole control word, case-sensitively; a match sets skip on the current
    // group's state, so it lasts until that group's closing brace.
    static const char* const kDestinations[] = {
        "fonttbl",    "colortbl",
        "stylesheet", "info",
        "pict",       "object",
        "header",     "headerl",
        "headerr",    "headerf",
        "footer",     "footerl",
        "footerr",    "footerf",
        "footnote",   "fldinst",
        "listtable",  "listoverridetable",
        "rsidtbl",    "generator",
        "themedata",  "colorschememapping",
        "datastore",  "latentstyles",
        "xmlnstbl",   "filetbl",
        "revtbl",     "pntext",
        "pntxta",     "pntxtb",
        "listtext",   "annotation",
    };
    for (const char* d : kDestinations)
        if (word == QLatin1String(d))
            return true;
    return false;
}

// Control words that stand for one character.
QString characterOf(QStringView word) {
    struct Named {
        const char* word;
        const char16_t* text;
    };
    // An empty result means the word stands for no character and is ignored.
    static const Named kNamed[] = {
        {"par", u"\r\n"},         {"line", u"\r\n"},     {"tab", u"\t"},         {"emdash", u"\u2014"},
        {"endash", u"\u2013"},    {"lquote", u"\u2018"}, {"rquote", u"\u2019"},  {"ldblquote", u"\u201C"},
        {"rdblquote", u"\u201D"}, {"bullet", u"\u2022"}, {"emspace", u"\u2003"}, {"enspace", u"\u2002"},
        {"qmspace", u"\u2005"},
    };
    for (const Named& n : kNamed)
        if (word == QLatin1String(n.word))
            return QString::fromUtf16(n.text);
    return QString();
}

// The byte-to-text decoder of a code page number; Windows-1252 when the system knows no such code page.
QStringDecoder decoderFor(int codePage) {
    QByteArray name;
    // Mac Roman and the two DOS code pages have names of their own; any other number is taken as a
    // Windows code page, e.g. 1251 gives windows-1251.
    switch (codePage) {
    case 10000:
        name = "macintosh";
        break;
    case 437:
    case 850:
        name = "IBM" + QByteArray::number(codePage);
        break;
    default:
        name = "windows-" + QByteArray::number(codePage);
    }
    QStringDecoder decoder(name.constData());
    if (decoder.isValid())
        return decoder;
    QStringDecoder fallback("windows-1252");
    return fallback.isValid() ? std::move(fallback) : QStringDecoder(QStringConverter::Latin1);
}

class RtfReader {
public:
    explicit RtfReader(QStringView rtf) : m_in(rtf) {}

    // Stops at the brace that closes the outermost group or at a closing brace with no group open;
    // nothing after it is read.
    QString read() {
        while (m_pos < m_in.size()) {
            const QChar c = m_in[m_pos++];
            if (c == u'{') {
                // Buffered bytes are decoded before the state changes, and a pending fallback
                // count ends at the brace.
                flushBytes();
                m_fallback = 0;
                m_groups.append(m_state);
            } else if (c == u'}') {
                flushBytes();
                m_fallback = 0;
                if (m_groups.isEmpty())
                    break;
                m_state = m_groups.takeLast();
                if (m_groups.isEmpty())
                    break; // the document's own closing brace
            } else if (c == u'\\') {
                readControl();
            } else if (c == u'\r' || c == u'\n') {
                // Line ends in the file carry no meaning.
            } else if (!skipFallback()) {
                appendText(QString(c));
            }
        }
        // Trailing bytes are decoded first; e.g. {\rtf1 Hi\par} gives "Hi", while {\rtf1 Hi\par x}
        // keeps the line break.
        flushBytes();
        // The document's last paragraph mark closes it; the text ends without a line break there.
        if (m_out.endsWith(QLatin1String("\r\n")) && m_lastWasParagraphMark)
            m_out.chop(2);
        return m_out;
    }

private:
    // Saved at each '{' and restored at its '}'.
    struct State {
        bool skip = false;
        int fallbackLength = 1; // \uc: characters that follow \u as its fallback for older readers
    };

    bool skipFallback() {
        if (m_fallback <= 0)
            return false;
        --m_fallback;
        return true;
    }

    void appendText(const QString& text) {
        if (m_state.skip)
            return;
        flushBytes();
        m_out += text;
        m_lastWasParagraphMark = false;
    }

    void flushBytes() {
        if (m_bytes.isEmpty())
            return;
        // Decoding the whole buffer at once lets a double-byte code page join the two bytes of one
        // character written as two consecutive \' escapes.
        QStringDecoder decoder = decoderFor(m_codePage);
        m_out += decoder.decode(m_bytes);
        m_bytes.clear();
        m_lastWasParagraphMark = false;
    }

    void readControl() {
        if (m_pos >= m_in.size())
            return;
        const QChar c = m_in[m_pos];
        if (!isAsciiLetter(c)) {
            ++m_pos;
            readSymbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && isAsciiLetter(m_in[m_pos]))
            ++m_pos;
        const QStringView word = m_in.sliced(start, m_pos - start);
        bool hasParameter = false;
        int parameter = 0;
        // The parameter is an optional minus sign followed by ASCII digits; a lone minus is no
        // parameter and is read again as text. E.g. \fs24 gives fs with 24.
        const qsizetype digits = m_pos;
        if (m_pos < m_in.size() && m_in[m_pos] == u'-')
            ++m_pos;
        while (m_pos < m_in.size() && m_in[m_pos].isDigit() && m_in[m_pos].unicode() < 128)
            ++m_pos;
        if (m_pos > digits && m_in.sliced(digits, m_pos - digits) != u"-") {
            hasParameter = true;
            parameter = m_in.sliced(digits, m_pos - digits).toInt();
        } else {
            m_pos = digits;
        }
        if (m_pos < m_in.size() && m_in[m_pos] == u' ')
            ++m_pos; // the blank that ends a control word belongs to it
        readWord(word, hasParameter, parameter);
    }

    void readSymbol(QChar c) {
        if (c == u'\'') {
            // With fewer than two characters left the byte is 0 and reading stops at the end;
            // digits that are not hex also give 0.
            const bool ok = m_pos + 2 <= m_in.size();
            const int byte = ok ? m_in.sliced(m_pos, 2).toInt(nullptr, 16) : 0;
            m_pos = qMin(m_pos + 2, m_in.size());
            // The two digits are consumed even when the byte is dropped as a fallback or in a
            // skipped group.
            if (skipFallback() || m_state.skip)
                return;
            m_bytes.append(char(byte));
            return;
        }
        // Applies to the current group only, and unlike other symbols it does not count against a
        // pending fallback.
        if (c == u'*') {
            m_state.skip = true; // an optional destination: none of them holds document text
            return;
        }
        if (skipFallback())
            return;
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            appendText(QString(c));
            break;
        case u'~':
            appendText(QString(QChar(0x00A0)));
            break;
        case u'_':
            appendText(QString(QChar(0x2011)));
            break;
        case u'\r':
        case u'\n':
            paragraphMark();
            break;
        default: // "\-" (optional hyphen) and unknown symbols
            break;
        }
    }

    void readWord(QStringView word, bool hasParameter, int parameter) {
        if (word == u"u" && hasParameter) {
            if (!m_state.skip) {
                flushBytes();
                m_out += QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter));
                m_lastWasParagraphMark = false;
            }
            // Set even in a skipped group, so the replacement characters after it are dropped
            // there too.
            m_fallback = m_state.fallbackLength;
            return;
        }
        if (word == u"uc") {
            m_state.fallbackLength = qMax(0, parameter);
            return;
        }
        if (word == u"bin") {
            m_pos = qMin(m_in.size(), m_pos + qMax(0, parameter)); // raw bytes of a picture or object
            return;
        }
        // Every other control word counts as one fallback character and is then ignored.
        if (skipFallback())
            return;
        // Bytes already buffered are decoded with the old code page before the new one applies.
        if (word == u"ansicpg" && hasParameter) {
            flushBytes();
            m_codePage = parameter;
        } else if (word == u"mac") {
            m_codePage = 10000;
        } else if (word == u"pc") {
            m_codePage = 437;
        } else if (word == u"pca") {
            m_codePage = 850;
        } else if (isSkippedDestination(word)) {
            m_state.skip = true;
        } else if (word == u"par" || word == u"line") {
            paragraphMark();
        } else if (const QString character = characterOf(word); !character.isEmpty()) {
            appendText(character);
        }
    }

    // Checked here as well as in appendText so that a skipped \par does not mark the output as
    // ending in a paragraph.
    void paragraphMark() {
        if (m_state.skip)
            return;
        appendText(QStringLiteral("\r\n"));
        m_lastWasParagraphMark = true;
    }

    static bool isAsciiLetter(QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    }

    QStringView m_in;
    qsizetype m_pos = 0;
    State m_state;
    QList<State> m_groups;
    int m_fallback = 0;
    int m_codePage = 1252;
    QByteArray m_bytes;
    QString m_out;
    bool m_lastWasParagraphMark = false;
};

} // namespace

// Only the "{\rtf" prefix, in any case, at the very start counts; leading blanks make the text not
// RTF.
bool IsRtf(QStringView text) {
    return text.startsWith(u"{\\rtf", Qt::CaseInsensitive);
}

QString RtfToText(QStringView rtf) {
    return RtfReader(rtf).read();
}
