#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A parsed module or slot script: commands in text order, each a list of tokens whose first
// token names the command. The parser knows no command words; the module and the room scene
// interpret them. Filled once by its owner (a module or a slot) and only read afterwards.
class Script
{
public:
    Script() = default;
    explicit Script(const QString& text);

    // Statements end at every ';', also inside quotes; tokens are separated by white space,
    // and a double quote outside a token starts a token that runs to the next quote.
    void Parse(const QString& text);

    const QString& GetText() const { return m_text; }
    int GetCommandCount() const { return int(m_commands.size()); }
    // An empty list for an index out of range.
    QStringList GetCommand(int i) const;
    // The first command whose name equals name exactly; empty when there is none.
    QStringList FindCommand(const QString& name) const;
    bool HasCommand(const QString& name) const;

private:
    QList<QStringList> m_commands;
    QString m_text;
};
