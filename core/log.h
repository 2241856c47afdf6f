#pragma once

#include <QString>
#include <QStringList>

class LogWidget;

// The program-wide message log; null before the program creates it and after it is destroyed.
extern LogWidget* tvplog;

// Logging for code below the main window. Goes to tvplog when it exists; without it (tools,
// tests, very early start-up) the line goes to Qt's message handler instead of being lost.
// Either way a line keeps at most LogWidget::MaxLineChars characters of its text.
namespace tvp {
void LogInfo(const QString& text);
void LogWarning(const QString& text);
void LogError(const QString& text);
void LogBeginGroup(const QString& title);
void LogEndGroup();
void LogList(const QString& title, const QStringList& lines);
}
