/*
 * Splits a script text into statements at each ';', and each statement into tokens with a
 * three-state scanner. Only statements that yield at least one token are kept as commands, in text
 * order. The lookups then scan those commands.
 */
#include "script.h"

#include "tvp_check.h"

namespace {

void TokeniseStatement(const QString& statement, QStringList& tokens)
{
    // Outside is between tokens. Unquoted builds a bare word up to white space. Quoted builds
    // everything up to the closing quote, white space included. For example, move "a b" c gives
    // move, a b and c.
    enum State { Outside, Unquoted, Quoted };
    State state = Outside;
    QString token;
    for (const QChar c : statement) {
        switch (state) {
        case Outside:
            if (c.isSpace())
                break;
            if (c == QLatin1Char('"')) {
                state = Quoted;
            } else {
                // Assigning rather than appending starts the new token from this character.
                token = c;
                state = Unquoted;
            }
            break;
        case Unquoted:
            if (c.isSpace()) {
                tokens << token;
                token.clear();
                state = Outside;
            } else if (c != QLatin1Char('"')) {
                // A quote inside a bare word is dropped, neither ending it nor opening a quote.
                token += c;
            }
            break;
        case Quoted:
            if (c == QLatin1Char('"')) {
                // An empty quoted token still counts: "" is an argument.
                tokens << token;
                token.clear();
                state = Outside;
            } else {
                token += c;
            }
            break;
        }
    }
    // A quote left open ends with its statement.
    if (state != Outside)
        tokens << token;
}

} // namespace

Script::Script(const QString& text)
{
    Parse(text);
}

void Script::Parse(const QString& text)
{
    m_commands.clear();
    m_text = text;
    const QStringList statements = text.split(QLatin1Char(';'));
    for (const QString& statement : statements) {
        QStringList tokens;
        TokeniseStatement(statement, tokens);
        // Empty and white-space-only statements, such as the one after a trailing ';', add
        // nothing, so every stored command has a first token for first() to read.
        if (!tokens.isEmpty())
            m_commands << tokens;
    }
}

QStringList Script::GetCommand(int i) const
{
    // A soft check; the guard below still answers an empty list when it fails.
    TVP_CHECK(i >= 0 && i < m_commands.size());
    if (i < 0 || i >= m_commands.size())
        return {};
    return m_commands.at(i);
}

QStringList Script::FindCommand(const QString& name) const
{
    for (const QStringList& command : m_commands) {
        if (command.first() == name)
            return command;
    }
    return {};
}

bool Script::HasCommand(const QString& name) const
{
    for (const QStringList& command : m_commands) {
        if (command.first() == name)
            return true;
    }
    return false;
}
