/*
 * Turns an execute string into a list of commands in one pass from left to right, without going
 * back. Parse handles brackets and names and hands an argument list to ArgumentReader, which moves
 * the same position forward through a reference. Nothing is returned unless the whole text parses,
 * so a syntax error in the last command keeps the first from running.
 */
#include "ProgmanCommand.h"

namespace {

// Reads what follows a command's name, from the opening parenthesis to the closing one.
class ArgumentReader {
public:
    ArgumentReader(const QString& text, qsizetype& pos) : m_text(text), m_pos(pos) {}

    // Expects the position on '('. An argument is appended before its end is examined, so "()"
    // gives one empty argument and "(a,,b)" gives three.
    bool Read(QStringList& arguments, QString& error) {
        ++m_pos; // past '('
        for (;;) {
            QString argument;
            if (!ReadOne(argument, error)) {
                return false;
            }
            arguments.append(argument);
            // ReadOne has checked that a ',' or ')' stands here, so at() stays in range.
            const QChar end = m_text.at(m_pos++);
            if (end == QLatin1Char(')')) {
                return true;
            }
        }
    }

private:
    void SkipBlanks() {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace()) {
            ++m_pos;
        }
    }

    // Leaves m_pos on the ',' or ')' after the argument.
    bool ReadOne(QString& argument, QString& error) {
        SkipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('"')) {
            // The next quote ends the argument; there is no escape for a quote inside it.
            const qsizetype close = m_text.indexOf(QLatin1Char('"'), m_pos + 1);
            if (close < 0) {
                error = QStringLiteral("unterminated quoted argument");
                return false;
            }
            // Blanks within the quotes are kept, unlike those around an unquoted argument.
            argument = m_text.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
            SkipBlanks();
        } else {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && !IsDelimiter(m_text.at(m_pos))) {
                ++m_pos;
            }
            argument = m_text.mid(start, m_pos - start).trimmed();
        }
        // This also rejects text such as a"b", where the unquoted part stops at a quote instead of
        // a comma or parenthesis.
        if (m_pos >= m_text.size() ||
            (m_text.at(m_pos) != QLatin1Char(',') && m_text.at(m_pos) != QLatin1Char(')'))) {
            error = QStringLiteral("argument list not closed");
            return false;
        }
        return true;
    }

    static bool IsDelimiter(QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char(')') || c == QLatin1Char('(') ||
               c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('"');
    }

    const QString& m_text;
    qsizetype& m_pos;
};

} // namespace

std::optional<QList<ProgmanCommand>> ProgmanCommand::Parse(const QString& text, QString& error) {
    QList<ProgmanCommand> commands;
    qsizetype pos = 0;
    const auto skipBlanks = [&] {
        while (pos < text.size() && text.at(pos).isSpace()) {
            ++pos;
        }
    };
    for (skipBlanks(); pos < text.size(); skipBlanks()) {
        if (text.at(pos) != QLatin1Char('[')) {
            error = QStringLiteral("a command must start with '['");
            return std::nullopt;
        }
        ++pos;
        skipBlanks();
        ProgmanCommand command;
        while (pos < text.size() && text.at(pos).isLetterOrNumber()) {
            command.name.append(text.at(pos++));
        }
        if (command.name.isEmpty()) {
            error = QStringLiteral("a command needs a name");
            return std::nullopt;
        }
        skipBlanks();
        // Without parentheses the list stays empty, which differs from the single empty argument
        // of "()".
        if (pos < text.size() && text.at(pos) == QLatin1Char('(')) {
            if (!ArgumentReader(text, pos).Read(command.arguments, error)) {
                return std::nullopt;
            }
            skipBlanks();
        }
        if (pos >= text.size() || text.at(pos) != QLatin1Char(']')) {
            error = QStringLiteral("a command must end with ']'");
            return std::nullopt;
        }
        ++pos;
        commands.append(command);
    }
    if (commands.isEmpty()) {
        error = QStringLiteral("no command");
        return std::nullopt;
    }
    return commands;
}
