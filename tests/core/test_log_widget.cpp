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

QTEST_MAIN(TestLogWidget)
#include "test_log_widget.moc"
