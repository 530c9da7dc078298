#pragma once

#include <QString>
#include <optional>

namespace fb {

/// Cuts an SQL script into statements at the terminator, skipping the
/// terminator inside quoted text, quoted names and comments (internal to this
/// layer). The terminator may change between two calls to next(), which is
/// how SET TERM takes effect.
class ScriptSplitter {
public:
    struct Piece {
        QString text; ///< the statement without its terminator, trimmed
        int line;     ///< 1-based line of its first character
    };

    explicit ScriptSplitter(const QString &script);

    /// The next statement; nothing at the end of the script. A last statement
    /// without a terminator is returned as well.
    std::optional<Piece> next();
    void setTerminator(const QString &terminator) { m_terminator = terminator; }
    const QString &terminator() const { return m_terminator; }

private:
    /// Moves past blanks and comments between statements.
    void skipSpaceAndComments();
    /// Moves past a comment or quoted run starting at m_pos, if there is one.
    bool skipCommentOrQuote();
    void advanceTo(qsizetype pos);

    QString m_script;
    QString m_terminator = QStringLiteral(";");
    qsizetype m_pos = 0;
    int m_line = 1;
};

} // namespace fb
