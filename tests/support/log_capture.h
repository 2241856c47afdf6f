#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <mutex>
#include <utility>

// Collects what the code under test logs while it lives. Without a log window the log goes to
// Qt's message handler, so a handler installed for the scope of a test sees every line, from
// whichever thread (read the lines once the threads are done). Captures nest: an inner one
// collects alone and hands back to the outer one when it goes.
class LogCapture
{
public:
    LogCapture()
    {
        const std::lock_guard<std::recursive_mutex> lock(Mutex());
        m_outer = Current();
        Current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::Handler);
    }
    ~LogCapture()
    {
        const std::lock_guard<std::recursive_mutex> lock(Mutex());
        qInstallMessageHandler(m_previous);
        Current() = m_outer;
    }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines by level; debug lines are only in Lines(). Errors include fatal lines.
    QStringList infos;
    QStringList warnings;
    QStringList errors;
    // Sees each line as it comes, marked as in Marked(), to act in the middle of a run.
    std::function<void(const QString& marked)> onLine;

    // Every line in order, of any level.
    QStringList Lines() const
    {
        QStringList lines;
        for (const auto& line : m_lines)
            lines << line.second;
        return lines;
    }
    // Every line but debug ones in order, marked "I ", "W " or "E " by level: for a report whose
    // layout mixes levels.
    QStringList Marked() const
    {
        QStringList lines;
        for (const auto& line : m_lines) {
            if (line.first != QtDebugMsg)
                lines << Mark(line.first) + line.second;
        }
        return lines;
    }
    QStringList WarningsAndErrors() const { return warnings + errors; }
    // Lines that contain the text.
    int Count(const QString& text) const { return int(Lines().filter(text).size()); }
    bool Has(const QString& text) const { return Count(text) > 0; }
    // Lines logged as warnings or errors.
    int Problems() const { return int(warnings.size() + errors.size()); }
    void Clear()
    {
        m_lines.clear();
        infos.clear();
        warnings.clear();
        errors.clear();
    }

private:
    static LogCapture*& Current()
    {
        static LogCapture* current = nullptr;
        return current;
    }
    // Recursive: what onLine does may log in turn.
    static std::recursive_mutex& Mutex()
    {
        static std::recursive_mutex mutex;
        return mutex;
    }
    static QString Mark(QtMsgType type)
    {
        return type == QtInfoMsg        ? QStringLiteral("I ")
            : type == QtWarningMsg      ? QStringLiteral("W ")
            : type == QtDebugMsg        ? QStringLiteral("D ")
                                        : QStringLiteral("E ");
    }
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        const std::lock_guard<std::recursive_mutex> lock(Mutex());
        LogCapture* self = Current();
        if (!self)
            return;
        self->m_lines.append({ type, text });
        if (type == QtInfoMsg)
            self->infos << text;
        else if (type == QtWarningMsg)
            self->warnings << text;
        else if (type == QtCriticalMsg || type == QtFatalMsg)
            self->errors << text;
        if (self->onLine && type != QtDebugMsg)
            self->onLine(Mark(type) + text);
    }

    LogCapture* m_outer = nullptr;
    QtMessageHandler m_previous = nullptr;
    QList<std::pair<QtMsgType, QString>> m_lines;
};
