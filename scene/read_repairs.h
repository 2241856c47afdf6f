#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>

// What reading a project put in place of values the file holds but that cannot be used: furniture
// whose place is damaged stands unturned at the origin, a damaged room size gives the default
// room, a view that cannot show the room gives the room's own (the window's). The file is not
// changed until it is saved, and then it is written as shown; the user is told after the open.
// Each scene keeps its own; clearing the scene empties it.
class ReadRepairs
{
    Q_DECLARE_TR_FUNCTIONS(ReadRepairs)

public:
    // The most modules the message names one by one; the rest are counted.
    static constexpr int MaxListedModules = 20;

    // A piece of furniture of module put at the origin.
    void PlacedAtOrigin(const QString& module);
    // Any other replacement, in the user's words, told as written.
    void Add(const QString& line);
    void Clear();
    bool IsEmpty() const { return m_modules.isEmpty() && m_lines.isEmpty(); }
    // For the user after opening: the modules put at the origin, how many of each, then the other
    // lines, and that saving writes the project as shown. Empty when nothing was replaced.
    QString Text() const;

private:
    QStringList m_modules;
    QHash<QString, int> m_counts;
    QStringList m_lines;
};
