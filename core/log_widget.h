#pragma once

#include "log.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTextEdit>
#include <QTimer>

#include <atomic>
#include <deque>

// The run's message log. Every line goes at once to one HTML document of the session,
// "logs/tvp_log_<start time>.html" under the program folder, that stays well-formed after each
// line (its closing tags are optional in HTML); the window is a read-only view of the last lines.
// Created by the program's start with no parent and stored in tvplog.
//
// Any thread may log: the lines of all threads take one lock, in the order they come, and each
// is in the file when the call returns (the last lines before a crash or a freeze are there). The
// window, its document and its timers are touched by the window's thread only: it is asked to
// show the new lines, never handed them from another thread.
class LogWidget : public QTextEdit
{
    Q_OBJECT

public:
    enum Level { InfoLevel, WarningLevel, ErrorLevel, DebugLevel };

    // Characters of one line's text that reach the log; outside text (a catalogue's names, a
    // peer's reply) may be megabytes long.
    static constexpr int MaxLineChars = 4096;
    // Lines the window shows; the file keeps them all.
    static constexpr int MaxWindowLines = 2000;
    // An identical line within this time of the last one is counted, not written again.
    static constexpr int BurstMs = 1000;

    explicit LogWidget(QWidget* parent = nullptr);
    // A log written to filePath (created or emptied) instead of the program folder's "logs".
    LogWidget(QWidget* parent, const QString& filePath);
    ~LogWidget() override;

    void Debug(const QString& text);
    void Info(const QString& text);
    void Warning(const QString& text);
    void Error(const QString& text);
    void BeginGroup(const QString& title);
    void EndGroup();
    void List(const QString& title, const QStringList& lines);
    void DebugList(const QString& title, const QStringList& lines);
    // Writes the count of a burst still being folded; the lines themselves are on disk already.
    void Save();

    // Debug lines are kept only when asked: by this, or by the environment variable
    // TVP_LOG_DEBUG=1 when the log is created.
    void SetDebugEnabled(bool enabled) { m_debug = enabled; }
    bool IsDebugEnabled() const { return m_debug; }

    QString GetFilePath() const { return m_filePath; }
    // Why the lines do not reach the log file (its folder cannot be written, say); empty while
    // they do.
    QString FileProblem() const { return m_fileProblem; }
    int GetIndent() const;

    // One line of the document: time stamp, indentation, the level's class and prefix. Warning
    // and error texts are escaped; info and debug texts are markup, reduced to SafeMarkup.
    static QString FormatLine(Level level, const QString& text, int indent, const QDateTime& time);
    // What the document starts with; the lines follow it.
    static QString DocumentHead(const QString& title);
    // "scheme://user:password@" becomes "scheme://user:***@", so no password reaches the file.
    static QString MaskPasswords(const QString& text);
    // The text one line shows: cut to MaxLineChars with a mark that says how much was cut, then
    // masked. Info texts are markup and are never cut inside a tag or an entity.
    static QString BoundText(const QString& text, Level level);
    // Markup of an information line as the document may hold it: the tags the log's callers use
    // (b, i, u, font with a colour, br) balanced within the line; any other '<' or '&' as text.
    static QString SafeMarkup(const QString& text);

protected:
    // Outside text may carry <img> and similar; the log never loads anything.
    QVariant loadResource(int type, const QUrl& name) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The errno of the failed open, 0 when the file is open.
    int Open(const QString& filePath, bool unique);
    // Takes the log's lock; the four below run under it.
    void AppendLine(Level level, const QString& text);
    void WriteLine(Level level, const QString& bounded);
    void Write(const QString& line);
    void FlushRepeats();
    void BeginGroupLine(Level level, const QString& title);

    // These run on the window's thread.
    void EndBurst();
    void UpdateView();

    QString m_startTime;
    QString m_filePath;
    QFile m_file;
    QString m_fileProblem;
    int m_indent = 0;
    std::atomic<bool> m_debug { false };

    // The burst being folded: the last line written and how often it came again since.
    Level m_lastLevel = InfoLevel;
    int m_lastIndent = 0;
    QString m_lastText;
    int m_repeats = 0;
    // Since the last line was written or counted; a repeat after BurstMs is written again.
    QElapsedTimer m_lastLineClock;
    // Whether the window's thread has been asked to end the burst; its timer does.
    bool m_burstAsked = false;
    QTimer m_burstTimer;

    // The window's lines; the last m_unshown of them are not in the document yet.
    std::deque<QString> m_tail;
    int m_unshown = 0;
    // The window is shown, and has been asked to show its new lines.
    bool m_shown = false;
    bool m_viewAsked = false;
};
