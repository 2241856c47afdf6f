#include "log_capture.h"
#include "log_widget.h"
#include "program_globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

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

// The saved log as text, one entry per line (each line is a document of its own).
QStringList PlainLines(const QString& path)
{
    QStringList lines;
    const QStringList documents = ReadFile(path).split(QStringLiteral("<!DOCTYPE"), Qt::SkipEmptyParts);
    for (const QString& html : documents) {
        QTextDocument document;
        document.setHtml(QStringLiteral("<!DOCTYPE") + html);
        const QString text = document.toPlainText().trimmed();
        if (!text.isEmpty())
            lines << text;
    }
    return lines;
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
    QTest::newRow("info at indent 0") << int(LogWidget::InfoLevel) << "text" << 0 << stamp + " text";
    QTest::newRow("info in two groups") << int(LogWidget::InfoLevel) << "text" << 8
                                        << stamp + Nbsp.repeated(8) + " text";
    QTest::newRow("info keeps markup") << int(LogWidget::InfoLevel) << "<b>title:</b>" << 0 << stamp + " <b>title:</b>";
    QTest::newRow("warning") << int(LogWidget::WarningLevel) << "w" << 4
                             << "<font color = \"#0000FF\">" + stamp + Nbsp.repeated(4) + " Предупреждение: w</font>";
    QTest::newRow("error escapes") << int(LogWidget::ErrorLevel) << "<img src=\"/dev/zero\"> & co" << 0
                                   << "<font color = \"#FF0000\">" + stamp
                                          + " Ошибка: &lt;img src=&quot;/dev/zero&quot;&gt; &amp; co</font>";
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
    QCOMPARE(Documents(ReadFile(path)), 1);
    tvplog->Warning(QStringLiteral("вторая"));
    tvplog->Error(QStringLiteral("третья"));
    const QString html = ReadFile(path);
    QCOMPARE(Documents(html), 3);
    QVERIFY(html.contains(QStringLiteral("первая")));
    QVERIFY(html.contains(QStringLiteral("#0000ff"), Qt::CaseInsensitive));
    QVERIFY(html.contains(QStringLiteral("#ff0000"), Qt::CaseInsensitive));
    QVERIFY(tvplog->toPlainText().isEmpty()); // the file is the record, not the window

    // A second log started in the same second appends to the same file.
    LogWidget second;
    if (second.GetFilePath() == path) {
        second.Info(QStringLiteral("из второго"));
        QVERIFY(ReadFile(path).contains(QStringLiteral("из второго")));
        QVERIFY(ReadFile(path).contains(QStringLiteral("первая")));
    }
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

    const int before = Documents(ReadFile(path));
    tvplog->List(QString(), QStringList());
    QCOMPARE(Documents(ReadFile(path)), before);

    tvplog->List(QStringLiteral("empty list"), QStringList());
    QCOMPARE(Documents(ReadFile(path)), before + 1);
    QVERIFY(ReadFile(path).contains(QStringLiteral("empty list:")));
    QCOMPARE(tvplog->GetIndent(), 0);

    tvplog->List(QStringLiteral("two"), {QStringLiteral("a1"), QStringLiteral("a2")});
    QCOMPARE(Documents(ReadFile(path)), before + 4);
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
    delete tvplog;
    QCOMPARE(tvplog, nullptr);
    QCOMPARE(Documents(ReadFile(path)), 2); // one per line, and an empty one at the end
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

QTEST_MAIN(TestLogWidget)
#include "test_log_widget.moc"
