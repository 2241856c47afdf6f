#pragma once

#include "log.h"

#include <QDateTime>
#include <QTextEdit>

// The run's message log: a read-only rich-text window whose every line is appended at once, as
// one complete HTML document, to "logs/tvp_log_<start time>.html" under the program folder.
// Created by the program's start with no parent and stored in tvplog; the window keeps nothing.
class LogWidget : public QTextEdit
{
    Q_OBJECT

public:
    enum Level { InfoLevel, WarningLevel, ErrorLevel };

    // Characters of one line's text that reach the log; outside text (a catalogue's names, a
    // peer's reply) may be megabytes long.
    static constexpr int MaxLineChars = 4096;

    explicit LogWidget(QWidget* parent = nullptr);
    ~LogWidget() override;

    void Info(const QString& text);
    void Warning(const QString& text);
    void Error(const QString& text);
    void BeginGroup(const QString& title);
    void EndGroup();
    void List(const QString& title, const QStringList& lines);
    void Save();

    QString GetFilePath() const;
    int GetIndent() const { return m_indent; }

    // One line as it goes into the window: time stamp, indentation, the level's colour and prefix.
    // Warning and error texts are escaped; info lines keep their markup (group titles use it).
    static QString FormatLine(Level level, const QString& text, int indent, const QDateTime& time);
    // "scheme://user:password@" becomes "scheme://user:***@", so no password reaches the file.
    static QString MaskPasswords(const QString& text);
    // The text one line shows: cut to MaxLineChars with a mark that says how much was cut, then
    // masked. Info texts are markup and are never cut inside a tag or an entity.
    static QString BoundText(const QString& text, Level level);

protected:
    // Outside text may carry <img> and similar; the log never loads anything.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void AppendLine(Level level, const QString& text);
    void WriteLine(Level level, const QString& bounded);

    QString m_startTime;
    int m_indent = 0;
    int m_linesSinceSave = 0;
};
