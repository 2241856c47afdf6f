#pragma once

#include <QString>
#include <QStringList>

class LogWidget;

// The program-wide message log; null before the program creates it and after it is destroyed.
extern LogWidget* tvplog;

// Logging for code below the main window. Goes to tvplog when it exists; without it (tools,
// tests, very early start-up) the line goes to Qt's message handler instead of being lost.
// Either way a line keeps at most LogWidget::MaxLineChars characters of its text.
//
// Info, warning and error lines are what a support person reads: one per event a user caused
// or a fault met. Debug lines (the configuration matching, the report's rows, dumps) are kept
// only when asked (LogWidget::SetDebugEnabled, TVP_LOG_DEBUG=1); without the log window they go
// to qDebug.
namespace tvp {
void LogDebug(const QString& text);
void LogInfo(const QString& text);
void LogWarning(const QString& text);
void LogError(const QString& text);
void LogBeginGroup(const QString& title);
void LogEndGroup();
void LogList(const QString& title, const QStringList& lines);
// A group of debug lines under its title, all of them kept only when debug lines are.
void LogDebugList(const QString& title, const QStringList& lines);
// False when debug lines would be dropped: a loop can skip building them.
bool LogDebugEnabled();
}
