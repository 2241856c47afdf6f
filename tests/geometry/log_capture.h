#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects what the code under test logs. Without a log window the log goes to Qt's message
// handler, so a handler installed for the scope of a test sees every line.
class LogCapture
{
public:
    LogCapture()
    {
        s_lines().clear();
        m_previous = qInstallMessageHandler(Handler);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList Lines() const { return s_lines(); }
    void Clear() { s_lines().clear(); }
    // Lines that contain the text.
    int Count(const QString& text) const { return s_lines().filter(text).size(); }
    // Lines logged as warnings or errors.
    int Problems() const { return s_lines().filter(QStringLiteral("[problem]")).size(); }

private:
    static QStringList& s_lines()
    {
        static QStringList lines;
        return lines;
    }
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        const bool problem = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
        s_lines() << (problem ? QStringLiteral("[problem] ") : QString()) + text;
    }

    QtMessageHandler m_previous = nullptr;
};
