/*
 * Turns the bytes of a data packet into a tree of XmlElement values. decode picks the text
 * encoding from a byte-order mark, then from the XML declaration, then from a trial UTF-8
 * decoding. parse hands the decoded text to a private scanner that reads it once, by recursive
 * descent. parseElement calls parseAttributes and recurses for each child, while skipMarkupAndText
 * throws away everything between tags, text and CDATA included. Every step shares the scanner's
 * position, line count and nesting depth, and any failure throws DatabaseError naming the line
 * reached.
 */
#include "platform/data/XmlScanner.h"

#include "platform/data/DatabaseError.h"
#include "platform/text/Win1252.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace data {

namespace {

// Bounds the recursion of parseElement: when a 65th element is open at once, parsing fails instead
// of deepening the stack.
constexpr int maxDepth = 64;

bool isSpace(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

bool isNameEnd(QChar c)
{
    return isSpace(c) || c == QLatin1Char('/') || c == QLatin1Char('>') || c == QLatin1Char('=')
        || c == QLatin1Char('<') || c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Returns the encoding named in a leading XML declaration, lower-cased. It is empty when the bytes
// do not start with "<?xml", when the declaration is never closed, or when it names no encoding.
// The declaration is read as Latin-1, which is enough for its ASCII text.
QString declaredEncoding(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    const auto match = encoding.match(QString::fromLatin1(bytes.left(end)));
    return match.hasMatch() ? match.captured(1).trimmed().toLower() : QString();
}

// Reports whether the bytes were valid UTF-8; out is filled either way.
bool decodeUtf8(const QByteArray &bytes, QString &out)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    out = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

// Searches in document order, so when an attribute name repeats, the first one wins.
const QString *XmlElement::attribute(QStringView attributeName) const
{
    for (const auto &a : attributes) {
        if (a.first == attributeName)
            return &a.second;
    }
    return nullptr;
}

const XmlElement *XmlElement::child(QStringView childName) const
{
    for (const XmlElement &c : children) {
        if (c.name == childName)
            return &c;
    }
    return nullptr;
}

QString XmlScanner::decode(const QByteArray &input)
{
    // Bytes after a UTF-8 byte-order mark are decoded as UTF-8, with no fallback to another
    // encoding.
    if (input.startsWith("\xEF\xBB\xBF")) {
        QString out;
        decodeUtf8(input.mid(3), out);
        return out;
    }
    // Either UTF-16 byte-order mark selects its byte order, and the two mark bytes are dropped
    // before decoding.
    if (input.startsWith("\xFF\xFE") || input.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(input.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder.decode(input.mid(2));
    }
    const QString encoding = declaredEncoding(input);
    QString out;
    // The ISO-8859-1 names go through the same Windows-1252 decoder as the Windows names.
    if (encoding == QLatin1String("windows-1252") || encoding == QLatin1String("cp1252")
        || encoding == QLatin1String("iso-8859-1") || encoding == QLatin1String("latin1"))
        return text::decodeWin1252(input);
    if (encoding.isEmpty() || encoding == QLatin1String("utf-8") || encoding == QLatin1String("utf8")) {
        // Programs of the ANSI era wrote their code page with no declaration.
        if (decodeUtf8(input, out))
            return out;
        return text::decodeWin1252(input);
    }
    // Any other declared name is looked up by Qt's decoder; a name it does not know throws instead
    // of falling back.
    QStringDecoder decoder(encoding.toLatin1().constData());
    if (!decoder.isValid())
        throw DatabaseError(QStringLiteral("Invalid data packet: unsupported encoding '%1'").arg(encoding));
    return decoder.decode(input);
}

XmlElement XmlScanner::parse(const QByteArray &bytes)
{
    XmlScanner scanner(decode(bytes));
    return scanner.parseDocument();
}

XmlScanner::XmlScanner(QString text)
    : m_text(std::move(text))
{
}

// Past the end it returns a null QChar, which matches none of the characters the scanner tests.
// Callers can therefore look one or two characters ahead without checking bounds.
QChar XmlScanner::peek(qsizetype ahead) const
{
    return m_pos + ahead < m_text.size() ? m_text.at(m_pos + ahead) : QChar();
}

// Stops at the end of the text even when count is larger. Each newline passed raises m_line, so
// all movement goes through here to keep error lines right. A "\r\n" pair counts as one line.
void XmlScanner::advance(qsizetype count)
{
    for (qsizetype i = 0; i < count && m_pos < m_text.size(); ++i, ++m_pos) {
        if (m_text.at(m_pos) == QLatin1Char('\n'))
            ++m_line;
    }
}

void XmlScanner::fail(const QString &reason) const
{
    throw DatabaseError(QStringLiteral("Invalid data packet: %1 (line %2)").arg(reason).arg(m_line));
}

void XmlScanner::skipWhitespace()
{
    while (!atEnd() && isSpace(peek()))
        advance();
}

// Skips text, comments, processing instructions and DOCTYPE up to the next
// element tag (or end tag).
void XmlScanner::skipMarkupAndText()
{
    for (;;) {
        while (!atEnd() && peek() != QLatin1Char('<'))
            advance();
        if (atEnd())
            return;
        // fail never returns, so a missing terminator throws before advance runs; otherwise the
        // position lands just past the terminator.
        auto skipTo = [this](const QString &terminator, const char *what) {
            const qsizetype end = m_text.indexOf(terminator, m_pos);
            if (end < 0)
                fail(QStringLiteral("unterminated %1").arg(QLatin1String(what)));
            advance(end + terminator.size() - m_pos);
        };
        // "<!--" and "<![CDATA[" are tested before the general "<!" case. Otherwise a comment or
        // CDATA section would end at its first '>', and the rest of its content would be read as
        // markup.
        if (m_text.mid(m_pos, 4) == QLatin1String("<!--"))
            skipTo(QStringLiteral("-->"), "comment");
        else if (peek(1) == QLatin1Char('?'))
            skipTo(QStringLiteral("?>"), "processing instruction");
        else if (m_text.mid(m_pos, 9) == QLatin1String("<![CDATA["))
            skipTo(QStringLiteral("]]>"), "CDATA section");
        else if (peek(1) == QLatin1Char('!'))
            skipTo(QStringLiteral(">"), "declaration");
        else
            return;
    }
}

XmlElement XmlScanner::parseDocument()
{
    // A U+FEFF left at the start of the decoded text is stepped over.
    if (peek() == QChar(0xFEFF))
        advance();
    skipMarkupAndText();
    if (atEnd())
        fail(QStringLiteral("no root element"));
    XmlElement root = parseElement();
    // Comments or processing instructions may follow the root, but a second element fails.
    skipMarkupAndText();
    if (!atEnd())
        fail(QStringLiteral("content after the root element"));
    return root;
}

// A name runs up to whitespace or one of / > = < " ', so "<ns:row" yields "ns:row". An empty name
// fails, with its own message when the text has ended.
QString XmlScanner::parseName()
{
    const qsizetype start = m_pos;
    while (!atEnd() && !isNameEnd(peek()))
        advance();
    if (m_pos == start)
        fail(atEnd() ? QStringLiteral("unexpected end of data") : QStringLiteral("name expected"));
    return m_text.mid(start, m_pos - start);
}

XmlElement XmlScanner::parseElement()
{
    // The depth check comes first, so a deep document fails before it recurses further; m_depth
    // comes down again only on a normal return.
    if (++m_depth > maxDepth)
        fail(QStringLiteral("elements nested too deeply"));
    XmlElement element;
    element.line = m_line;
    // The current character is the '<' at which skipMarkupAndText stopped.
    advance(); // '<'
    if (peek() == QLatin1Char('/'))
        fail(QStringLiteral("unexpected end tag"));
    element.name = parseName();
    bool selfClosing = false;
    parseAttributes(element, selfClosing);
    if (!selfClosing) {
        for (;;) {
            skipMarkupAndText();
            if (atEnd())
                fail(QStringLiteral("unexpected end of data inside <%1>").arg(element.name));
            // peek() is still '<' here, so peek(1) decides between an end tag and a child element.
            // An end name must match the start name exactly, and whitespace may come before its
            // '>'.
            if (peek(1) == QLatin1Char('/')) {
                advance(2);
                const QString endName = parseName();
                if (endName != element.name)
                    fail(QStringLiteral("</%1> closes <%2>").arg(endName, element.name));
                skipWhitespace();
                if (peek() != QLatin1Char('>'))
                    fail(atEnd() ? QStringLiteral("unexpected end of data") : QStringLiteral("'>' expected"));
                advance();
                break;
            }
            element.children.push_back(parseElement());
        }
    }
    --m_depth;
    return element;
}

// Loops until "/>" or ">"; selfClosing tells parseElement whether to look for children and an end
// tag. Whitespace around '=' is accepted, and repeated names are all kept.
void XmlScanner::parseAttributes(XmlElement &element, bool &selfClosing)
{
    for (;;) {
        skipWhitespace();
        if (atEnd())
            fail(QStringLiteral("unexpected end of data in <%1>").arg(element.name));
        if (peek() == QLatin1Char('/') && peek(1) == QLatin1Char('>')) {
            advance(2);
            selfClosing = true;
            return;
        }
        if (peek() == QLatin1Char('>')) {
            advance();
            return;
        }
        QString name = parseName();
        skipWhitespace();
        if (peek() != QLatin1Char('='))
            fail(QStringLiteral("'=' expected after attribute %1").arg(name));
        advance();
        skipWhitespace();
        element.attributes.emplace_back(std::move(name), parseAttributeValue());
    }
}

QString XmlScanner::parseAttributeValue()
{
    // Either quote may open the value and only the same quote closes it, so 'a"b' reads as a"b.
    const QChar quote = peek();
    if (quote != QLatin1Char('"') && quote != QLatin1Char('\''))
        fail(QStringLiteral("quoted attribute value expected"));
    advance();
    QString value;
    for (;;) {
        if (atEnd())
            fail(QStringLiteral("unexpected end of data in an attribute value"));
        const QChar c = peek();
        if (c == quote) {
            advance();
            return value;
        }
        if (c == QLatin1Char('<'))
            fail(QStringLiteral("'<' in an attribute value"));
        if (c == QLatin1Char('&')) {
            appendReference(value);
            continue;
        }
        // Attribute-value normalisation: a literal line break or tab reads as a blank.
        if (c == QLatin1Char('\r') && peek(1) == QLatin1Char('\n'))
            advance();
        // For "\r\n", c is '\r' and the step above has already moved onto the '\n'. This line
        // stores one blank and advance then passes the '\n', so the pair becomes a single space.
        value += isSpace(c) ? QChar(QLatin1Char(' ')) : c;
        advance();
    }
}

// The reference runs from '&' to the next ';', which must lie at most 12 characters further on.
// For example, "&#x41;" spans 5 characters and appends U+0041.
void XmlScanner::appendReference(QString &out)
{
    const qsizetype end = m_text.indexOf(QLatin1Char(';'), m_pos);
    if (end < 0 || end - m_pos > 12)
        fail(QStringLiteral("unterminated character reference"));
    const QString ref = m_text.mid(m_pos + 1, end - m_pos - 1);
    advance(end + 1 - m_pos);
    // The five predefined entities are matched by exact, case-sensitive name.
    static const std::pair<const char *, char> entities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto &[name, ch] : entities) {
        if (ref == QLatin1String(name)) {
            out += QLatin1Char(ch);
            return;
        }
    }
    bool ok = false;
    uint code = 0;
    if (ref.startsWith(QLatin1String("#x")) || ref.startsWith(QLatin1String("#X")))
        code = ref.mid(2).toUInt(&ok, 16);
    else if (ref.startsWith(QLatin1Char('#')))
        code = ref.mid(1).toUInt(&ok, 10);
    // Fails when the reference is neither a known entity nor a parseable number (ok stays false).
    // It also fails for code 0, for values beyond U+10FFFF and for surrogate code points.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        fail(QStringLiteral("invalid reference &%1;").arg(ref));
    const char32_t c = code;
    // fromUcs4 yields a surrogate pair for code points above U+FFFF.
    out += QString::fromUcs4(&c, 1);
}

} // namespace data
