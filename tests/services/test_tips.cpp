// The tips file reader and the tips viewer's reading position across starts.

#include "log_capture.h"
#include "runaway_guard.h"
#include "settings_keys.h"
#include "stdout_capture.h"
#include "tips_dialog.h"
#include "tvp_utils.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

namespace {

// N tips numbered from 1, each ending with the blank line the viewer leaves out.
QByteArray TipsFile(int count)
{
    // Builds the text of the tips and converts it to Windows-1251, the encoding the parser reads.
    // For a count of 2 the text is "@@1 Совет номер 1\n\n----\n@@2 Совет номер 2\n\n".
    QString text;
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            text += QStringLiteral("----\n");
        text += QStringLiteral("@@%1 Совет номер %1\n\n").arg(i);
    }
    return tvp::ToWindows1251(text);
}

void WriteTips(const QByteArray& bytes)
{
    // The relative name resolves in the working folder set by initTestCase. Truncate lets a
    // shorter file fully replace a longer one, as grownFileOffersFreshTips and
    // shrunkFileAndMissingFile need.
    QFile file(QStringLiteral("tips_c.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestTips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void parser_data();
    void parser();
    void startsWalkTheTips();
    void grownFileOffersFreshTips();
    void shrunkFileAndMissingFile();
    void buttonsJumpOverSeenTips();
    void pageLeavesOutTheLastLine();
    void enableTips();
    void hostileTips_data();
    void hostileTips();

private:
    QTemporaryDir m_dir;
};

// The organisation and application names fix the QSettings scope. The working folder becomes the
// temporary folder, where tips_c.txt is written.
void TestTips::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelTipsTest"));
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

// Removing the file means a test that writes no tips really starts without a file, as the first
// half of shrunkFileAndMissingFile relies on.
void TestTips::init()
{
    QSettings().clear();
    QFile::remove(QStringLiteral("tips_c.txt"));
}

void TestTips::parser_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each tip as "number:line|line|...".
    QTest::addColumn<QStringList>("tips");
    QTest::newRow("empty file") << QByteArray() << QStringList{"0:"};
    // Splitting keeps the empty pieces after each newline: "@@12 text\n\n" gives the lines "text",
    // "" and "", which join to "text||".
    QTest::newRow("number and text") << QByteArray("@@12 text\n\n") << QStringList{"12:text||"};
    // Text after the dashes on a separator line is dropped, and the next tip keeps the number 1
    // from before the separator. The CR characters are removed from the lines.
    QTest::newRow("separator with text, CRLF") << QByteArray("@@1 a\r\n---- next\r\nb\r\n")
                                               << QStringList{"1:a", "1:b|"};
    QTest::newRow("not a number") << QByteArray("@@x a\n") << QStringList{"0:a|"};
    QTest::newRow("@@ alone") << QByteArray("@@7\nb") << QStringList{"7:|b|"};
    QTest::newRow("later number wins") << QByteArray("@@1 a\n@@2 b\n") << QStringList{"2:a|b|"};
    QTest::newRow("spaces kept") << QByteArray("@@3  two  spaces\n") << QStringList{"3: two  spaces|"};
    QTest::newRow("@@ inside a word") << QByteArray("x @@4\n") << QStringList{"0:x @@4|"};
    // The digits after both marks join to form 12.
    QTest::newRow("@@ twice in the word") << QByteArray("@@1@@2 a\n") << QStringList{"12:a|"};
    QTest::newRow("trailing separator") << QByteArray("@@5 a\n----\n") << QStringList{"5:a", "5:"};
    QTest::newRow("Windows-1251") << QByteArray("\xC0\xE1\xFF\n") << QStringList{"0:Абя|"};
    QTest::newRow("mark-up kept") << QByteArray("<b>bold</b>\n") << QStringList{"0:<b>bold</b>|"};
}

void TestTips::parser()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, tips);
    QStringList parsed;
    // The parser is called directly on the raw bytes, without going through a file or the dialog.
    for (const Tip& tip : ParseTips(bytes))
        parsed << QString::number(tip.number) + QLatin1Char(':') + tip.lines.join(QLatin1Char('|'));
    QCOMPARE(parsed, tips);
}

void TestTips::startsWalkTheTips()
{
    WriteTips(TipsFile(4));
    // First start: the last tip, every older one unread, nothing fresh.
    {
        StdoutCapture out;
        LogCapture log;
        TipsDialog dialog;
        QCOMPARE(dialog.GetTipCount(), 4);
        // The first load counts the last tip as fresh.
        QVERIFY(dialog.HasFreshTips());
        dialog.ShowFirstTip();
        QCOMPARE(dialog.Current(), 3);
        QCOMPARE(dialog.PrevButton()->text(), QStringLiteral("<< Previous (3 more unread)"));
        QCOMPARE(dialog.NextButton()->text(), QStringLiteral("Next >>"));
        QVERIFY(!dialog.NextButton()->isEnabled());
        QVERIFY(dialog.PrevButton()->isEnabled());
        // The read marks go to the log's debug lines; the standard output stays quiet.
        QVERIFY2(log.Has(QStringLiteral("TipsDialog: 2 4")), qPrintable(log.Lines().join(QLatin1Char('\n'))));
        QCOMPARE(out.Text(), QByteArray());
    }
    QCOMPARE(QSettings().value(QLatin1String(tvp::keys::TipsReadId)).toInt(), 2);
    QCOMPARE(QSettings().value(QLatin1String(tvp::keys::TipsFreshId)).toInt(), 4);
    // Each later start walks one tip further back; once all are read, the last again.
    for (int expected : {2, 1, 0, 3}) {
        TipsDialog dialog;
        QVERIFY(!dialog.HasFreshTips());
        dialog.ShowFirstTip();
        QCOMPARE(dialog.Current(), expected);
    }
}

void TestTips::grownFileOffersFreshTips()
{
    WriteTips(TipsFile(3));
    {
        TipsDialog dialog;
        dialog.ShowFirstTip();
    }
    WriteTips(TipsFile(6));
    TipsDialog dialog;
    QVERIFY(dialog.HasFreshTips());
    dialog.ShowFirstTip();
    // Six tips against a fresh mark of 3, the old count: the first new tip is index 3, and the
    // Next button counts indices 4 and 5 as still fresh.
    QCOMPARE(dialog.Current(), 3);
    QCOMPARE(dialog.NextButton()->text(), QStringLiteral("Next (2 more fresh) >>"));
}

void TestTips::shrunkFileAndMissingFile()
{
    // No file: the state stays as it was (never read), nothing is offered.
    {
        TipsDialog dialog;
        QCOMPARE(dialog.GetTipCount(), 0);
        QVERIFY(!dialog.HasFreshTips());
        dialog.ShowFirstTip();
    }
    // Even with no file these values read back as -2 and -1, rather than the 0 an absent key would
    // give, so they stand for the never-read state.
    QCOMPARE(QSettings().value(QLatin1String(tvp::keys::TipsReadId)).toInt(), -2);
    QCOMPARE(QSettings().value(QLatin1String(tvp::keys::TipsFreshId)).toInt(), -1);
    // A stored fresh position beyond a shorter file: no fresh tips, the read position counts.
    QSettings().setValue(QLatin1String(tvp::keys::TipsReadId), 1);
    // A fresh mark of 9 points beyond the three tips, so the stored read position 1 decides which
    // tip is shown first.
    QSettings().setValue(QLatin1String(tvp::keys::TipsFreshId), 9);
    WriteTips(TipsFile(3));
    TipsDialog dialog;
    QVERIFY(!dialog.HasFreshTips());
    dialog.ShowFirstTip();
    QCOMPARE(dialog.Current(), 1);
}

void TestTips::buttonsJumpOverSeenTips()
{
    WriteTips(TipsFile(6));
    // Read 2 and fresh 3 over six tips: the start shows fresh tip 3, and Next walks through 4 and
    // 5.
    QSettings().setValue(QLatin1String(tvp::keys::TipsReadId), 2);
    QSettings().setValue(QLatin1String(tvp::keys::TipsFreshId), 3);
    TipsDialog dialog;
    dialog.ShowFirstTip();
    QCOMPARE(dialog.Current(), 3);
    QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
    QCOMPARE(dialog.Current(), 4);
    QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
    QCOMPARE(dialog.Current(), 5);
    // Back skips the seen range 3..5 straight to the highest unread tip.
    QTest::mouseClick(dialog.PrevButton(), Qt::LeftButton);
    QCOMPARE(dialog.Current(), 2);
    QCOMPARE(dialog.ReadId(), 1);
    QCOMPARE(dialog.FreshId(), 6);
    QCOMPARE(dialog.PrevButton()->text(), QStringLiteral("<< Previous (2 more unread)"));
}

void TestTips::pageLeavesOutTheLastLine()
{
    // Three tips, each ending in a line the viewer leaves out: "last" in the first, and "only" and
    // "end" in the other two. The first also carries a link to a local file.
    WriteTips(QByteArray("@@9 first <a href=\"file:///etc/passwd\">link</a>\nlast\n----\n@@4 only\n----\n@@5 end\n"));
    TipsDialog dialog;
    dialog.ShowTip(0);
    const QString page = dialog.View()->toPlainText();
    QVERIFY(page.contains(QStringLiteral("first link")));
    QVERIFY(!page.contains(QStringLiteral("last")));
    QVERIFY(page.contains(QStringLiteral("9")));
    dialog.ShowTip(1);
    QVERIFY(!dialog.View()->toPlainText().contains(QStringLiteral("only")));
    // A plain read-only text edit: links are shown, never followed.
    QVERIFY(!qobject_cast<QTextBrowser*>(dialog.View()));
    QVERIFY(dialog.View()->isReadOnly());
    QVERIFY(!(dialog.View()->textInteractionFlags() & Qt::LinksAccessibleByMouse));
    // The viewer's icon must be present in the resources.
    QVERIFY(!QImage(QStringLiteral(":/icons/images/lightbulb.gif")).isNull());
    QCOMPARE(dialog.minimumWidth(), 760);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Information"));
}

void TestTips::hostileTips_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // Each row pairs input large enough to strain the viewer with text that must appear literally
    // on the page. Markup that goes past the limit is shown as written, so "<table>" is visible as
    // plain text.
    QTest::newRow("tables nested deep") << "@@1 " + QByteArray("<table><tr><td>").repeated(5000) + "\n\n" << "<table>";
    QTest::newRow("lists a hundred thousand deep") << "@@1 " + QByteArray("<ul><li>").repeated(100000) + "\n\n"
                                                    << "<ul><li><ul>";
    QTest::newRow("a tip of 8 MB") << "@@1 " + QByteArray("word ").repeated((8 << 20) / 5) + "\n\n" << "word word";
    QTest::newRow("a million lines") << "@@1 x\n" + QByteArray("<b>y</b>\n").repeated(1000000) + "\n" << "<b>y</b>";
    QTest::newRow("two hundred thousand tips") << QByteArray("@@1 x\n\n----\n").repeated(200000) << "x";
    // 8 MiB of newlines after one tip; only the beginning is shown, with the line breaks rendered
    // as literal text.
    QTest::newRow("eight million empty lines") << "@@1 x\n" + QByteArray(8 << 20, '\n') << "x<br/><br/>";
    QTest::newRow("a million empty lines, then tips")
        << "@@1 x\n" + QByteArray(1 << 20, '\n') + QByteArray("----\n@@2 y\n\n").repeated(3) << "x<br/><br/>";
}

void TestTips::hostileTips()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    // The timer covers writing the file, loading it, showing a tip and parsing it a second time,
    // and the whole run must stay under RunawayMs.
    QElapsedTimer timer;
    timer.start();
    WriteTips(bytes);
    TipsDialog dialog;
    dialog.ShowTip(0);
    // Too much mark-up is shown as written, cut short.
    const QString page = dialog.View()->toPlainText();
    QVERIFY2(page.contains(shown), qPrintable(page.left(200)));
    // The 100 characters of slack allow for the text the page adds around the tip itself.
    QVERIFY(page.size() <= TipsDialog::MaxTipTextLength + 100);
    // Every tip is read, but no more of a tip is kept than its page could show.
    const QList<Tip> tips = ParseTips(bytes);
    QCOMPARE(tips.size(), dialog.GetTipCount());
    QCOMPARE(tips.first().number, 1);
    for (const Tip& tip : tips)
        QVERIFY2(tip.lines.size() <= tvp::MaxMarkupCost, qPrintable(QString::number(tip.lines.size())));
    QVERIFY2(timer.elapsed() < RunawayMs, qPrintable(QString::number(timer.elapsed())));
}

void TestTips::enableTips()
{
    // Starts from a stored false so the check proves that EnableTips really writes true.
    QSettings().setValue(QLatin1String(tvp::keys::ShowTips), false);
    TipsDialog::EnableTips();
    QCOMPARE(QSettings().value(QLatin1String(tvp::keys::ShowTips)).toBool(), true);
}

QTEST_MAIN(TestTips)
#include "test_tips.moc"
