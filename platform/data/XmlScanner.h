#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace data {

/// One element of a parsed document: its name, its attributes in document
/// order (values unescaped), its child elements and the line it starts on.
struct XmlElement {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<XmlElement> children;
    int line = 0;

    /// The attribute's value, or nullptr when absent.
    const QString *attribute(QStringView name) const;
    /// The first child of that name, or nullptr.
    const XmlElement *child(QStringView name) const;
};

/// A small, lenient XML reader for data packets: bytes are decoded as their
/// declaration says, else as UTF-8 when valid, else as Windows-1252; names
/// may hold any character that is not markup; comments, processing
/// instructions, a DOCTYPE and text between elements are skipped. Errors
/// (unclosed tags, bad references, truncation) throw DatabaseError
/// "Invalid data packet: <reason> (line L)".
class XmlScanner {
public:
    /// Decodes the bytes of a document to text (see the class comment).
    static QString decode(const QByteArray &bytes);
    /// Parses a whole document and returns its root element.
    static XmlElement parse(const QByteArray &bytes);

private:
    explicit XmlScanner(QString text);
    XmlElement parseDocument();
    XmlElement parseElement();
    void parseAttributes(XmlElement &element, bool &selfClosing);
    QString parseName();
    QString parseAttributeValue();
    void skipMarkupAndText();
    void skipWhitespace();
    void appendReference(QString &out);
    [[noreturn]] void fail(const QString &reason) const;
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek(qsizetype ahead = 0) const;
    void advance(qsizetype count = 1);

    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_depth = 0;
};

} // namespace data
