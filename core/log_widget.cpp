#include "log_widget.h"

#include "exception_handler.h"
#include "program_globals.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QRegularExpression>
#include <QTextStream>

LogWidget* tvplog = nullptr;

namespace {
const QString StartTimeFormat = QStringLiteral("yy.MM.dd hh-mm-ss");
const QString StampFormat = QStringLiteral("[hh:mm:ss.zzz] ");
constexpr int SaveThreshold = 0;
// "&nbsp;", "&quot;", "&#x1F600;": longer runs after an '&' are no entity.
constexpr qsizetype MaxEntityChars = 10;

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
}

LogWidget::LogWidget(QWidget* parent)
    : QTextEdit(parent)
    , m_startTime(QDateTime::currentDateTime().toString(StartTimeFormat))
{
    setWindowTitle(tr("Журнал"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/images/log.png")));
    setReadOnly(true);
    setMinimumSize(400, 205);
    // Without the folder every line would be lost silently.
    QDir().mkpath(GetProgramFolder() + QStringLiteral("logs"));
    tvp::SetCrashLogFile(GetFilePath());
}

LogWidget::~LogWidget()
{
    Save();
    if (tvplog == this) {
        tvplog = nullptr;
        tvp::SetCrashLogFile(QString());
    }
}

QString LogWidget::GetFilePath() const
{
    return GetProgramFolder() + QStringLiteral("logs/tvp_log_") + m_startTime + QStringLiteral(".html");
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
    if (level == InfoLevel)
        cut = MarkupCut(text, cut);
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    QString kept = MaskPasswords(text.left(cut));
    MaskCutPassword(kept);
    return kept + tr("… [обрезано символов: %1]").arg(text.size() - cut);
}

QString LogWidget::FormatLine(Level level, const QString& text, int indent, const QDateTime& time)
{
    const QString prefix = time.toString(StampFormat) + QString(indent, QChar(0x00A0)) + QLatin1Char(' ');
    switch (level) {
    case WarningLevel:
        return QStringLiteral("<font color = \"#0000FF\">") + prefix + tr("Предупреждение: ") + text.toHtmlEscaped()
            + QStringLiteral("</font>");
    case ErrorLevel:
        return QStringLiteral("<font color = \"#FF0000\">") + prefix + tr("Ошибка: ") + text.toHtmlEscaped()
            + QStringLiteral("</font>");
    case InfoLevel:
        break;
    }
    return prefix + text;
}

void LogWidget::AppendLine(Level level, const QString& text)
{
    WriteLine(level, BoundText(text, level));
}

void LogWidget::WriteLine(Level level, const QString& bounded)
{
    append(FormatLine(level, bounded, m_indent, QDateTime::currentDateTime()));
    if (++m_linesSinceSave > SaveThreshold) {
        Save();
        clear();
        m_linesSinceSave = 0;
    }
}

void LogWidget::Info(const QString& text) { AppendLine(InfoLevel, text); }
void LogWidget::Warning(const QString& text) { AppendLine(WarningLevel, text); }
void LogWidget::Error(const QString& text) { AppendLine(ErrorLevel, text); }

void LogWidget::BeginGroup(const QString& title)
{
    // Bound the title alone: cutting the whole line would cut off the closing tag.
    WriteLine(InfoLevel, QStringLiteral("<b>") + BoundText(title, InfoLevel) + QStringLiteral(":</b>"));
    m_indent += 4;
}

void LogWidget::EndGroup()
{
    m_indent = qMax(0, m_indent - 4);
}

void LogWidget::List(const QString& title, const QStringList& lines)
{
    if (!title.isEmpty())
        BeginGroup(title);
    for (const QString& line : lines)
        Info(line);
    if (!title.isEmpty())
        EndGroup();
}

void LogWidget::Save()
{
    QFile file(GetFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QTextStream out(&file);
    out << document()->toHtml();
}

QVariant LogWidget::loadResource(int, const QUrl&)
{
    return QVariant();
}

namespace tvp {

void LogInfo(const QString& text)
{
    if (tvplog)
        tvplog->Info(text);
    else
        qInfo("%s", qUtf8Printable(LogWidget::BoundText(text, LogWidget::InfoLevel)));
}

void LogWarning(const QString& text)
{
    if (tvplog)
        tvplog->Warning(text);
    else
        qWarning("%s", qUtf8Printable(LogWidget::BoundText(text, LogWidget::WarningLevel)));
}

void LogError(const QString& text)
{
    if (tvplog)
        tvplog->Error(text);
    else
        qCritical("%s", qUtf8Printable(LogWidget::BoundText(text, LogWidget::ErrorLevel)));
}

void LogBeginGroup(const QString& title)
{
    if (tvplog)
        tvplog->BeginGroup(title);
    else
        qInfo("%s:", qUtf8Printable(LogWidget::BoundText(title, LogWidget::InfoLevel)));
}

void LogEndGroup()
{
    if (tvplog)
        tvplog->EndGroup();
}

void LogList(const QString& title, const QStringList& lines)
{
    if (tvplog) {
        tvplog->List(title, lines);
        return;
    }
    if (!title.isEmpty())
        LogBeginGroup(title);
    for (const QString& line : lines)
        LogInfo(line);
}

} // namespace tvp
