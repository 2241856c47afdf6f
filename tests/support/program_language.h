#pragma once

#include <QRegularExpression>
#include <QString>

// A message for the user that carries words of the system's own, in English ("Not a directory",
// "Failed to execute child process"): two Latin words in a row. The tests' file names have no
// spaces.
inline bool HasSystemWords(const QString& text)
{
    static const QRegularExpression words(QStringLiteral("[A-Za-z]+ [A-Za-z]+"));
    return text.contains(words);
}
