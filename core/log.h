#pragma once

#include <QString>
#include <QStringList>

class LogWidget;

// The program-wide message log; null before the program creates it and after it is destroyed.
extern LogWidget* tvplog;

// Logging for code below the main window, from any thread. Goes to tvplog when it exists;
// without it (tools, tests, very early start-up, the end) the line goes to Qt's message handler
// instead of being lost. Either way a line keeps at most LogWidget::MaxLineChars characters of
// its text. No thread hands its lines to another: the log takes them from whichever logs.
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
// One of Qt's own messages, as the program's message handler has it, into the log; false when
// there is no log to take it (or it comes from inside the log): the handler tells it elsewhere.
bool LogFromQt(QtMsgType type, const QString& text);
// Makes log the program's log (tvplog), or none, under the lock that every thread's line takes.
void SetProgramLog(LogWidget* log);
}
