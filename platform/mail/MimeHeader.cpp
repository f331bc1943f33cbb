#include "platform/mail/MimeHeader.h"

namespace {
constexpr int kLineLimit = 78;
// An encoded word may be 75 characters long; its frame "=?UTF-8?B?" and "?=" takes 12 of them.
constexpr int kWordLimit = 75;
constexpr int kWordFrame = 12;

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The characters that force a display name into quotes.
bool hasSpecials(const QString& text) {
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    for (const QChar c : text) {
        if (specials.contains(c))
            return true;
    }
    return false;
}

QByteArray quotedWord(const QString& text) {
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

bool isAttributeChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           QByteArrayView("!#$&+-.^_`|~").contains(c);
}
} // namespace

MimeHeader::MimeHeader(const QByteArray& name) : m_bytes(name + ':'), m_lineLength(int(name.size()) + 1) {}

bool MimeHeader::needsEncoding(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return true;
    }
    return text.startsWith(' ') || text.endsWith(' ') || text.contains(QStringLiteral("=?"));
}

int MimeHeader::room() const {
    return kLineLimit - m_lineLength - 1;
}

void MimeHeader::fold() {
    m_bytes += "\r\n";
    m_lineLength = 0;
}

void MimeHeader::addToken(const QByteArray& token) {
    // Never a fold right after the field's name or on a fresh line, and none before an empty token, which would
    // leave a line of blanks only.
    const bool onlyName = m_bytes.size() == m_lineLength && m_bytes.endsWith(':');
    if (!token.isEmpty() && int(token.size()) > room() && m_lineLength > 0 && !onlyName)
        fold();
    m_bytes += ' ';
    m_bytes += token;
    m_lineLength += 1 + int(token.size());
}

void MimeHeader::addText(const QString& text) {
    if (needsEncoding(text)) {
        addEncodedWords(text);
        return;
    }
    // Splitting at every blank keeps runs of blanks: each blank comes back as the one between two tokens.
    for (const QString& word : text.split(' '))
        addToken(word.toLatin1());
}

void MimeHeader::addEncodedWords(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    qsizetype at = 0;
    while (at < utf8.size()) {
        if (room() < kWordFrame + 8)
            fold();
        const int capacity = (std::min(room(), kWordLimit) - kWordFrame) / 4 * 3;
        qsizetype end = std::min(at + capacity, utf8.size());
        // Each word holds whole characters.
        while (end < utf8.size() && end > at && isContinuationByte(utf8.at(end)))
            --end;
        addToken("=?UTF-8?B?" + utf8.mid(at, end - at).toBase64() + "?=");
        at = end;
    }
}

void MimeHeader::addPhrase(const QString& name) {
    if (needsEncoding(name))
        addEncodedWords(name);
    else if (hasSpecials(name))
        addToken(quotedWord(name));
    else
        addText(name);
}

void MimeHeader::addMailboxes(const QList<MailAddress>& mailboxes) {
    for (int i = 0; i < mailboxes.size(); ++i) {
        const MailAddress& box = mailboxes.at(i);
        const QByteArray separator = i + 1 < mailboxes.size() ? "," : "";
        if (box.name.isEmpty() || box.name.compare(box.address, Qt::CaseInsensitive) == 0) {
            addToken(box.address.toUtf8() + separator);
        } else {
            addPhrase(box.name);
            addToken('<' + box.address.toUtf8() + '>' + separator);
        }
    }
}

void MimeHeader::addParameter(const QByteArray& attribute, const QString& value) {
    m_bytes += ';';
    ++m_lineLength;
    const bool plain = !needsEncoding(value) && value.size() <= 60;
    if (plain) {
        addToken(attribute + '=' + quotedWord(value));
        return;
    }
    QByteArray encoded;
    for (const char c : value.toUtf8()) {
        if (isAttributeChar(c))
            encoded += c;
        else
            encoded += '%' + QByteArray(1, c).toHex().toUpper();
    }
    // A token on a line of its own has 77 characters, one of them for the ";" that may follow.
    constexpr int kTokenRoom = kLineLimit - 2;
    const QByteArray single = attribute + "*=UTF-8''" + encoded;
    if (single.size() <= kTokenRoom) {
        addToken(single);
        return;
    }
    // Continuations, each on a line of its own, never cutting a %XX triple.
    int index = 0;
    qsizetype at = 0;
    while (at < encoded.size()) {
        QByteArray token = attribute + '*' + QByteArray::number(index) + "*=";
        if (index == 0)
            token += "UTF-8''";
        qsizetype end = std::min(at + kTokenRoom - token.size(), encoded.size());
        if (end < encoded.size()) {
            if (encoded.at(end - 1) == '%')
                end -= 1;
            else if (encoded.at(end - 2) == '%')
                end -= 2;
        }
        token += encoded.mid(at, end - at);
        if (end < encoded.size())
            token += ';';
        addToken(token);
        at = end;
        ++index;
    }
}

QByteArray MimeHeader::toBytes() const {
    return m_bytes + "\r\n";
}
