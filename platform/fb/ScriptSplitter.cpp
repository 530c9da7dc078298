/*
 * Cuts a script into statements at a terminator that may be changed between calls to next(). It
 * keeps a line counter in step with the position. Comments and quoted runs are skipped whole, so a
 * terminator inside them never ends a statement.
 */
#include "platform/fb/ScriptSplitter.h"

namespace fb {

ScriptSplitter::ScriptSplitter(const QString &script) : m_script(script) {}

void ScriptSplitter::advanceTo(qsizetype pos)
{
    pos = std::min(pos, m_script.size());
    // Counts the newlines passed over, so m_line always matches m_pos.
    m_line += int(QStringView(m_script).mid(m_pos, pos - m_pos).count(QLatin1Char('\n')));
    m_pos = pos;
}

bool ScriptSplitter::skipCommentOrQuote()
{
    const QStringView rest = QStringView(m_script).mid(m_pos);
    qsizetype end = -1;
    if (rest.startsWith(QLatin1String("--"))) {
        // Stops at the newline itself, leaving it to be counted by the next advance.
        end = m_script.indexOf(QLatin1Char('\n'), m_pos);
    } else if (rest.startsWith(QLatin1String("/*"))) {
        end = m_script.indexOf(QLatin1String("*/"), m_pos + 2);
        if (end >= 0)
            end += 2;
    } else if (rest.startsWith(QLatin1Char('\'')) || rest.startsWith(QLatin1Char('"'))) {
        // A doubled quote inside the run reads as two runs back to back,
        // which comes to the same.
        end = m_script.indexOf(rest.front(), m_pos + 1);
        if (end >= 0)
            end += 1;
    } else {
        return false;
    }
    // An unclosed comment or quote runs to the end of the script.
    advanceTo(end < 0 ? m_script.size() : end);
    return true;
}

void ScriptSplitter::skipSpaceAndComments()
{
    while (m_pos < m_script.size()) {
        if (m_script.at(m_pos).isSpace())
            advanceTo(m_pos + 1);
        else if (m_script.at(m_pos) == QLatin1Char('\'') || m_script.at(m_pos) == QLatin1Char('"')
                 || !skipCommentOrQuote())
            return;
    }
}

std::optional<ScriptSplitter::Piece> ScriptSplitter::next()
{
    skipSpaceAndComments();
    if (m_pos >= m_script.size())
        return std::nullopt;
    const qsizetype start = m_pos;
    // The line is taken after leading spaces and comments, so it points at the statement's first
    // word.
    const int line = m_line;
    while (m_pos < m_script.size()) {
        if (QStringView(m_script).mid(m_pos).startsWith(m_terminator, Qt::CaseInsensitive)) {
            Piece piece{m_script.mid(start, m_pos - start).trimmed(), line};
            advanceTo(m_pos + m_terminator.size());
            return piece;
        }
        if (!skipCommentOrQuote())
            advanceTo(m_pos + 1);
    }
    // A last statement with no terminator is still returned.
    return Piece{m_script.mid(start).trimmed(), line};
}

} // namespace fb
