#include "log_capture.h"
#include "log_widget.h"
#include "program_globals.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const QString Nbsp(QChar(0x00A0));

QString ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

int Documents(const QString& html)
{
    return int(html.count(QStringLiteral("<!DOCTYPE")));
}

// The document's lines after its head, as written: one paragraph each.
QStringList FileLines(const QString& path)
{
    QStringList lines = ReadFile(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    while (!lines.isEmpty() && !lines.first().startsWith(QLatin1String("<p")))
        lines.removeFirst();
    return lines;
}

// The saved log as text, one entry per line.
QStringList PlainLines(const QString& path)
{
    QStringList lines;
    for (const QString& html : FileLines(path)) {
        QTextDocument document;
        document.setDefaultStyleSheet(QStringLiteral("p{white-space:pre-wrap}"));
        document.setHtml(html);
        lines << document.toRawText().trimmed(); // keeps the no-break spaces
    }
    return lines;
}

// Whether the markup's tags close in the order they open (a line of the document on its own).
bool Balanced(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-z]+)[^<>]*>"));
    QStringList open;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(2);
        if (name == QLatin1String("br"))
            continue;
        if (m.captured(1).isEmpty())
            open << name;
        else if (open.isEmpty() || open.takeLast() != name)
            return false;
    }
    return open.isEmpty();
}

QString Pad(int size, QChar c = QLatin1Char('a'))
{
    return QString(size, c);
}

QString CutMark(qsizetype cut)
{
    return QStringLiteral("… [обрезано символов: %1]").arg(cut);
}

class ProbeLog : public LogWidget
{
public:
    using LogWidget::loadResource;
};

// As the program's message handler hands Qt's messages to the log.
void QtMessageToLog(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    tvp::LogFromQt(type, message);
}

constexpr int Threads = 4;

// What a thread logs as its item n: a line or a list, each way into the log in turn.
void LogItem(const QString& thread, int n)
{
    const QString text = QStringLiteral("%1 #%2").arg(thread).arg(n);
    switch (n % 7) {
    case 0:
        tvp::LogInfo(text);
        break;
    case 1:
        tvp::LogWarning(text);
        break;
    case 2:
        tvp::LogError(text);
        break;
    case 3:
        tvp::LogDebug(text);
        break;
    case 4:
        qWarning("%s", qUtf8Printable(text));
        break;
    case 5:
        tvp::LogList(text, { text + QStringLiteral(" a"), text + QStringLiteral(" b") });
        break;
    default:
        tvp::LogDebugList(text, { text + QStringLiteral(" d") });
        break;
    }
}

// The lines LogItem writes for items 0 to count - 1, as their text ends.
QStringList ItemLines(const QString& thread, int count)
{
    QStringList lines;
    for (int n = 0; n < count; ++n) {
        const QString text = QStringLiteral("%1 #%2").arg(thread).arg(n);
        if (n % 7 == 5)
            lines << text + QLatin1Char(':') << text + QStringLiteral(" a") << text + QStringLiteral(" b");
        else if (n % 7 == 6)
            lines << text + QLatin1Char(':') << text + QStringLiteral(" d");
        else
            lines << text;
    }
    return lines;
}

// The item of a line of the log, "t2 #17 a", when its text ends in one and holds no other.
QString ItemOf(const QString& line)
{
    static const QRegularExpression item(QStringLiteral("(?:^|[ \\x{00A0}])((?:t\\d|gui) #\\d+(?::| a| b| d)?)$"));
    static const QRegularExpression any(QStringLiteral("(?:t\\d|gui) #"));
    const QRegularExpressionMatch m = item.match(line);
    if (!m.hasMatch() || line.count(any) != 1)
        return QString();
    return m.captured(1);
}

} // namespace

class TestLogWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void formatLine_data();
    void formatLine();
    void everyLineIsSavedAtOnce();
    void oneDocumentPerSession();
    void unwritableFolderIsTold();
    void safeMarkup_data();
    void safeMarkup();
    void debugLinesOnlyWhenAsked();
    void burstsAreFolded();
    void windowShowsTheSessionTail();
    void groupsAndLists();
    void outsideTextStaysText();
    void passwordsAreMasked_data();
    void passwordsAreMasked();
    void destructorSavesAndClearsPointer();
    void helpersWithoutLogWindow();
    void boundText_data();
    void boundText();
    void longLinesAreCutInTheFile();
    void longLinesWithoutLogWindow();
    void threadsLogWholeInOrder();
    void threadsLogWhileTheLogOpensAndCloses();
    void threadsRepeatsAreFolded();

private:
    QTemporaryDir* m_dir = nullptr;
};

void TestLogWidget::init()
{
    m_dir = new QTemporaryDir;
    g_programFolder = m_dir->path() + QLatin1Char('/');
}

void TestLogWidget::cleanup()
{
    delete tvplog;
    tvplog = nullptr;
    g_programFolder.clear();
    delete m_dir;
}

void TestLogWidget::formatLine_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("indent");
    QTest::addColumn<QString>("expected");

    const QString stamp = QStringLiteral("[14:05:09.007] ");
    QTest::newRow("info at indent 0") << int(LogWidget::InfoLevel) << "text" << 0 << "<p>" + stamp + " text</p>";
    QTest::newRow("info in two groups") << int(LogWidget::InfoLevel) << "text" << 8
                                        << "<p>" + stamp + Nbsp.repeated(8) + " text</p>";
    QTest::newRow("info keeps markup") << int(LogWidget::InfoLevel) << "<b>title:</b>" << 0
                                       << "<p>" + stamp + " <b>title:</b></p>";
    QTest::newRow("info closes what it opens") << int(LogWidget::InfoLevel) << "<i>Всего: 3" << 0
                                               << "<p>" + stamp + " <i>Всего: 3</i></p>";
    QTest::newRow("debug") << int(LogWidget::DebugLevel) << "false mat: a != b" << 4
                           << "<p class=\"d\">" + stamp + Nbsp.repeated(4) + " false mat: a != b</p>";
    QTest::newRow("warning") << int(LogWidget::WarningLevel) << "w" << 4
                             << "<p class=\"w\">" + stamp + Nbsp.repeated(4) + " Предупреждение: w</p>";
    QTest::newRow("error escapes") << int(LogWidget::ErrorLevel) << "<img src=\"/dev/zero\"> & co" << 0
                                   << "<p class=\"e\">" + stamp
                                          + " Ошибка: &lt;img src=&quot;/dev/zero&quot;&gt; &amp; co</p>";
}

void TestLogWidget::formatLine()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(int, indent);
    QFETCH(QString, expected);
    const QDateTime time(QDate(2011, 7, 27), QTime(14, 5, 9, 7));
    QCOMPARE(LogWidget::FormatLine(LogWidget::Level(level), text, indent, time), expected);
}

void TestLogWidget::everyLineIsSavedAtOnce()
{
    tvplog = new LogWidget;
    QVERIFY(QDir(g_programFolder + QStringLiteral("logs")).exists()); // made when missing
    const QString path = tvplog->GetFilePath();
    QVERIFY(path.startsWith(g_programFolder + QStringLiteral("logs/tvp_log_")));
    QVERIFY(QRegularExpression(QStringLiteral("tvp_log_\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d-\\d\\d-\\d\\d\\.html$"))
                .match(path)
                .hasMatch());

    tvplog->Info(QStringLiteral("первая"));
    QCOMPARE(PlainLines(path).size(), 1);
    tvplog->Warning(QStringLiteral("вторая"));
    tvplog->Error(QStringLiteral("третья"));
    QCOMPARE(PlainLines(path).size(), 3);
    QCOMPARE(PlainLines(path).at(0).mid(15), QStringLiteral(" первая"));
    QCOMPARE(FileLines(path).at(1).left(13), QStringLiteral("<p class=\"w\">"));
    QCOMPARE(FileLines(path).at(2).left(13), QStringLiteral("<p class=\"e\">"));
    QVERIFY(tvplog->toPlainText().isEmpty()); // hidden, the window builds nothing

    // A second log started in the same second has a file of its own.
    LogWidget second;
    QVERIFY(second.GetFilePath() != path);
    second.Info(QStringLiteral("из второго"));
    QVERIFY(ReadFile(second.GetFilePath()).contains(QStringLiteral("из второго")));
    QVERIFY(!ReadFile(path).contains(QStringLiteral("из второго")));
}

void TestLogWidget::unwritableFolderIsTold()
{
    // A plain file where the folder should be: no one, root neither, can write below it.
    QFile blocker(g_programFolder + QStringLiteral("logs"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    tvplog = new LogWidget;
    const QString problem = tvplog->FileProblem();
    tvplog->Info(QStringLiteral("только в окне"));
    delete tvplog;
    tvplog = nullptr;
    QVERIFY2(problem.contains(QDir::toNativeSeparators(g_programFolder + QStringLiteral("logs/tvp_log_")))
                 && problem.contains(QStringLiteral("не удаётся создать: ")) && problem.contains(QStringLiteral("не является папкой (это файл)")),
             qPrintable(problem));
    QVERIFY(QFileInfo(blocker.fileName()).isFile());

    QVERIFY(blocker.remove());
    tvplog = new LogWidget;
    QCOMPARE(tvplog->FileProblem(), QString());
    delete tvplog;
    tvplog = nullptr;
}

void TestLogWidget::oneDocumentPerSession()
{
    tvplog = new LogWidget;
    const QString path = tvplog->GetFilePath();
    const QString head = ReadFile(path);
    tvplog->BeginGroup(QStringLiteral("<i>Загрузка</i>"));
    tvplog->Info(QStringLiteral("<b>не закрыт"));
    tvplog->Info(QStringLiteral("a < b && c > d </font> <script>x</script>"));
    tvplog->Warning(QStringLiteral("<b>"));
    tvplog->EndGroup();
    const qint64 before = QFileInfo(path).size();
    const QString text = QStringLiteral("Проект сохранён");
    tvplog->Info(text);
    const qint64 cost = QFileInfo(path).size() - before;
    delete tvplog;
    tvplog = nullptr;

    const QString html = ReadFile(path);
    QCOMPARE(Documents(html), 1);
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>\n")));
    QVERIFY(html.startsWith(head)); // lines only follow the head
    QVERIFY(head.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(head.endsWith(QStringLiteral("<body>\n")));
    const QStringList lines = FileLines(path);
    QCOMPARE(lines.size(), 5);
    for (const QString& line : lines) {
        QVERIFY2(line.endsWith(QLatin1String("</p>")) && Balanced(line), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("<script")), qPrintable(line));
    }
    QCOMPARE(PlainLines(path).at(2).mid(15), Nbsp.repeated(4) + QStringLiteral(" a < b && c > d  <script>x</script>"));
    // A line costs its text, its time stamp and a few bytes of markup.
    QVERIFY2(cost <= text.toUtf8().size() + 30, qPrintable(QString::number(cost)));
}

void TestLogWidget::safeMarkup_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("safe");
    QTest::newRow("plain") << "Цена: 100" << "Цена: 100";
    QTest::newRow("bold title") << "<b>title:</b>" << "<b>title:</b>";
    QTest::newRow("blue as the catalogue writes it")
        << "<font color = \"#0000FF\">_Цена не указана_</font>" << "<font color=\"#0000FF\">_Цена не указана_</font>";
    QTest::newRow("left open") << "<i>Всего: 3" << "<i>Всего: 3</i>";
    QTest::newRow("closed out of order") << "<b><i>x</b>y</i>" << "<b><i>x</i></b>y";
    QTest::newRow("closing tag of nothing") << "x</i>" << "x";
    QTest::newRow("other tags are text") << "<img src=\"file:///etc/hostname\">"
                                         << "&lt;img src=\"file:///etc/hostname\"&gt;";
    QTest::newRow("stray signs") << "a < b & c > d" << "a &lt; b &amp; c &gt; d";
    QTest::newRow("entities stay") << "&lt;size&nbsp;=&nbsp;24&gt; &#1071;" << "&lt;size&nbsp;=&nbsp;24&gt; &#1071;";
    QTest::newRow("line break") << "a<br/>b<BR>" << "a<br>b<br>";
    QTest::newRow("font with other attributes") << "<font face=\"x\">t</font>" << "&lt;font face=\"x\"&gt;t";
}

void TestLogWidget::safeMarkup()
{
    QFETCH(QString, markup);
    QFETCH(QString, safe);
    QCOMPARE(LogWidget::SafeMarkup(markup), safe);
}

void TestLogWidget::debugLinesOnlyWhenAsked()
{
    tvplog = new LogWidget;
    const QString path = tvplog->GetFilePath();
    QVERIFY(!tvplog->IsDebugEnabled());
    QVERIFY(!tvp::LogDebugEnabled());
    tvp::LogDebug(QStringLiteral("false mat: a != b"));
    tvp::LogDebugList(QStringLiteral("GL_EXTENSIONS"), { QStringLiteral("GL_ARB_multitexture") });
    tvp::LogInfo(QStringLiteral("видна"));
    QCOMPARE(PlainLines(path).size(), 1);

    tvplog->SetDebugEnabled(true);
    QVERIFY(tvp::LogDebugEnabled());
    tvp::LogDebug(QStringLiteral("false mat: a != b"));
    tvp::LogDebugList(QStringLiteral("GL_EXTENSIONS"), { QStringLiteral("GL_ARB_multitexture") });
    const QStringList lines = FileLines(path);
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(1).startsWith(QLatin1String("<p class=\"d\">")));
    QVERIFY(lines.at(3).contains(Nbsp.repeated(4) + QStringLiteral(" GL_ARB_multitexture")));
    QCOMPARE(tvplog->GetIndent(), 0);
    delete tvplog;
    tvplog = nullptr;

    // The environment asks as the setting does.
    qputenv("TVP_LOG_DEBUG", "1");
    tvplog = new LogWidget;
    qunsetenv("TVP_LOG_DEBUG");
    QVERIFY(tvplog->IsDebugEnabled());

    // Without the log window, debug lines go to qDebug.
    delete tvplog;
    tvplog = nullptr;
    LogCapture log;
    tvp::LogDebug(QStringLiteral("false mat: a != b"));
    QCOMPARE(log.Lines(), QStringList{ QStringLiteral("false mat: a != b") });
    QVERIFY(log.infos.isEmpty());
}

void TestLogWidget::burstsAreFolded()
{
    tvplog = new LogWidget;
    const QString path = tvplog->GetFilePath();
    for (int i = 0; i < 500; ++i)
        tvplog->Warning(QStringLiteral("Qt Warning: QOpenGLWidget: Failed to make context current"));
    QCOMPARE(PlainLines(path).size(), 1); // the count waits for the burst's end
    tvplog->Info(QStringLiteral("другая"));
    tvplog->Info(QStringLiteral("другая"));
    tvplog->BeginGroup(QStringLiteral("g"));
    tvplog->Info(QStringLiteral("другая")); // indented: not the same line
    tvplog->EndGroup();
    tvplog->Save();
    QStringList lines = PlainLines(path);
    QCOMPARE(lines.size(), 6);
    QVERIFY(lines.at(0).endsWith(QStringLiteral("Предупреждение: Qt Warning: QOpenGLWidget: Failed to make context current")));
    QVERIFY(lines.at(1).endsWith(QStringLiteral("  Повторов строки выше: 499")));
    QVERIFY(lines.at(2).endsWith(QStringLiteral("  другая")));
    QVERIFY(lines.at(3).endsWith(QStringLiteral("  Повторов строки выше: 1")));
    QVERIFY(lines.at(5).endsWith(Nbsp.repeated(4) + QStringLiteral(" другая")));

    // A burst ends by itself when the program is idle; a repeat after it is written again.
    tvplog->Info(QStringLiteral("x"));
    tvplog->Info(QStringLiteral("x"));
    QElapsedTimer sinceRepeat;
    sinceRepeat.start();
    QTRY_COMPARE_WITH_TIMEOUT(PlainLines(path).size(), 8, 5000);
    QVERIFY(PlainLines(path).last().endsWith(QStringLiteral("  Повторов строки выше: 1")));
    // The burst's window, counted from the repeat, is over: not a moment sooner.
    QVERIFY(QTest::qWaitFor([&sinceRepeat]() { return sinceRepeat.elapsed() > LogWidget::BurstMs; },
                            2 * LogWidget::BurstMs));
    tvplog->Info(QStringLiteral("x"));
    QVERIFY(PlainLines(path).last().endsWith(QStringLiteral("  x")));
}

void TestLogWidget::windowShowsTheSessionTail()
{
    auto* log = new LogWidget;
    tvplog = log;
    const int extra = 10;
    for (int i = 0; i < LogWidget::MaxWindowLines + extra; ++i)
        log->Info(QStringLiteral("до открытия %1").arg(i));
    log->show();
    QVERIFY(QTest::qWaitForWindowExposed(log));
    // Lines logged before it opened, the last ones only.
    QCOMPARE(log->document()->blockCount(), LogWidget::MaxWindowLines);
    QVERIFY(!log->toPlainText().contains(QStringLiteral("до открытия %1\n").arg(extra - 1)));
    QVERIFY(log->toPlainText().contains(QStringLiteral("до открытия %1").arg(extra)));
    QVERIFY(log->toPlainText().endsWith(QStringLiteral("до открытия %1").arg(LogWidget::MaxWindowLines + extra - 1)));

    // And those logged after it opened, coloured as in the file, markup as text.
    log->Info(QStringLiteral("после открытия"));
    log->Warning(QStringLiteral("<b>предупреждение</b>"));
    QTRY_VERIFY(log->toPlainText().endsWith(QStringLiteral("Предупреждение: <b>предупреждение</b>")));
    QVERIFY(log->toPlainText().contains(QStringLiteral("после открытия")));
    QCOMPARE(log->document()->blockCount(), LogWidget::MaxWindowLines);
    const QTextBlock last = log->document()->lastBlock();
    QCOMPARE(last.begin().fragment().charFormat().foreground().color(), QColor(0, 0, 255));

    // Esc closes it; the log goes on and shows the new lines when opened again.
    QTest::keyClick(log, Qt::Key_Escape);
    QVERIFY(!log->isVisible());
    log->Info(QStringLiteral("пока закрыт"));
    log->show();
    QVERIFY(log->toPlainText().endsWith(QStringLiteral("пока закрыт")));
}

void TestLogWidget::groupsAndLists()
{
    tvplog = new LogWidget;
    const QString path = tvplog->GetFilePath();
    tvplog->EndGroup();
    QCOMPARE(tvplog->GetIndent(), 0); // never below zero

    tvplog->BeginGroup(QStringLiteral("outer"));
    tvplog->BeginGroup(QStringLiteral("inner"));
    QCOMPARE(tvplog->GetIndent(), 8);
    tvplog->Info(QStringLiteral("deep line"));
    QVERIFY(ReadFile(path).contains(Nbsp.repeated(8) + QStringLiteral(" deep line")));
    tvplog->EndGroup();
    tvplog->EndGroup();
    QCOMPARE(tvplog->GetIndent(), 0);

    const int before = int(FileLines(path).size());
    tvplog->List(QString(), QStringList());
    QCOMPARE(FileLines(path).size(), before);

    tvplog->List(QStringLiteral("empty list"), QStringList());
    QCOMPARE(FileLines(path).size(), before + 1);
    QVERIFY(ReadFile(path).contains(QStringLiteral("<b>empty list:</b>")));
    QCOMPARE(tvplog->GetIndent(), 0);

    tvplog->List(QStringLiteral("two"), {QStringLiteral("a1"), QStringLiteral("a2")});
    QCOMPARE(FileLines(path).size(), before + 4);
    QVERIFY(ReadFile(path).contains(Nbsp.repeated(4) + QStringLiteral(" a2")));
}

void TestLogWidget::outsideTextStaysText()
{
    auto* log = new ProbeLog;
    tvplog = log;
    tvplog->Warning(QStringLiteral("<img src=\"/etc/hostname\"><b>bold</b>"));
    const QString html = ReadFile(tvplog->GetFilePath());
    QVERIFY(html.contains(QStringLiteral("&lt;img")));
    QVERIFY(!html.contains(QStringLiteral("<img")));
    QVERIFY(!log->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(QStringLiteral("/etc/hostname"))).isValid());
}

void TestLogWidget::passwordsAreMasked_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("masked");
    QTest::newRow("ftp") << "GET ftp://tips:s3cret@example.org/tips_c.txt"
                         << "GET ftp://tips:***@example.org/tips_c.txt";
    QTest::newRow("no password") << "ftp://tips@example.org/x" << "ftp://tips@example.org/x";
    QTest::newRow("two urls") << "ftp://a:b@h1 and http://c:d@h2/" << "ftp://a:***@h1 and http://c:***@h2/";
    QTest::newRow("plain text") << "Цена: 100" << "Цена: 100";
}

void TestLogWidget::passwordsAreMasked()
{
    QFETCH(QString, line);
    QFETCH(QString, masked);
    QCOMPARE(LogWidget::MaskPasswords(line), masked);

    tvplog = new LogWidget;
    tvplog->Info(line);
    const QString html = ReadFile(tvplog->GetFilePath());
    QVERIFY(!html.contains(QStringLiteral("s3cret")));
}

void TestLogWidget::destructorSavesAndClearsPointer()
{
    tvplog = new LogWidget;
    const QString path = tvplog->GetFilePath();
    tvplog->Info(QStringLiteral("line"));
    tvplog->Info(QStringLiteral("line"));
    delete tvplog;
    QCOMPARE(tvplog, nullptr);
    // The burst's count is written last.
    QCOMPARE(PlainLines(path).size(), 2);
    QVERIFY(PlainLines(path).last().endsWith(QStringLiteral("Повторов строки выше: 1")));
}

void TestLogWidget::helpersWithoutLogWindow()
{
    QVERIFY(!tvplog);
    QTest::ignoreMessage(QtWarningMsg, "ftp://u:***@h");
    tvp::LogWarning(QStringLiteral("ftp://u:pw@h"));
    tvp::LogEndGroup(); // harmless without a log
}

void TestLogWidget::boundText_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const int max = LogWidget::MaxLineChars;
    const int info = LogWidget::InfoLevel;
    const int warning = LogWidget::WarningLevel;
    const int error = LogWidget::ErrorLevel;
    const QString smile = QStringLiteral("\U0001F600"); // two UTF-16 units
    const QString tag = QStringLiteral("<font color = \"#0000FF\">x</font>");

    QTest::newRow("short text untouched") << info << QStringLiteral("Цена: 100") << QStringLiteral("Цена: 100");
    QTest::newRow("text at the bound untouched") << error << Pad(max) << Pad(max);
    QTest::newRow("one over the bound") << error << Pad(max + 1) << Pad(max) + CutMark(1);
    QTest::newRow("a megabyte") << warning << Pad(1 << 20, QChar(0x044F)) << Pad(max, QChar(0x044F)) + CutMark((1 << 20) - max);
    QTest::newRow("surrogate pair across the cut dropped whole")
        << error << Pad(max - 1) + smile + QLatin1Char('b') << Pad(max - 1) + CutMark(3);
    QTest::newRow("surrogate pair before the cut kept whole")
        << error << Pad(max - 2) + smile + QLatin1Char('b') << Pad(max - 2) + smile + CutMark(1);
    QTest::newRow("password beyond the cut")
        << info << Pad(max) + QStringLiteral(" ftp://u:s3cret@h") << Pad(max) + CutMark(17);
    QTest::newRow("password through the cut")
        << error << Pad(max - 11) + QStringLiteral("ftp://u:s3cret@h/x") << Pad(max - 11) + QStringLiteral("ftp://u:***") + CutMark(7);
    QTest::newRow("password cut after its colon")
        << error << Pad(max - 8) + QStringLiteral("ftp://u:s3cret@h") << Pad(max - 8) + QStringLiteral("ftp://u:***") + CutMark(8);
    QTest::newRow("password whole before the cut")
        << error << Pad(max - 15) + QStringLiteral("ftp://u:s3cret@h/x") << Pad(max - 15) + QStringLiteral("ftp://u:***@") + CutMark(3);
    QTest::newRow("user name through the cut")
        << error << Pad(max - 8) + QStringLiteral("ftp://user:s3cret@h") << Pad(max - 8) + QStringLiteral("ftp://us") + CutMark(11);
    QTest::newRow("info not cut inside a tag")
        << info << Pad(max - 5) + tag << Pad(max - 5) + CutMark(tag.size());
    QTest::newRow("info not cut inside an entity")
        << info << Pad(max - 3) + QStringLiteral("&nbsp;x") << Pad(max - 3) + CutMark(7);
    QTest::newRow("info cut right after a tag")
        << info << Pad(max - 8) + QStringLiteral("<b>x</b>yyyy") << Pad(max - 8) + QStringLiteral("<b>x</b>") + CutMark(4);
    // Warnings are plain text, escaped after the cut.
    QTest::newRow("warning cut inside tag-like text")
        << warning << Pad(max - 5) + tag << Pad(max - 5) + tag.left(5) + CutMark(tag.size() - 5);
}

void TestLogWidget::boundText()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(LogWidget::BoundText(text, LogWidget::Level(level)), expected);
}

void TestLogWidget::longLinesAreCutInTheFile()
{
    const int max = LogWidget::MaxLineChars;
    tvplog = new LogWidget;
    const QString path = tvplog->GetFilePath();
    // Escaped after the cut: every kept '<' grows fourfold, and only the kept ones.
    tvplog->Warning(Pad(max + 1000, QLatin1Char('<')));
    // The header keeps its closing ':' and bold; the items go through the same cut.
    tvplog->List(QStringLiteral("ftp://u:s3cret@h ") + Pad(max), { Pad(max + 2, QLatin1Char('b')), QStringLiteral("short") });

    const QString html = ReadFile(path);
    QVERIFY2(html.size() < 20 * max, qPrintable(QString::number(html.size())));
    QVERIFY(!html.contains(QStringLiteral("s3cret")));
    const QStringList lines = PlainLines(path);
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(0).endsWith(QStringLiteral("Предупреждение: ") + Pad(max, QLatin1Char('<')) + CutMark(1000)));
    QVERIFY(lines.at(1).endsWith(QStringLiteral("ftp://u:***@h ") + Pad(max - 17) + CutMark(17) + QLatin1Char(':')));
    QVERIFY(lines.at(2).endsWith(QLatin1Char(' ') + Pad(max, QLatin1Char('b')) + CutMark(2)));
    QVERIFY(lines.at(3).endsWith(QStringLiteral(" short")));
    QCOMPARE(tvplog->GetIndent(), 0);
}

void TestLogWidget::longLinesWithoutLogWindow()
{
    const int max = LogWidget::MaxLineChars;
    QVERIFY(!tvplog);
    LogCapture log;
    tvp::LogInfo(Pad(max + 1));
    tvp::LogWarning(Pad(max - 8) + QStringLiteral("ftp://u:s3cret@h"));
    tvp::LogError(Pad(max));
    tvp::LogList(QStringLiteral("ftp://u:s3cret@h ") + Pad(max), { Pad(max + 2, QLatin1Char('b')) });

    QCOMPARE(log.warnings, QStringList{ Pad(max - 8) + QStringLiteral("ftp://u:***") + CutMark(8) });
    QCOMPARE(log.errors, QStringList{ Pad(max) });
    const QStringList infos = { Pad(max) + CutMark(1),
        QStringLiteral("ftp://u:***@h ") + Pad(max - 17) + CutMark(17) + QLatin1Char(':'),
        Pad(max, QLatin1Char('b')) + CutMark(2) };
    QCOMPARE(log.infos, infos);
}

// Threads log by every way into the log at once, Qt's own messages among them, while the window
// is open and its thread logs too: every line is in the file whole, once, in each thread's order,
// a list with nothing between its lines; the window shows the file's last lines, changed by its
// own thread only.
void TestLogWidget::threadsLogWholeInOrder()
{
    const int each = 300;
    auto* log = new LogWidget;
    tvp::SetProgramLog(log);
    log->SetDebugEnabled(true);
    const QString path = log->GetFilePath();
    log->show();
    QVERIFY(QTest::qWaitForWindowExposed(log));
    std::atomic<bool> offThread { false };
    connect(log->document(), &QTextDocument::contentsChange, [&offThread](int, int, int) {
        if (QThread::currentThread() != qApp->thread())
            offThread = true;
    });
    const QtMessageHandler previous = qInstallMessageHandler(QtMessageToLog);

    std::atomic<int> done { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([t, each, &done]() {
            for (int n = 0; n < each; ++n)
                LogItem(QStringLiteral("t%1").arg(t), n);
            ++done;
        });
    }
    int gui = 0;
    while (done < Threads) {
        tvp::LogInfo(QStringLiteral("gui #%1").arg(gui++));
        QTest::qWait(1);
    }
    for (std::thread& thread : threads)
        thread.join();
    qInstallMessageHandler(previous);

    const QStringList lines = PlainLines(path);
    QMap<QString, QStringList> byThread;
    for (int i = 0; i < lines.size(); ++i) {
        const QString item = ItemOf(lines.at(i));
        QVERIFY2(!item.isEmpty(), qPrintable(lines.at(i)));
        byThread[item.section(QLatin1Char(' '), 0, 0)] << item;
        // A list's lines follow its title.
        if (item.endsWith(QLatin1Char(':'))) {
            const QString title = item.chopped(1);
            const QStringList members = item.section(QLatin1Char('#'), 1).chopped(1).toInt() % 7 == 5
                ? QStringList { title + QStringLiteral(" a"), title + QStringLiteral(" b") }
                : QStringList { title + QStringLiteral(" d") };
            for (int k = 0; k < members.size(); ++k)
                QCOMPARE(ItemOf(lines.value(i + 1 + k)), members.at(k));
        }
    }
    for (int t = 0; t < Threads; ++t) {
        const QString thread = QStringLiteral("t%1").arg(t);
        QCOMPARE(byThread.value(thread), ItemLines(thread, each));
    }
    QCOMPARE(byThread.value(QStringLiteral("gui")).size(), gui);
    QCOMPARE(log->GetIndent(), 0);

    // The window comes to the file's last line by its own thread, and shows the same lines.
    QTRY_COMPARE(log->document()->lastBlock().text(), lines.last());
    const int shown = log->document()->blockCount();
    QCOMPARE(shown, int(std::min<qsizetype>(lines.size(), LogWidget::MaxWindowLines)));
    int i = int(lines.size()) - shown;
    for (QTextBlock block = log->document()->begin(); block.isValid(); block = block.next(), ++i)
        QCOMPARE(block.text(), lines.at(i));
    QVERIFY(!offThread);
}

// Threads log on while the log is opened and while it goes: each line is in the log or, before
// and after it, with Qt's message handler, once, in its thread's order.
void TestLogWidget::threadsLogWhileTheLogOpensAndCloses()
{
    LogCapture capture;
    std::atomic<bool> stop { false };
    std::atomic<int> counts[Threads] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([t, &stop, &counts]() {
            for (int n = 0; !stop; ++n) {
                tvp::LogWarning(QStringLiteral("t%1 #%2").arg(t).arg(n));
                counts[t] = n + 1;
            }
        });
    }
    // Each thread some lines further on.
    const auto further = [&counts]() {
        std::vector<int> from;
        for (const std::atomic<int>& count : counts)
            from.push_back(count);
        return QTest::qWaitFor([&counts, from]() {
            for (int t = 0; t < Threads; ++t) {
                if (counts[t] < from[size_t(t)] + 50)
                    return false;
            }
            return true;
        });
    };
    QVERIFY(further());
    tvp::SetProgramLog(new LogWidget);
    const QString path = tvplog->GetFilePath();
    QVERIFY(further());
    delete tvplog;
    QCOMPARE(tvplog, nullptr);
    QVERIFY(further());
    stop = true;
    for (std::thread& thread : threads)
        thread.join();

    QMap<QString, QList<int>> before;
    QMap<QString, QList<int>> inLog;
    const auto take = [](QMap<QString, QList<int>>& to, const QString& item) {
        to[item.section(QLatin1Char(' '), 0, 0)] << item.section(QLatin1Char('#'), 1).toInt();
    };
    for (const QString& line : PlainLines(path)) {
        const QString item = ItemOf(line);
        QVERIFY2(!item.isEmpty(), qPrintable(line));
        take(inLog, item);
    }
    for (const QString& line : std::as_const(capture.warnings)) {
        const QString item = ItemOf(line);
        QVERIFY2(!item.isEmpty(), qPrintable(line));
        take(before, item);
    }
    QCOMPARE(capture.warnings.size() + PlainLines(path).size(), counts[0] + counts[1] + counts[2] + counts[3]);
    for (int t = 0; t < Threads; ++t) {
        const QString thread = QStringLiteral("t%1").arg(t);
        // The handler's lines before the log, the log's, the handler's after it: one run.
        const QList<int> handled = before.value(thread);
        const QList<int> logged = inLog.value(thread);
        QVERIFY2(!logged.isEmpty() && !handled.isEmpty(), qPrintable(thread));
        const int first = logged.first();
        const QList<int> run = handled.mid(0, first) + logged + handled.mid(first);
        QCOMPARE(run.size(), int(counts[t]));
        for (int n = 0; n < run.size(); ++n)
            QCOMPARE(run.at(n), n);
    }
}

// A line a thread repeats is folded as the window's thread's own: written once, its count when
// the burst is over.
void TestLogWidget::threadsRepeatsAreFolded()
{
    tvp::SetProgramLog(new LogWidget);
    const QString path = tvplog->GetFilePath();
    std::thread([]() {
        for (int i = 0; i < 200; ++i)
            tvp::LogWarning(QStringLiteral("повтор из потока"));
    }).join();
    QCOMPARE(PlainLines(path).size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(PlainLines(path).size(), 2, 5000);
    QVERIFY(PlainLines(path).last().endsWith(QStringLiteral("  Повторов строки выше: 199")));
}

QTEST_MAIN(TestLogWidget)
#include "test_log_widget.moc"
