#include "log_widget.h"

#include "exception_handler.h"
#include "file_error_cause.h"
#include "program_globals.h"
#include "tvp_utils.h"

#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVarLengthArray>

#include <cerrno>
#include <mutex>
#include <vector>

LogWidget* tvplog = nullptr;

namespace {
const QString StartTimeFormat = QStringLiteral("yy.MM.dd hh-mm-ss");
const QString StampFormat = QStringLiteral("[hh:mm:ss.zzz] ");
// "&nbsp;", "&quot;", "&#x1F600;": longer runs after an '&' are no entity.
constexpr qsizetype MaxEntityChars = 10;
// Sessions started within the same second get files of their own, up to this many.
constexpr int MaxSameSecondFiles = 100;

// One style for the file and the window: a line is a paragraph, its level a class.
const QString StyleSheet = QStringLiteral("p{margin:0;white-space:pre-wrap}"
                                          ".w{color:#0000FF}.e{color:#FF0000}.d{color:#808080}");

// Moves a cut in markup back before a tag or an entity it would split: the rest of a cut tag
// would swallow the mark behind it.
qsizetype MarkupCut(const QString& text, qsizetype cut)
{
    QStringView head = QStringView(text).left(cut);
    const qsizetype open = head.lastIndexOf(QLatin1Char('<'));
    if (open >= 0 && head.lastIndexOf(QLatin1Char('>')) < open)
        head = head.left(open);
    const qsizetype amp = head.lastIndexOf(QLatin1Char('&'));
    if (amp >= 0 && head.size() - amp <= MaxEntityChars && !head.mid(amp).contains(QLatin1Char(';')))
        head = head.left(amp);
    return head.size();
}

// A password the cut runs through has lost the '@' that tells it is one; hide what is left of it.
void MaskCutPassword(QString& kept)
{
    const qsizetype scheme = kept.lastIndexOf(QLatin1String("://"));
    if (scheme < 0)
        return;
    static const QRegularExpression openUserInfo(QStringLiteral("(://[^/\\s:@]*:)[^@\\s/]*$"));
    const QRegularExpressionMatch m
        = openUserInfo.match(kept, scheme, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (m.hasMatch()) {
        kept.truncate(m.capturedEnd(1));
        kept += QStringLiteral("***");
    }
}

bool DebugAskedByEnvironment()
{
    const QByteArray value = qgetenv("TVP_LOG_DEBUG");
    return !value.isEmpty() && value != "0";
}

// The log's lock: every line of every thread, the logs' own state and tvplog itself. Recursive:
// the helpers below take it and call the log, which takes it again.
std::recursive_mutex& LogMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// How deep this thread is inside the log: a Qt message raised while a line is written must not
// come back into the log.
thread_local int t_logDepth = 0;

// Held while this thread writes into a log.
class Writing
{
public:
    Writing()
        : m_lock(LogMutex())
    {
        ++t_logDepth;
    }
    ~Writing() { --t_logDepth; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

private:
    std::lock_guard<std::recursive_mutex> m_lock;
};

// The one way of every thread into the program's log: false, writing nothing, when there is no
// log to take the line or this thread is inside it already.
template <class Write> bool ToProgramLog(const Write& write)
{
    if (t_logDepth > 0)
        return false;
    const Writing writing;
    if (!tvplog)
        return false;
    write(*tvplog);
    return true;
}
} // namespace

LogWidget::LogWidget(QWidget* parent)
    : LogWidget(parent, QString())
{
}

LogWidget::LogWidget(QWidget* parent, const QString& filePath)
    : QTextEdit(parent)
    , m_startTime(QDateTime::currentDateTime().toString(StartTimeFormat))
    , m_debug(DebugAskedByEnvironment())
{
    setWindowTitle(tr("Журнал"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/images/log.png")));
    setReadOnly(true);
    setMinimumSize(400, 205);
    document()->setDefaultStyleSheet(StyleSheet);
    document()->setMaximumBlockCount(MaxWindowLines);
    // Nothing to undo in a log; the stack would grow by every line shown.
    document()->setUndoRedoEnabled(false);

    m_burstTimer.setSingleShot(true);
    connect(&m_burstTimer, &QTimer::timeout, this, &LogWidget::EndBurst);

    int openError = 0;
    if (filePath.isEmpty()) {
        // Without the folder every line would be lost silently.
        QDir().mkpath(GetProgramFolder() + QStringLiteral("logs"));
        openError = Open(GetProgramFolder() + QStringLiteral("logs/tvp_log_") + m_startTime, true);
    } else {
        openError = Open(filePath, false);
    }
    if (!m_file.isOpen()) {
        using Cause = FileErrorCause;
        const Cause::Kind kind = Cause::Classify(m_filePath, Cause::Access::Write, openError);
        m_fileProblem = tr("файл журнала %1 не удаётся создать: %2")
                            .arg(QDir::toNativeSeparators(m_filePath),
                                 Cause::Text(kind, m_filePath, Cause::Access::Write, Cause::Advice::None));
        // The system's own words, in the window only.
        Info(tvp::EscapeHtmlWrapping(QStringLiteral("cannot write \"%1\": %2")
                 .arg(m_filePath, Cause::SystemText(m_file.errorString(), openError))));
    }
    tvp::SetCrashLogFile(m_file.isOpen() ? m_filePath : QString());
}

LogWidget::~LogWidget()
{
    // Under the lock: a thread that logs now finds the log whole or gone, never going.
    const Writing writing;
    Save();
    if (tvplog == this) {
        tvplog = nullptr;
        tvp::SetCrashLogFile(QString());
    }
}

int LogWidget::GetIndent() const
{
    const Writing writing;
    return m_indent;
}

int LogWidget::Open(const QString& filePath, bool unique)
{
    int error = 0;
    if (unique) {
        // One session, one document: a second session of the same second takes the next name.
        for (int n = 1; n <= MaxSameSecondFiles; ++n) {
            m_filePath = filePath + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) + QStringLiteral(".html");
            m_file.setFileName(m_filePath);
            errno = 0;
            if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
                break;
            error = errno;
            if (!m_file.exists())
                return error; // the folder is not writable: the lines are lost, as the window goes on
        }
    } else {
        m_filePath = filePath;
        m_file.setFileName(m_filePath);
        errno = 0;
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            error = errno;
    }
    if (!m_file.isOpen())
        return error;
    m_file.write(DocumentHead(tr("Журнал") + QLatin1Char(' ') + m_startTime).toUtf8());
    return 0;
}

QString LogWidget::DocumentHead(const QString& title)
{
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + tvp::EscapeHtmlWrapping(title)
        + QStringLiteral("</title>\n<style>") + StyleSheet + QStringLiteral("</style></head><body>\n");
}

QString LogWidget::MaskPasswords(const QString& text)
{
    static const QRegularExpression userInfo(
        QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://[^/\\s:@]*):[^@\\s/]*@"));
    if (!text.contains(QLatin1String("://")))
        return text;
    QString masked = text;
    masked.replace(userInfo, QStringLiteral("\\1:***@"));
    return masked;
}

QString LogWidget::BoundText(const QString& text, Level level)
{
    if (text.size() <= MaxLineChars)
        return MaskPasswords(text);
    // Cut first, so that masking, escaping and the document see a few kilobytes, never the whole.
    qsizetype cut = MaxLineChars;
    if (level == InfoLevel || level == DebugLevel)
        cut = MarkupCut(text, cut);
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    QString kept = MaskPasswords(text.left(cut));
    MaskCutPassword(kept);
    return kept + tvp::CutNotice(text.size() - cut);
}

QString LogWidget::SafeMarkup(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)(b|i|u|br|font)(\\s+color\\s*=\\s*\"(#?[0-9A-Za-z]{1,20})\")?\\s*/?>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression entity(
        QStringLiteral("&(?:[A-Za-z][A-Za-z0-9]{1,8}|#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6});"));
    qsizetype special = 0;
    while (special < text.size() && text.at(special) != QLatin1Char('<') && text.at(special) != QLatin1Char('>')
           && text.at(special) != QLatin1Char('&'))
        ++special;
    if (special == text.size())
        return text;

    QString out = text.left(special);
    QVarLengthArray<QString, 8> open;
    for (qsizetype i = special; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<')) {
            const QRegularExpressionMatch m
                = tag.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch()) {
                out += QStringLiteral("&lt;");
                ++i;
                continue;
            }
            i = m.capturedEnd();
            const QString name = m.captured(2).toLower();
            const bool closing = !m.capturedView(1).isEmpty();
            if (name == QLatin1String("br")) {
                if (!closing)
                    out += QStringLiteral("<br>");
            } else if (!closing) {
                out += QLatin1Char('<') + name;
                if (name == QLatin1String("font") && m.hasCaptured(4))
                    out += QStringLiteral(" color=\"") + m.captured(4) + QLatin1Char('"');
                out += QLatin1Char('>');
                open.append(name);
            } else {
                // Close what was opened after it too; a closing tag of nothing open goes.
                qsizetype at = open.size() - 1;
                while (at >= 0 && open.at(at) != name)
                    --at;
                while (at >= 0 && open.size() > at) {
                    out += QStringLiteral("</") + open.last() + QLatin1Char('>');
                    open.removeLast();
                }
            }
            continue;
        }
        if (c == QLatin1Char('>')) {
            out += QStringLiteral("&gt;");
        } else if (c == QLatin1Char('&')) {
            const QRegularExpressionMatch m
                = entity.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                out += m.capturedView(0);
                i = m.capturedEnd();
                continue;
            }
            out += QStringLiteral("&amp;");
        } else {
            out += c;
        }
        ++i;
    }
    while (!open.isEmpty()) {
        out += QStringLiteral("</") + open.last() + QLatin1Char('>');
        open.removeLast();
    }
    return out;
}

QString LogWidget::FormatLine(Level level, const QString& text, int indent, const QDateTime& time)
{
    const QString prefix = time.toString(StampFormat) + QString(indent, QChar(0x00A0)) + QLatin1Char(' ');
    switch (level) {
    case WarningLevel:
        return QStringLiteral("<p class=\"w\">") + prefix + tr("Предупреждение: ") + tvp::EscapeHtmlWrapping(text)
            + QStringLiteral("</p>");
    case ErrorLevel:
        return QStringLiteral("<p class=\"e\">") + prefix + tr("Ошибка: ") + tvp::EscapeHtmlWrapping(text) + QStringLiteral("</p>");
    case DebugLevel:
        return QStringLiteral("<p class=\"d\">") + prefix + SafeMarkup(text) + QStringLiteral("</p>");
    case InfoLevel:
        break;
    }
    return QStringLiteral("<p>") + prefix + SafeMarkup(text) + QStringLiteral("</p>");
}

void LogWidget::AppendLine(Level level, const QString& text)
{
    if (level == DebugLevel && !m_debug)
        return;
    const Writing writing;
    WriteLine(level, BoundText(text, level));
}

void LogWidget::WriteLine(Level level, const QString& bounded)
{
    QElapsedTimer& clock = m_lastLineClock;
    if (level == m_lastLevel && m_indent == m_lastIndent && bounded == m_lastText && clock.isValid()
        && clock.elapsed() < BurstMs) {
        ++m_repeats;
        clock.start();
        if (!m_burstAsked) {
            m_burstAsked = true;
            QMetaObject::invokeMethod(this, [this]() { m_burstTimer.start(BurstMs); }, Qt::QueuedConnection);
        }
        return;
    }
    FlushRepeats();
    m_lastLevel = level;
    m_lastIndent = m_indent;
    m_lastText = bounded;
    clock.start();
    Write(FormatLine(level, bounded, m_indent, QDateTime::currentDateTime()));
}

void LogWidget::EndBurst()
{
    const Writing writing;
    // Counted from the last repeat, which may have come after the timer was started.
    const qint64 since = m_lastLineClock.isValid() ? m_lastLineClock.elapsed() : qint64(BurstMs);
    if (m_repeats > 0 && since < BurstMs) {
        m_burstTimer.start(int(BurstMs - since));
        return;
    }
    m_burstAsked = false;
    FlushRepeats();
}

void LogWidget::FlushRepeats()
{
    if (m_repeats == 0)
        return;
    const int repeats = m_repeats;
    m_repeats = 0;
    Write(FormatLine(m_lastLevel == DebugLevel ? DebugLevel : InfoLevel,
                     tr("Повторов строки выше: %1").arg(repeats), m_lastIndent, QDateTime::currentDateTime()));
}

void LogWidget::Write(const QString& line)
{
    // One write per line, unbuffered: the line is the kernel's before the call returns, and the
    // crash handler's last line lands after it.
    if (m_file.isOpen())
        m_file.write((line + QLatin1Char('\n')).toUtf8());

    m_tail.push_back(line);
    if (m_tail.size() > size_t(MaxWindowLines))
        m_tail.pop_front();
    m_unshown = qMin(m_unshown + 1, int(m_tail.size()));
    // Lines logged while the window is open are shown in one go when its thread comes to it.
    if (m_shown && !m_viewAsked) {
        m_viewAsked = true;
        QMetaObject::invokeMethod(this, [this]() { UpdateView(); }, Qt::QueuedConnection);
    }
}

void LogWidget::UpdateView()
{
    std::vector<QString> lines;
    bool whole = false;
    {
        const Writing writing;
        m_viewAsked = false;
        if (m_unshown == 0 || !m_shown)
            return;
        whole = m_unshown >= int(m_tail.size());
        lines.assign(m_tail.end() - m_unshown, m_tail.end());
        m_unshown = 0;
    }
    // The document is laid out outside the lock: no thread's line waits for it.
    const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    if (whole) {
        QString html;
        for (const QString& line : lines)
            html += line;
        setHtml(html);
    } else {
        for (const QString& line : lines)
            append(line);
    }
    if (atEnd)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void LogWidget::showEvent(QShowEvent* event)
{
    QTextEdit::showEvent(event);
    {
        // Hidden, the window keeps only the lines; the document is built when it is shown.
        const Writing writing;
        m_shown = true;
        m_unshown = int(m_tail.size());
    }
    UpdateView();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void LogWidget::hideEvent(QHideEvent* event)
{
    {
        const Writing writing;
        m_shown = false;
    }
    QTextEdit::hideEvent(event);
}

void LogWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void LogWidget::Debug(const QString& text) { AppendLine(DebugLevel, text); }
void LogWidget::Info(const QString& text) { AppendLine(InfoLevel, text); }
void LogWidget::Warning(const QString& text) { AppendLine(WarningLevel, text); }
void LogWidget::Error(const QString& text) { AppendLine(ErrorLevel, text); }

void LogWidget::BeginGroupLine(Level level, const QString& title)
{
    // Bound the title alone: cutting the whole line would cut off the closing tag.
    WriteLine(level, QStringLiteral("<b>") + BoundText(title, level) + QStringLiteral(":</b>"));
    m_indent += 4;
}

void LogWidget::BeginGroup(const QString& title)
{
    const Writing writing;
    BeginGroupLine(InfoLevel, title);
}

void LogWidget::EndGroup()
{
    const Writing writing;
    m_indent = qMax(0, m_indent - 4);
}

// A list is written whole: no other thread's line comes between its lines.
void LogWidget::List(const QString& title, const QStringList& lines)
{
    const Writing writing;
    if (!title.isEmpty())
        BeginGroupLine(InfoLevel, title);
    for (const QString& line : lines)
        AppendLine(InfoLevel, line);
    if (!title.isEmpty())
        m_indent = qMax(0, m_indent - 4);
}

void LogWidget::DebugList(const QString& title, const QStringList& lines)
{
    if (!m_debug)
        return;
    const Writing writing;
    BeginGroupLine(DebugLevel, title);
    for (const QString& line : lines)
        AppendLine(DebugLevel, line);
    m_indent -= 4;
}

void LogWidget::Save()
{
    const Writing writing;
    FlushRepeats();
    if (m_file.isOpen())
        m_file.flush();
}

QVariant LogWidget::loadResource(int, const QUrl&)
{
    return QVariant();
}

namespace tvp {

void SetProgramLog(LogWidget* log)
{
    const Writing writing;
    tvplog = log;
}

bool LogDebugEnabled()
{
    const Writing writing;
    return !tvplog || tvplog->IsDebugEnabled();
}

void LogDebug(const QString& text)
{
    if (!ToProgramLog([&](LogWidget& log) { log.Debug(text); }))
        qDebug("%s", qUtf8Printable(LogWidget::BoundText(text, LogWidget::DebugLevel)));
}

void LogInfo(const QString& text)
{
    if (!ToProgramLog([&](LogWidget& log) { log.Info(text); }))
        qInfo("%s", qUtf8Printable(LogWidget::BoundText(text, LogWidget::InfoLevel)));
}

void LogWarning(const QString& text)
{
    if (!ToProgramLog([&](LogWidget& log) { log.Warning(text); }))
        qWarning("%s", qUtf8Printable(LogWidget::BoundText(text, LogWidget::WarningLevel)));
}

void LogError(const QString& text)
{
    if (!ToProgramLog([&](LogWidget& log) { log.Error(text); }))
        qCritical("%s", qUtf8Printable(LogWidget::BoundText(text, LogWidget::ErrorLevel)));
}

void LogBeginGroup(const QString& title)
{
    if (!ToProgramLog([&](LogWidget& log) { log.BeginGroup(title); }))
        qInfo("%s:", qUtf8Printable(LogWidget::BoundText(title, LogWidget::InfoLevel)));
}

void LogEndGroup()
{
    ToProgramLog([](LogWidget& log) { log.EndGroup(); });
}

void LogList(const QString& title, const QStringList& lines)
{
    if (ToProgramLog([&](LogWidget& log) { log.List(title, lines); }))
        return;
    if (!title.isEmpty())
        LogBeginGroup(title);
    for (const QString& line : lines)
        LogInfo(line);
}

void LogDebugList(const QString& title, const QStringList& lines)
{
    if (ToProgramLog([&](LogWidget& log) { log.DebugList(title, lines); }))
        return;
    LogDebug(title + QLatin1Char(':'));
    for (const QString& line : lines)
        LogDebug(line);
}

bool LogFromQt(QtMsgType type, const QString& text)
{
    return ToProgramLog([&](LogWidget& log) {
        switch (type) {
        case QtDebugMsg:
        case QtInfoMsg:
            log.Debug(QStringLiteral("Qt Debug: ") + text);
            break;
        case QtWarningMsg:
            log.Warning(QStringLiteral("Qt Warning: ") + text);
            break;
        case QtCriticalMsg:
            log.Error(QStringLiteral("Qt Critical: ") + text);
            break;
        case QtFatalMsg:
            log.Error(QStringLiteral("Qt Fatal: ") + text);
            log.Save();
            break;
        }
    });
}

} // namespace tvp
